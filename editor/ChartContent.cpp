#include "ChartContent.h"

void ChartContent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1f1f22));
}

void ChartContent::resized() {}
