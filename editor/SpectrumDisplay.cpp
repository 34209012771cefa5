#include "SpectrumDisplay.h"

#include "Palette.h"

#include <cmath>

void SpectrumDisplay::paint (juce::Graphics& g)
{
    if (levels.empty())
        return;

    // Modes count the result kinds from 1: mode m takes the hue of the card
    // whose accentKind is m - 1, the card it sits on.
    const auto colour = vantrel::palette::resultKindHue (colourMode - 1);
    const size_t n = levels.size();
    const float w = (float) getWidth();
    const float h = (float) getHeight();

    // Out-of-range levels sit on the nearer edge; a NaN one on the bottom.
    auto yOf = [h] (float level)
    {
        return h - (std::isnan (level) ? 0.0f : juce::jlimit (0.0f, 1.0f, level)) * h;
    };

    // A single level spans the whole width as a flat line.
    auto xOf = [n, w] (size_t i) { return n == 1 ? 0.0f : (float) i * w / (float) (n - 1); };

    juce::Path area;
    juce::Path curve;
    area.startNewSubPath (0.0f, h);

    for (size_t i = 0; i < n; ++i)
    {
        const juce::Point<float> point (xOf (i), yOf (levels[i]));
        area.lineTo (point);

        if (i == 0)
            curve.startNewSubPath (point);
        else
            curve.lineTo (point);
    }

    if (n == 1)
    {
        area.lineTo (w, yOf (levels[0]));
        curve.lineTo (w, yOf (levels[0]));
    }

    area.lineTo (w, h);
    area.closeSubPath();

    g.setGradientFill (juce::ColourGradient (colour.withAlpha ((juce::uint8) 0x4c), 0.0f, 0.0f, colour.withAlpha ((juce::uint8) 0x05), 0.0f, h, false));
    g.fillPath (area);

    g.setColour (colour.withAlpha ((juce::uint8) 0xd9));
    g.strokePath (curve, juce::PathStrokeType (1.2f));
}
