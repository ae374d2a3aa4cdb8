#!/usr/bin/env python3
"""scripts/check-layers run on scratch trees: a tree whose includes keep the
layers passes, and every climbing include, in every form the compiler reads,
is named."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers")

# A small tree that keeps the layers: each folder includes only what it may.
LAYERED = {
    "emulator/machine.h": "#pragma once\n",
    "emulator/machine.cpp": '#include "emulator/machine.h"\n#include <SDL2/SDL.h>\n',
    "platform/ports.h": "#pragma once\n#include <cstdint>\n",
    "platform/ports.cpp": '#include "platform/ports.h"\n#include "emulator/machine.h"\n',
    "soundcard/dsp.h": '#pragma once\n#include "platform/ports.h"\n',
    "analyser/setup.h": '#pragma once\n#include "platform/ports.h"\n',
    "analyser/shell/menu.h": '#pragma once\n#include "analyser/setup.h"\n',
    "analyser/shell/menu.cpp": '#include "menu.h"\n#include <vector>\n',
    "tests/support/common/run.h": "#pragma once\n#include <string>\n",
    "tests/support/platform/bus.h": (
        '#pragma once\n#include "platform/ports.h"\n#include "tests/support/common/run.h"\n'
    ),
    "tests/support/analyser/records.h": '#pragma once\n#include "analyser/setup.h"\n',
    "tests/platform/fixture.h": '#pragma once\n#include "tests/support/platform/bus.h"\n',
    "tests/platform/ports_test.cpp": (
        '#include "platform/ports.h"\n#include <gtest/gtest.h>\n#include "tests/platform/fixture.h"\n'
    ),
    # The card's tests drive the emulated machine under the platform.
    "tests/soundcard/dsp_test.cpp": '#include "soundcard/dsp.h"\n#include "emulator/machine.h"\n',
    "tests/shell/menu_test.cpp": (
        '#include "analyser/shell/menu.h"\n#include "tests/support/analyser/records.h"\n'
    ),
    "bench/setup_bench.cpp": '#include <analyser/setup.h>\n#include <benchmark/benchmark.h>\n',
}

# Files added to the layered tree, and the one fault the check must name.
CLIMBS = [
    ("a platform test including the analyser",
     {"tests/platform/climb_test.cpp": '#include "analyser/setup.h"\n'},
     "tests/platform/climb_test includes analyser/setup: tests/platform/ may not include analyser/"),
    ("the card including the shell in angle brackets",
     {"soundcard/card.cpp": "#include <analyser/shell/menu.h>\n"},
     "soundcard/card includes analyser/shell/menu: soundcard/ may not include analyser/shell/"),
    ("spaces after the hash",
     {"platform/keys.cpp": '  #   include   "soundcard/dsp.h"\n'},
     "platform/keys includes soundcard/dsp: platform/ may not include soundcard/"),
    ("a path up from the includer's folder",
     {"analyser/analysis/fft.cpp": '#include "../shell/menu.h"\n'},
     "analyser/analysis/fft includes analyser/shell/menu: analyser/analysis/ may not include "
     "analyser/shell/"),
    ("a path through ./ and ../ from a test",
     {"tests/platform/dotted_test.cpp": '#include "./../../analyser/setup.h"\n'},
     "tests/platform/dotted_test includes analyser/setup: tests/platform/ may not include analyser/"),
    ("the card reaching past the platform to the emulator",
     {"soundcard/raw.cpp": '#include "emulator/machine.h"\n'},
     "soundcard/raw includes emulator/machine: soundcard/ may not include emulator/"),
    ("the platform's test support including the analyser",
     {"tests/support/platform/text.h": '#include "analyser/setup.h"\n'},
     "tests/support/platform/text includes analyser/setup: tests/support/platform/ may not include "
     "analyser/"),
    ("a platform test including the analyser's test support",
     {"tests/platform/records_test.cpp": '#include "tests/support/analyser/records.h"\n'},
     "tests/platform/records_test includes tests/support/analyser/records: tests/platform/ may not "
     "include tests/support/analyser/"),
    ("one test folder including another",
     {"tests/shell/ports_fixture_test.cpp": '#include "tests/platform/fixture.h"\n'},
     "tests/shell/ports_fixture_test includes tests/platform/fixture: tests/shell/ may not include "
     "tests/platform/"),
    ("a benchmark including the shell",
     {"bench/menu_bench.cpp": '#include "analyser/shell/menu.h"\n'},
     "bench/menu_bench includes analyser/shell/menu: bench/ may not include analyser/shell/"),
    ("a test folder of no layer",
     {"tests/gadgets/gadget_test.cpp": "#include <vector>\n"},
     "tests/gadgets/gadget_test: tests/gadgets/ is in no layer"),
    ("test support outside the parts of the layers",
     {"tests/support/helper.h": "#pragma once\n"},
     "tests/support/helper: tests/support/ is in no layer"),
    ("two units including each other",
     {"analyser/spectrum.h": '#pragma once\n#include "analyser/setup.h"\n',
      "analyser/setup.cpp": '#include "analyser/spectrum.h"\n'},
     "cycle: analyser/setup <-> analyser/spectrum"),
]


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="latin-1") as out:
            out.write(text)


def run_check(files):
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, files)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True,
                              timeout=60)
        return done.returncode, done.stdout.splitlines()


def unit_count(files):
    return len({os.path.splitext(path)[0] for path in files})


class CheckLayers(unittest.TestCase):
    def test_a_layered_tree_passes_with_every_unit_seen(self):
        code, lines = run_check(LAYERED)
        self.assertEqual(lines, [f"{unit_count(LAYERED)} units, 0 faults"])
        self.assertEqual(code, 0)

    def test_every_climbing_include_is_named(self):
        for name, added, fault in CLIMBS:
            with self.subTest(name):
                files = {**LAYERED, **added}
                code, lines = run_check(files)
                self.assertEqual(code, 1)
                self.assertIn(fault, lines)
                self.assertEqual(lines[-1], f"{unit_count(files)} units, 1 faults")


if __name__ == "__main__":
    unittest.main()
