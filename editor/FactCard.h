#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// The small card of a fact or a tuning tone, shown inside a juce::CallOutBox
// that owns it. Fixed pixel sizes and fonts: it ignores the window's scale.
// Private to the editor's sources. Message thread only.
class FactCard final : public juce::Component
{
public:
    FactCard (juce::String title, juce::String text);
    ~FactCard() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // Where everything goes on a card of the given size.
    struct Layout
    {
        juce::Rectangle<float> header, underline, title, body, footer;
        juce::Rectangle<float> closeCircle;
        juce::Rectangle<int> closeClickArea;  // the circle's box grown by 4
    };

    static Layout layoutFor (int width, int height);

    // Centres of the faint background circles: a triangular lattice clipped
    // to a disc around (W/2, H/2 + 14).
    static std::vector<juce::Point<float>> patternCentres (int width, int height);

    const juce::String& getTitle() const noexcept  { return factTitle; }
    const juce::String& getText() const noexcept   { return factText; }

private:
    juce::String factTitle;
    juce::String factText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FactCard)
};

// Cards ready to show, sized: a fact card (440 x 280) for a facts index, and
// a tone card (370 x 200) for a footer row, or nullptr for a row out of range.
std::unique_ptr<FactCard> makeFactCard (int factIndex);
std::unique_ptr<FactCard> makeToneCard (int row);
