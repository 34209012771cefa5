#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Dark-and-gold buttons (with the "qmark" and "donate" icons chosen by
// component ID) and the frequency box of the plug-in window. Stateless beyond
// the colour table; message thread only.
class VTLLookAndFeel final : public juce::LookAndFeel_V4
{
public:
    VTLLookAndFeel();
    ~VTLLookAndFeel() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    int getTextButtonWidthToFitText (juce::TextButton&, int buttonHeight) override;
    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    // Corner radius of a button plate of this height (the plate is the
    // button's bounds less half a pixel all round).
    static float plateCornerRadius (float plateHeight) noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VTLLookAndFeel)
};
