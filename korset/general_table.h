#pragma once
// The general info about sound cards, rows 11 to 20.

constexpr int generalTableRow = 11;

void printGeneralTable();
