// X errors while the plug-in's windows are up, in a process whose own X error
// handler stands for a host's (GDK's ends the process on any error): errors on
// the plug-in's X connection stay the plug-in's, every other error still
// reaches the host's handler, and the host's handler is back once the windows
// have gone.
#include "EditorHarness.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <memory>

namespace
{
    // The host's handler: counts instead of ending the process.
    struct HostHandler
    {
        static inline int calls = 0;
        static inline ::Display* lastDisplay = nullptr;
        static inline unsigned char lastRequest = 0;

        static int handle (::Display* display, XErrorEvent* event)
        {
            ++calls;
            lastDisplay = display;
            lastRequest = event->request_code;
            return 0;
        }
    };

    int otherHandler (::Display*, XErrorEvent*) { return 0; }

    XErrorHandler currentHandler()
    {
        const auto current = XSetErrorHandler (HostHandler::handle);
        XSetErrorHandler (current);
        return current;
    }

    struct PluginXErrors : ::testing::Test
    {
        void SetUp() override
        {
            // The window system is up before the editor, as in a host.
            juce::Desktop::getInstance().getDisplays();
            hostDisplay = XOpenDisplay (nullptr);
            ASSERT_NE (hostDisplay, nullptr);

            HostHandler::calls = 0;
            previous = XSetErrorHandler (HostHandler::handle);
            harness = std::make_unique<EditorHarness>();
        }

        void TearDown() override
        {
            harness.reset();
            EditorHarness::pumpMessages (50);
            XSetErrorHandler (previous);

            if (hostDisplay != nullptr)
                XCloseDisplay (hostDisplay);
        }

        // A window of the host's that has already gone again.
        ::Window goneWindow()
        {
            const auto window = XCreateSimpleWindow (hostDisplay, DefaultRootWindow (hostDisplay), 0, 0, 10, 10, 0, 0, 0);
            XDestroyWindow (hostDisplay, window);
            XSync (hostDisplay, False);
            return window;
        }

        // The host shows the editor in a window of its own, then destroys
        // that window first, which destroys ours inside it on the server;
        // JUCE then destroys a window that no longer exists.
        void destroyParentThenCloseEditor()
        {
            const auto parent = XCreateSimpleWindow (hostDisplay, DefaultRootWindow (hostDisplay), 0, 0, 800, 800, 0, 0, 0);
            XMapWindow (hostDisplay, parent);
            XSync (hostDisplay, False);

            auto& editor = harness->reopen();
            editor.addToDesktop (0, (void*) parent);
            editor.setVisible (true);
            EditorHarness::pumpMessages (100);

            XDestroyWindow (hostDisplay, parent);
            XSync (hostDisplay, False);
            EditorHarness::pumpMessages (50);

            harness->closeWindow();
            EditorHarness::pumpMessages (100);
        }

        // Waits, pumping the message loop, for the host's handler to be back.
        static bool hostHandlerIsBack()
        {
            for (int waited = 0; waited < 2000; waited += 20)
            {
                if (currentHandler() == HostHandler::handle)
                    return true;
                EditorHarness::pumpMessages (20);
            }
            return false;
        }

        std::unique_ptr<EditorHarness> harness;
        ::Display* hostDisplay = nullptr;
        XErrorHandler previous = nullptr;
    };
}

TEST_F (PluginXErrors, ErrorsOnThePluginsConnectionAreSurvivedAndReportedOnce)
{
    ::testing::internal::CaptureStderr();
    destroyParentThenCloseEditor();
    destroyParentThenCloseEditor();
    const auto report = juce::String (::testing::internal::GetCapturedStderr());

    EXPECT_EQ (HostHandler::calls, 0);
    const auto destroyReport = "(" + juce::String (BadWindow) + ") from request " + juce::String (X_DestroyWindow) + ".";
    EXPECT_TRUE (report.contains (destroyReport)) << report;
    EXPECT_EQ (report.indexOf (destroyReport), report.lastIndexOf (destroyReport)) << report;
    EXPECT_TRUE (hostHandlerIsBack());
}

TEST_F (PluginXErrors, ErrorsOnTheHostsConnectionStillReachTheHost)
{
    harness->showOnDesktop();

    const auto window = goneWindow();
    int count = 0;
    if (auto* atoms = XListProperties (hostDisplay, window, &count))
        XFree (atoms);

    EXPECT_EQ (HostHandler::calls, 1);
    EXPECT_EQ (HostHandler::lastDisplay, hostDisplay);
    EXPECT_EQ (HostHandler::lastRequest, X_ListProperties);
}

// VST3 takes our window off the screen before it deletes the editor; LV2
// deletes the editor inside a window of ours that goes after it.
TEST_F (PluginXErrors, TheHostsHandlerIsBackOnceTheLastWindowHasGone)
{
    harness->showOnDesktop();
    harness->click (harness->button ("SHOW FULL CHART"));
    EXPECT_NE (currentHandler(), HostHandler::handle);

    harness->closeWindow();
    EXPECT_TRUE (hostHandlerIsBack());

    auto holder = std::make_unique<juce::Component>();
    holder->setSize (751, 720);
    holder->addAndMakeVisible (harness->reopen());
    holder->addToDesktop (0);
    holder->setVisible (true);
    EditorHarness::pumpMessages (100);
    EXPECT_NE (currentHandler(), HostHandler::handle);

    harness->closeWindow();
    EditorHarness::pumpMessages (50);
    EXPECT_NE (currentHandler(), HostHandler::handle) << "a window of ours is still up";

    holder.reset();
    EXPECT_TRUE (hostHandlerIsBack());
}

TEST_F (PluginXErrors, AHandlerThatReplacedOursStays)
{
    harness->showOnDesktop();
    const auto ours = XSetErrorHandler (otherHandler);
    EXPECT_NE (ours, HostHandler::handle);

    harness->closeWindow();
    EditorHarness::pumpMessages (300);

    EXPECT_EQ (currentHandler(), otherHandler);
}
