#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A mouse event at a point of a component, for calling its mouse callbacks
// directly without a real pointer.
inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<int> p)
{
    const auto pos = p.toFloat();
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), pos, juce::ModifierKeys(),
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &c, &c, now, pos, now, 1, false };
}
