#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <iterator>
#include <vector>

// A small filled curve of the latest spectrum frame, drawn over a result card.
// The editor's timer hands it each frame (message thread); nothing else
// touches it.
class SpectrumDisplay final : public juce::Component
{
public:
    explicit SpectrumDisplay (int mode) : colourMode (mode) {}
    ~SpectrumDisplay() override = default;

    void paint (juce::Graphics& g) override;

    // Takes a copy of a frame and repaints, unless the frame equals the one
    // shown (silence, say), which would change no pixel.
    template <typename Levels>
    void setLevels (const Levels& frame)
    {
        if (std::equal (std::begin (frame), std::end (frame), levels.begin(), levels.end()))
            return;
        levels.assign (std::begin (frame), std::end (frame));
        repaint();
    }

    int getColourMode() const noexcept                  { return colourMode; }
    const std::vector<float>& getLevels() const noexcept { return levels; }

private:
    const int colourMode;            // 1 green, 2 red, anything else gold
    std::vector<float> levels;       // empty, or the levels of the last frame

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrumDisplay)
};
