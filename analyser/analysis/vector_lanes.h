#pragma once
// Whether the processor has the AVX2 lanes the analysis uses; asked once.

bool vectorLanesAvailable();
