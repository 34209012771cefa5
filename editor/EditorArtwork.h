#pragma once

#include <juce_graphics/juce_graphics.h>

// The two pictures the window is drawn with: the background stretched over
// it and the logo, which only the night scene shows, as a watermark. An
// invalid background means the night scene is drawn instead.
struct EditorArtwork
{
    juce::Image logo;
    juce::Image background;

    // The pictures compiled into the plug-in, decoded through JUCE's image
    // cache, so a window opened again does not decode them again.
    static EditorArtwork embedded();
};
