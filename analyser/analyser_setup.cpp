#include "analyser/analyser_setup.h"

AnalyserSetup setup;
