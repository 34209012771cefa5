#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The "DID YOU KNOW?" texts and the choice of the next one. Constant data and
// pure functions; message thread in practice, safe from any thread.
namespace vantrel
{
    struct Fact
    {
        const char* title;  // plain ASCII, 1 to 33 characters
        const char* text;   // plain ASCII, 78 to 178 characters
    };

    constexpr int numFacts = 73;

    // The fixed table, built on first use and then only read.
    const std::array<Fact, numFacts>& facts();

    // A uniform draw over every fact except lastIndex (-1 before the first).
    int nextFactIndex (int lastIndex, juce::Random& random);
}
