/*
 * Defines the single spectrum record and calibration value that including code shares.
 */
#include "analyser/spectrum_data.h"

SpectrumData spectrum;
double zeroDbVolts = 1.0;
