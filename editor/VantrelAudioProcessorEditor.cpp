#include "VantrelAudioProcessorEditor.h"

VantrelAudioProcessorEditor::VantrelAudioProcessorEditor (VantrelAudioProcessor& p)
    : juce::AudioProcessorEditor (p), audioProcessor (p)
{
    setLookAndFeel (&lookAndFeel);
    selectedKey = audioProcessor.getSelectedKey();
    setSize (751, 720);
}

VantrelAudioProcessorEditor::~VantrelAudioProcessorEditor()
{
    setLookAndFeel (nullptr);
    chartWindow.reset();
}

void VantrelAudioProcessorEditor::resized() {}
void VantrelAudioProcessorEditor::buildKeyButtons() {}
void VantrelAudioProcessorEditor::selectKey (int) {}
void VantrelAudioProcessorEditor::clearKeySelection() {}
void VantrelAudioProcessorEditor::textEditorTextChanged (juce::TextEditor&) {}
void VantrelAudioProcessorEditor::timerCallback() {}

juce::Font VantrelAudioProcessorEditor::scaledFont (float base) const
{
    return juce::Font (base * uiScale);
}
