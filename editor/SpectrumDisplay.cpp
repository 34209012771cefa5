#include "SpectrumDisplay.h"

void SpectrumDisplay::paint (juce::Graphics&) {}
