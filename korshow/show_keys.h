#pragma once
// KORSHOW's keys: the cursor, the views, the axis, the table and the end.

// Reads and acts on keys until ESC or 'e'.
struct Show;

void runShowKeys(Show& show);
