#pragma once

#include <juce_graphics/juce_graphics.h>

// The window's accent and text colours. Everything the plug-in draws in these
// hues takes them from here and varies only the alpha; panels, veils and the
// night scene add near-black tones of their own where they are drawn.
namespace vantrel::palette
{
    inline const juce::Colour gold       { 0xffd4a017 };
    inline const juce::Colour lightGold  { 0xfff0c040 };
    inline const juce::Colour cream      { 0xfff0e8d0 };
    inline const juce::Colour grey       { 0xff7a7e8c };
    inline const juce::Colour green      { 0xff4ecf8c };
    inline const juce::Colour red        { 0xffe05555 };
    inline const juce::Colour darkPanel  { 0xff1f1f22 };
    inline const juce::Colour inputField { 0xff181819 };
    inline const juce::Colour outline    { 0xff45454b };
}
