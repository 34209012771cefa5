#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Reads the XML text of a state block: the one VTLState element the plug-in
// writes. It reads what JUCE's XmlDocument reads and unescapes values the same
// way, but in one pass with no recursion, and it refuses what that reader let
// through silently: a text cut short, or an element inside the root, which the
// plug-in never writes and which made that reader recurse once per level.
// Pure functions, callable from any thread.
namespace vantrel::state
{
    inline constexpr const char* tagName = "VTLState";
    inline constexpr const char* keyAttribute = "selectedKey";
    inline constexpr const char* textAttribute = "lastFreqInput";

    struct StateAttributes
    {
        // Unescaped values; nothing when the element has no such attribute.
        std::optional<juce::String> selectedKey;
        std::optional<juce::String> lastFreqInput;
    };

    // The root element's two attributes, or nothing unless the text holds one
    // complete element tagged VTLState (in any case) with no element inside.
    // The text must be valid UTF-8; it may run on after the root element.
    std::optional<StateAttributes> readStateXml (const char* text, size_t numBytes);
}
