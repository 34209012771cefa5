#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vantrel
{
    // The window's font rule: the default typeface, plain, a base height
    // times the layout's scale.
    inline juce::Font scaledFont (float base, float uiScale)
    {
        return juce::Font (base * uiScale);
    }
}
