/*
 * Defines the single setup record that the other units share.
 */
#include "analyser/shell/analyzer_setup.h"

AnalyzerSetup setup;
