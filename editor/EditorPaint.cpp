#include "VantrelAudioProcessorEditor.h"

void VantrelAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1f1f22));
}
