#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The frequency chart of one major key (boost and cut sections, octaves 0 to
// 12) or of all twelve, laid out on a fixed logical width and drawn under one
// uniform scale. Passive: no input, no children. Message thread only.
class ChartContent final : public juce::Component
{
public:
    static constexpr int chartWidth = 1076;
    static constexpr int oneKeyHeight = 434;
    static constexpr int allKeysHeight = 5004;
    static constexpr int numOctaves = 13;

    // What one note row shows; built afresh on every paint.
    struct Row
    {
        int pitchClass = 0;
        juce::String label;     // note name, with the symbol of root, third, fifth or tritone
        juce::String degree;    // degree or interval label
        juce::Colour labelColour, fill, cellColour;
    };

    ChartContent() = default;
    ~ChartContent() override = default;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // paint() is paintChart (g, true). With splitRowFills false every row fill
    // is blended the plain way; the pixels are the same, only slower.
    void paintChart (juce::Graphics& g, bool splitRowFills);

    // Row i (0..6 boost, 0..4 cut) of key 0..11.
    static Row rowFor (int key, bool cut, int row);

    // "C  Boost / In Key  |  Am" and the like.
    static juce::String headerText (int key, bool cut);

    // The frequency of a pitch class in octave 0..12, as the chart prints it.
    static juce::String cellText (int pitchClass, int octave);

    int keyIndex = -1;               // -1 (all keys) or 0..11
    float chartScale = 1.0f;         // pixels per logical unit

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChartContent)
};
