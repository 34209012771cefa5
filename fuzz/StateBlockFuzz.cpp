// Whatever bytes a session file holds reach setStateInformation. Checks, for
// every input: no sanitizer report, the key stays in -1..11, a block that is
// refused leaves the state as it was, an accepted state written back reads
// back to the same fields, and an accepted block holds the same values when
// JUCE's own XML reader reads its text. Each input runs on a 512 KB stack, a
// macOS host's secondary thread, so that deep recursion shows up with inputs
// of a few kilobytes.
#include "VantrelAudioProcessor.h"

#include <pthread.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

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

    bool sameBytes (const juce::String& a, const juce::String& b)
    {
        return a.getNumBytesAsUTF8() == b.getNumBytesAsUTF8()
               && std::memcmp (a.toRawUTF8(), b.toRawUTF8(), a.getNumBytesAsUTF8()) == 0;
    }

    // The block's text read by juce::parseXML, as the plug-in once did. Only
    // for texts our reader accepts: those hold nothing that trips JUCE's reader.
    std::optional<vantrel::state::PersistedValues> readThroughJuce (const uint8_t* data, size_t size)
    {
        const auto length = (int32_t) juce::ByteOrder::littleEndianInt (data + 4);
        const auto available = std::min ((size_t) length, size - 8);
        const auto* text = reinterpret_cast<const char*> (data + 8);
        const auto* zero = static_cast<const char*> (std::memchr (text, 0, available));
        const auto xml = juce::parseXML (juce::String::fromUTF8 (text, (int) (zero != nullptr ? zero - text : (ptrdiff_t) available)));

        if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase ("VTLState"))
            return std::nullopt;

        vantrel::state::PersistedValues values;

        if (xml->hasAttribute ("selectedKey"))
        {
            const int key = vantrel::state::readLeadingInt (xml->getStringAttribute ("selectedKey"));
            values.selectedKey = (key >= -1 && key <= 11) ? key : -1;
        }

        values.lastFreqInput = xml->getStringAttribute ("lastFreqInput");
        return values;
    }

    struct Input
    {
        const uint8_t* data;
        size_t size;
    };

    void checkOneInput (const Input& input)
    {
        // One processor for the whole run: construction (FFT tables) would cost
        // more than the call under test.
        static auto* processor = new VantrelAudioProcessor();
        const vantrel::state::PersistedValues before { 4, "kept" };
        processor->setSelectedKey (before.selectedKey);
        processor->setLastFreqInput (before.lastFreqInput);

        // Exactly the input's bytes, so the sanitizer sees any read past them.
        std::vector<uint8_t> bytes (input.data, input.data + input.size);
        processor->setStateInformation (bytes.data(), (int) bytes.size());

        const auto after = processor->getPersistedValues();
        require (after.selectedKey >= -1 && after.selectedKey <= 11, "key out of range");

        const auto decoded = vantrel::state::readBlock (bytes.data(), (int) bytes.size());
        require (after == decoded.value_or (before), "state differs from what the block holds");

        if (! decoded)
            return;

        juce::MemoryBlock written;
        processor->getStateInformation (written);
        const auto reread = vantrel::state::readBlock (written.getData(), (int) written.getSize());
        require (reread.has_value() && *reread == after, "written state does not read back");

        // JUCE's reader takes time quadratic in the references of a value.
        if (bytes.size() <= 16384)
        {
            const auto expected = readThroughJuce (bytes.data(), bytes.size());
            require (expected.has_value(), "accepted a block JUCE's reader refuses");
            require (expected->selectedKey == decoded->selectedKey, "key differs from JUCE's reader");
            require (sameBytes (expected->lastFreqInput, decoded->lastFreqInput), "text differs from JUCE's reader");
        }
    }

    // One thread with a 512 KB stack checks every input while the fuzzer's
    // thread waits: a thread per input would cost ten times the check.
    class SmallStackThread
    {
    public:
        SmallStackThread()
        {
            pthread_attr_t attributes;
            pthread_attr_init (&attributes);
            pthread_attr_setstacksize (&attributes, 512 * 1024);
            require (pthread_create (&thread, &attributes, loop, this) == 0, "no thread");
            pthread_attr_destroy (&attributes);
        }

        void run (const Input& input)
        {
            std::unique_lock<std::mutex> lock (mutex);
            pending = &input;
            changed.notify_all();
            changed.wait (lock, [this] { return pending == nullptr; });
        }

    private:
        static void* loop (void* arg)
        {
            auto& self = *static_cast<SmallStackThread*> (arg);
            std::unique_lock<std::mutex> lock (self.mutex);

            for (;;)
            {
                self.changed.wait (lock, [&] { return self.pending != nullptr; });
                checkOneInput (*self.pending);
                self.pending = nullptr;
                self.changed.notify_all();
            }
        }

        pthread_t thread {};
        std::mutex mutex;
        std::condition_variable changed;
        const Input* pending = nullptr;
    };
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > (size_t) std::numeric_limits<int>::max())
        return 0;

    // Never destroyed: its thread waits for the next input until the end.
    static auto* thread = new SmallStackThread();
    const Input input { data, size };
    thread->run (input);
    return 0;
}
