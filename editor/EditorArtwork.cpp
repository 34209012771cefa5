/*
 * Decodes the logo and background pictures compiled into the plug-in through JUCE's image cache.
 */
#include "EditorArtwork.h"

#include "VantrelResources.h"

EditorArtwork EditorArtwork::embedded()
{
    return { juce::ImageCache::getFromMemory (VantrelResources::logo_png, VantrelResources::logo_pngSize),
             juce::ImageCache::getFromMemory (VantrelResources::background_png, VantrelResources::background_pngSize) };
}
