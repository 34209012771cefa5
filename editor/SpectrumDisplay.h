#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// A small filled curve of the latest spectrum frame. The editor's timer
// assigns levels (message thread) and repaints; nothing else touches it.
class SpectrumDisplay final : public juce::Component
{
public:
    explicit SpectrumDisplay (int mode) : colourMode (mode) {}
    ~SpectrumDisplay() override = default;

    void paint (juce::Graphics& g) override;

    const int colourMode;            // 1 green, 2 red, anything else gold
    std::vector<float> levels;       // empty, or the 256 levels of a frame

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrumDisplay)
};
