// State blocks that tripped JUCE 7.0.5's XML reader, which the plug-in once
// used (an endless loop, a read past the text, a recursion per nesting level,
// time quadratic in the references of a value): the call must return, and a
// refused block must leave the state as it was. Each block is read on a
// worker thread, or in a child process, so that a hang or a crash fails its
// test instead of stalling or ending the whole run.
#include "VantrelAudioProcessor.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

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

    // Reads the block in a forked child, on a thread with the 512 KB stack a
    // macOS host gives its secondary threads, so that a stack overflow fails
    // this test instead of ending the run. Returns the child's wait status:
    // exit code 0 when the state was left as it was.
    int readInChildOnSmallStack (const std::vector<char>& bytes)
    {
        const pid_t pid = fork();

        if (pid == 0)
        {
            alarm (60);

            struct Job
            {
                const std::vector<char>* bytes;
                VantrelAudioProcessor processor;
            } job { &bytes, {} };

            job.processor.setSelectedKey (6);
            job.processor.setLastFreqInput ("kept");

            pthread_attr_t attributes;
            pthread_attr_init (&attributes);
            pthread_attr_setstacksize (&attributes, 512 * 1024);
            pthread_t thread;

            const auto read = [] (void* arg) -> void*
            {
                auto& j = *static_cast<Job*> (arg);
                j.processor.setStateInformation (j.bytes->data(), (int) j.bytes->size());
                return nullptr;
            };

            if (pthread_create (&thread, &attributes, read, &job) != 0)
                _exit (2);

            pthread_join (thread, nullptr);
            const bool kept = job.processor.getSelectedKey() == 6 && job.processor.getLastFreqInput() == "kept";
            _exit (kept ? 0 : 1);
        }

        int status = 0;
        waitpid (pid, &status, 0);
        return status;
    }

    std::string describe (int status)
    {
        if (WIFSIGNALED (status))
            return "killed by signal " + std::to_string (WTERMSIG (status));
        return WEXITSTATUS (status) == 1 ? "state changed" : "exit code " + std::to_string (WEXITSTATUS (status));
    }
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

// The plug-in writes one element with no children; the reader refuses one
// opened inside the root before it could go deeper.
TEST (HostileState, DeeplyNestedBlocksAreRefusedOnASmallStack)
{
    std::string open, close;
    for (int i = 0; i < 3000; ++i)
    {
        open += "<a>";
        close += "</a>";
    }

    const std::string root = header + "<VTLState selectedKey=\"1\" lastFreqInput=\"x\">";
    const std::pair<const char*, std::string> rows[] = {
        { "3,000 unclosed levels", root + open },
        { "3,000 closed levels", root + open + close + "</VTLState>" },
    };

    for (const auto& [name, xml] : rows)
    {
        const int status = readInChildOnSmallStack (blockWithText (xml));
        EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0) << name << ": " << describe (status);
    }
}

// As the plug-in writes it, a text of ampersands is five times as long in the
// block; reading it once took time quadratic in their number, long enough to
// hang the host.
TEST (HostileState, LongEscapedTextRestoresWithoutHanging)
{
    const auto text = juce::String::repeatedString ("&", 2000000);
    VantrelAudioProcessor source;
    source.setLastFreqInput (text);
    juce::MemoryBlock block;
    source.getStateInformation (block);

    VantrelAudioProcessor restored;
    withinSeconds (30, "2,000,000 ampersands", [&] { restored.setStateInformation (block.getData(), (int) block.getSize()); });
    EXPECT_TRUE (restored.getLastFreqInput() == text);
}
