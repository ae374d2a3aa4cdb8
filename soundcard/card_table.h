#pragma once
// The table of known sound cards: KORSET shows it, and BLASTER.ENV carries it
// as comment lines.

constexpr int cardTableLineCount = 8;
extern const char* const cardTableLines[cardTableLineCount];
