/*
 * Holds the single shared spectrum record, which starts out all zero.
 */
#include "analyser/spectrum_data.h"

SpectrumData spectrum;
