#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The frequency chart of one major key (boost and cut sections, octaves 0 to
// 12) or of all twelve, laid out on a fixed logical width and drawn under one
// uniform scale. Message thread only.
class ChartContent final : public juce::Component
{
public:
    static constexpr int chartWidth = 1076;
    static constexpr int oneKeyHeight = 434;
    static constexpr int allKeysHeight = 5004;

    ChartContent() = default;
    ~ChartContent() override = default;

    void paint (juce::Graphics& g) override;
    void resized() override;

    int keyIndex = -1;               // -1 (all keys) or 0..11
    float chartScale = 1.0f;         // pixels per logical unit

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChartContent)
};
