#pragma once
// A message longer than the command line: shown piece by piece, each piece
// ending in "Continue with <RETURN>" and waiting for RETURN.

void showLongMessage(const char* text);
