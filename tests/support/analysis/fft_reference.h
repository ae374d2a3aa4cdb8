#pragma once
// The plain radix-2 loop, written step by step with 1-based positions: the
// yardstick the fast transform must match bit for bit.

void referenceFft(float* re, float* im, unsigned n);
