#pragma once
// The final question on row 24: write BLASTER.ENV with the findings or not.

// Returns the exit code: 0, or 1 when the file could not be written.
int offerBlasterEnv();
