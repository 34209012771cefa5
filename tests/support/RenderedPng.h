#pragma once

#include <juce_graphics/juce_graphics.h>

// Writes a picture into the build's "rendered" folder for people to look at.
// Returns false when the file could not be written.
inline bool writeRenderedPng (const juce::Image& image, const juce::String& name)
{
    const juce::File folder (VANTREL_TEST_OUTPUT_DIR);
    folder.createDirectory();
    const auto file = folder.getChildFile (name);
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}
