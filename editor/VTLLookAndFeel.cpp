#include "VTLLookAndFeel.h"

VTLLookAndFeel::VTLLookAndFeel() = default;

void VTLLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour& c, bool h, bool d)
{
    LookAndFeel_V4::drawButtonBackground (g, b, c, h, d);
}

juce::Font VTLLookAndFeel::getTextButtonFont (juce::TextButton& b, int h)
{
    return LookAndFeel_V4::getTextButtonFont (b, h);
}

void VTLLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool h, bool d)
{
    LookAndFeel_V4::drawButtonText (g, b, h, d);
}

int VTLLookAndFeel::getTextButtonWidthToFitText (juce::TextButton& b, int h)
{
    return LookAndFeel_V4::getTextButtonWidthToFitText (b, h);
}

void VTLLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int w, int h, juce::TextEditor& e)
{
    LookAndFeel_V4::fillTextEditorBackground (g, w, h, e);
}

void VTLLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int w, int h, juce::TextEditor& e)
{
    LookAndFeel_V4::drawTextEditorOutline (g, w, h, e);
}
