// State blocks that trip JUCE 7.0.5's XML reader (an endless loop, a read past
// the text): the call must return and leave the state as it was. Each block is read on a worker thread so that a
// hang fails this test instead of stalling the whole run.
#include "VantrelAudioProcessor.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace
{
    std::vector<char> blockWithText (const std::string& xml)
    {
        std::vector<char> bytes = { 'V', 'C', '2', '!' };
        const auto length = (uint32_t) xml.size();
        for (int i = 0; i < 4; ++i)
            bytes.push_back ((char) ((length >> (8 * i)) & 0xff));
        bytes.insert (bytes.end(), xml.begin(), xml.end());
        bytes.push_back (0);
        return bytes;
    }

    // Runs fn on its own thread; gives up on the whole process after a while,
    // since a thread stuck in a loop cannot be stopped.
    template <typename Fn>
    void withinSeconds (int seconds, const char* what, Fn&& fn)
    {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;

        std::thread worker ([&]
        {
            fn();
            const std::lock_guard<std::mutex> lock (m);
            done = true;
            cv.notify_one();
        });

        std::unique_lock<std::mutex> lock (m);

        if (! cv.wait_for (lock, std::chrono::seconds (seconds), [&] { return done; }))
        {
            std::fprintf (stderr, "HostileState: reading \"%s\" did not return within %d s\n", what, seconds);
            std::_Exit (1);
        }

        lock.unlock();
        worker.join();
    }

    const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";
}

TEST (HostileState, BlocksThatTripTheXmlReaderAreRefused)
{
    struct Row { const char* name; std::string xml; bool accepted; };
    const Row rows[] = {
        { "instruction before text", header + "<VTLState selectedKey=\"1\"><?x?> text</VTLState>", false },
        { "declaration inside", header + "<V>  <?xml version=\"1.0\"?> c> </V>", false },
        { "instruction before a child", header + "<VTLState selectedKey=\"1\"><?x?><c/></VTLState>", false },
        { "instruction before the element", header + "<?other data?> <VTLState selectedKey=\"1\"/>", true },
        { "comment before text", header + "<VTLState selectedKey=\"1\"><!-- c --> text</VTLState>", true },
        { "open hex reference at the end", header + "<VTLState selectedKey=\"1\"> &lt;de&#x1F3B", false },
        { "open hex reference in a value", header + "<VTLState selectedKey=\"1\" lastFreqInput=\"&#X", false },
        { "closed hex reference", header + "<VTLState selectedKey=\"1\" lastFreqInput=\"&#x1F3B5;\"/>", true },
        { "hex digits without a reference", header + "<VTLState selectedKey=\"1\"/>#xBEEF", true },
        { "unknown entity holding markup", header + "<VTLState selectedKey=\"1\">&<te>&#x50;n", false },
        { "bare ampersand", header + "<VTLState selectedKey=\"1\" lastFreqInput=\"a & b\"/>", false },
        { "every reference the writer uses", header + "<VTLState selectedKey=\"1\" lastFreqInput=\"&amp;&quot;&lt;&gt;&apos;&#10;&#233;&AMP;\"/>", true },
    };

    for (const auto& row : rows)
    {
        VantrelAudioProcessor processor;
        processor.setSelectedKey (6);
        const auto bytes = blockWithText (row.xml);

        withinSeconds (10, row.name, [&] { processor.setStateInformation (bytes.data(), (int) bytes.size()); });

        EXPECT_EQ (processor.getSelectedKey(), row.accepted ? 1 : 6) << row.name;
    }
}
