/*
 * Holds the one spectrum record that computation and drawing share.
 */
#include "analyser/analysis/spectrum_data.h"

SpectrumData spectrum;
