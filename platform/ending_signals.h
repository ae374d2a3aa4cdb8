#pragma once
// The signals that end a program (SIGTERM, SIGINT, SIGHUP, SIGQUIT), with or
// without a terminal: the beside-files being written are removed, the
// terminal is put back, and the program ends by the same signal, so its
// parent sees the status it expects. A file-size limit (SIGXFSZ) and a
// reader that went away (SIGPIPE) end nothing: the write they refuse fails.
// Installs the handling above; again is harmless.
void catchEndingSignals();
