#pragma once
// What every fuzz target shares: a work folder of its own as the current
// directory (the readers open their files by name there), a quiet console,
// and the input written as the file a reader expects.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/host.h"

// Creates the folder once (in /dev/shm where the host has it, so that the
// inputs written as files stay in memory; removed at exit) and makes it the
// current directory; the console stops echoing to stdout, so that the
// fuzzer's own output stays readable.
void enterFuzzFolder();

// Writes the bytes as name in the current directory.
void writeFuzzFile(const char* name, const std::uint8_t* data, std::size_t size);

// A key script of RETURNs, enough for every prompt a reader may show.
void answerPromptsWithReturn();

// Runs step; a ProgramEnd (the program's own end with an exit code) is one of
// the outcomes a reader may have, not a finding.
template <typename Step>
void runToEnd(Step step) {
  try {
    step();
  } catch (const ProgramEnd&) {
  }
}
