#include "VantrelAudioProcessorEditor.h"

void VantrelAudioProcessorEditor::mouseMove (const juce::MouseEvent&) {}
void VantrelAudioProcessorEditor::mouseDown (const juce::MouseEvent&) {}
void VantrelAudioProcessorEditor::openDonationPage() {}

std::function<void (const juce::URL&)>& VantrelAudioProcessorEditor::urlLauncher()
{
    static std::function<void (const juce::URL&)> launcher = [] (const juce::URL& url) { url.launchInDefaultBrowser(); };
    return launcher;
}
