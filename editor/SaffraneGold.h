#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vantrel
{
    // The diagonal gold gradient of frames and outlines, top-left to
    // bottom-right, every stop at the given opacity.
    juce::ColourGradient saffraneGold (juce::Rectangle<float> area, float alpha);
}
