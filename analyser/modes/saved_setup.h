#pragma once
// One saved copy of the measurement setup, taken by the calibration and
// impedance modes before they change it and put back when they end.

// Copies bandsPerDecade, blockSize, sampleRate, yAxisLog, yMax, yMin,
// inputLevel, inputIsMic, averageOnce, maxAverages, fileType, resultType and
// windowType; a second call overwrites the first copy. Rebuilds the frequency
// axis after sampleRate.
void saveSetup();
// Copies the saved fields back in the same order, rebuilding the frequency
// axis once sampleRate is back.
void restoreSetup();
