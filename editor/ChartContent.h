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
    // Empty on purpose: paint lays the chart out from the top-left corner at
    // any size, and the owner sizes the component to the scaled chart.
    void resized() override;

    // What to draw, set by the owner, which then sizes and repaints the
    // component: a key 0..11 (anything else shows all keys), and the pixels
    // per logical unit.
    void setKeyIndex (int key) noexcept;
    void setChartScale (float scale) noexcept;

    int getKeyIndex() const noexcept      { return keyIndex; }
    float getChartScale() const noexcept  { return chartScale; }

    // Row i (0..6 boost, 0..4 cut) of key 0..11.
    static Row rowFor (int key, bool cut, int row);

    // "C  Boost / In Key  |  Am" and the like.
    static juce::String headerText (int key, bool cut);

    // The frequency of a pitch class in octave 0..12, as the chart prints it.
    static juce::String cellText (int pitchClass, int octave);

private:
    int keyIndex = -1;               // -1 (all keys) or 0..11
    float chartScale = 1.0f;         // pixels per logical unit

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChartContent)
};
