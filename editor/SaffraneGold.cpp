#include "SaffraneGold.h"

#include "Palette.h"

namespace vantrel
{
    juce::ColourGradient saffraneGold (juce::Rectangle<float> area, float alpha)
    {
        // withAlpha asserts on values outside 0..1; its clamping is the rule we
        // want anyway, so clamp first.
        const auto a = juce::jlimit (0.0f, 1.0f, alpha);
        const auto dark = palette::darkGold.withAlpha (a);
        const auto gold = palette::gold.withAlpha (a);
        const auto pale = palette::paleGold.withAlpha (a);

        juce::ColourGradient gradient (dark, area.getTopLeft(), dark, area.getBottomRight(), false);
        gradient.addColour (0.28, gold);
        gradient.addColour (0.5, pale);
        gradient.addColour (0.72, gold);
        return gradient;
    }
}
