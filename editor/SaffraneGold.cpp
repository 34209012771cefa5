#include "SaffraneGold.h"

namespace vantrel
{
    juce::ColourGradient saffraneGold (juce::Rectangle<float> area, float alpha)
    {
        const auto dark = juce::Colour (0xff96660c).withAlpha (alpha);
        const auto gold = juce::Colour (0xffd4a017).withAlpha (alpha);
        const auto pale = juce::Colour (0xfffdeec0).withAlpha (alpha);

        juce::ColourGradient gradient (dark, area.getTopLeft(), dark, area.getBottomRight(), false);
        gradient.addColour (0.28, gold);
        gradient.addColour (0.5, pale);
        gradient.addColour (0.72, gold);
        return gradient;
    }
}
