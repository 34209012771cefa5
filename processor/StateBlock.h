#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The plug-in's persisted state and its binary block: JUCE's binary XML layout
// (magic "VC2!", text length, one-line XML text, a zero byte) holding one
// VTLState element. Pure functions, callable from any thread.
namespace vantrel::state
{
    struct PersistedValues
    {
        int selectedKey = -1;          // -1 (no key) or 0..11
        juce::String lastFreqInput;    // exactly as typed

        bool operator== (const PersistedValues& other) const
        {
            return selectedKey == other.selectedKey && lastFreqInput == other.lastFreqInput;
        }
    };

    // Replaces the whole of dest with the block for these values.
    void writeBlock (const PersistedValues& values, juce::MemoryBlock& dest);

    // The values a block holds, or nothing when the block cannot be read.
    std::optional<PersistedValues> readBlock (const void* data, int sizeInBytes);

    // True when the bytes are well-formed UTF-8 (no overlong forms, no
    // surrogates, nothing above U+10FFFF). A host can hand us any bytes; the
    // text reader and juce::String expect well-formed ones.
    bool isValidUtf8 (const char* text, size_t numBytes) noexcept;

    // The leading integer of an attribute value: white space, an optional sign,
    // then decimal digits. Saturates instead of overflowing.
    int readLeadingInt (const juce::String& text) noexcept;
}
