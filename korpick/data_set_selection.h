#pragma once
// Marking the data sets: the arrows move the cursor (scrolling the list by
// one at the window's edges), the space bar marks and unmarks up to six,
// RETURN ends once at least one is marked.

void selectDataSets();
