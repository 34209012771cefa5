// Whatever bytes a session file holds reach setStateInformation. Checks, for
// every input: no sanitizer report, the key stays in -1..11, a block that is
// refused leaves the state as it was, and an accepted state written back
// reads back to the same fields.
#include "VantrelAudioProcessor.h"

#include <cstdio>
#include <cstdlib>

namespace
{
    void require (bool condition, const char* what)
    {
        if (! condition)
        {
            std::fprintf (stderr, "state fuzz: %s\n", what);
            std::abort();
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > (size_t) std::numeric_limits<int>::max())
        return 0;

    // One processor for the whole run: construction (FFT tables) would cost
    // more than the call under test.
    static auto* processor = new VantrelAudioProcessor();
    const vantrel::state::PersistedValues before { 4, "kept" };
    processor->setSelectedKey (before.selectedKey);
    processor->setLastFreqInput (before.lastFreqInput);

    // Exactly the input's bytes, so the sanitizer sees any read past them.
    std::vector<uint8_t> bytes (data, data + size);
    processor->setStateInformation (bytes.data(), (int) bytes.size());

    const auto after = processor->getPersistedValues();
    require (after.selectedKey >= -1 && after.selectedKey <= 11, "key out of range");

    const auto decoded = vantrel::state::readBlock (bytes.data(), (int) bytes.size());
    require (after == decoded.value_or (before), "state differs from what the block holds");

    if (decoded)
    {
        juce::MemoryBlock written;
        processor->getStateInformation (written);
        const auto reread = vantrel::state::readBlock (written.getData(), (int) written.getSize());
        require (reread.has_value() && *reread == after, "written state does not read back");
    }

    return 0;
}
