// The built VST3 and LV2 with their windows open in a host-like process, under
// a real window manager: the chart window is opened with a click and closed
// by the window manager as its close button closes it, just after the window
// manager gave it the focus; and the host closes the plug-in's window, with
// the chart open, and opens it again. The host's X error handler ends the
// process on any X error (HostMain.cpp): every trial must leave it running.
#include "BuiltPlugIns.h"
#include "HostXErrors.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace
{
    using builtplugins::Format;

    int trialsOf (const char* variable, int fallback)
    {
        const auto* text = std::getenv (variable);
        return text != nullptr ? juce::jmax (1, std::atoi (text)) : fallback;
    }

    void pump (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    // Pumps the host's message loop until the condition holds.
    bool waitFor (const std::function<bool()>& condition, int milliseconds = 5000)
    {
        for (int waited = 0; waited < milliseconds; waited += 10)
        {
            if (condition())
                return true;
            pump (10);
        }
        return condition();
    }

    // The test's own X connection, as a user's mouse and the window manager's
    // close button: it looks windows up under a trap, since a window can go
    // while it looks.
    class Desktop
    {
    public:
        Desktop() : display (XOpenDisplay (nullptr)) {}
        ~Desktop()  { if (display != nullptr) XCloseDisplay (display); }

        bool isOpen() const { return display != nullptr; }

        bool windowManagerIsRunning()
        {
            const auto check = XInternAtom (display, "_NET_SUPPORTING_WM_CHECK", False);
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            XGetWindowProperty (display, DefaultRootWindow (display), check, 0, 1, False, XA_WINDOW,
                                &type, &format, &count, &after, &data);
            if (data != nullptr)
                XFree (data);
            return count == 1;
        }

        // A viewable client window whose title starts with this text, or 0.
        Window findShown (const char* titleStart)
        {
            const hostxerrors::ScopedTrap trap (display);
            const auto found = findShownBelow (DefaultRootWindow (display), titleStart, 3);
            XSync (display, False);
            return found;
        }

        // Whether a window of another connection than the host's, the
        // plug-in's, is shown inside the host's window with this title.
        bool showsPluginWindowIn (const char* hostTitle)
        {
            const auto host = findShown (hostTitle);
            const hostxerrors::ScopedTrap trap (display);
            const auto found = host != 0 && hasShownWindowOfOtherClient (host, clientOf (host));
            XSync (display, False);
            return found;
        }

        bool isShown (Window window)
        {
            const hostxerrors::ScopedTrap trap (display);
            XWindowAttributes attributes {};
            const auto ok = XGetWindowAttributes (display, window, &attributes) != 0;
            XSync (display, False);
            return ok && attributes.map_state == IsViewable;
        }

        bool hasFocus (Window window)
        {
            Window focused = 0;
            int revert = 0;
            XGetInputFocus (display, &focused, &revert);
            return focused == window;
        }

        void click (juce::Point<int> p)
        {
            XTestFakeMotionEvent (display, -1, p.x, p.y, CurrentTime);
            XTestFakeButtonEvent (display, 1, True, CurrentTime);
            XTestFakeButtonEvent (display, 1, False, CurrentTime);
            XSync (display, False);
        }

        // What a taskbar click and the title bar's close button ask of the
        // window manager.
        void activate (Window window)  { askWindowManager (window, "_NET_ACTIVE_WINDOW"); }
        void close (Window window)     { askWindowManager (window, "_NET_CLOSE_WINDOW"); }

    private:
        Window findShownBelow (Window parent, const char* titleStart, int depth)
        {
            Window root = 0, parentOfParent = 0;
            Window* children = nullptr;
            unsigned int count = 0;

            if (XQueryTree (display, parent, &root, &parentOfParent, &children, &count) == 0)
                return 0;

            Window found = 0;

            for (unsigned int i = 0; i < count && found == 0; ++i)
            {
                // JUCE writes WM_NAME as UTF8_STRING, which XFetchName skips.
                XTextProperty name {};
                if (XGetWMName (display, children[i], &name) != 0 && name.value != nullptr)
                {
                    const auto title = juce::String::fromUTF8 ((const char*) name.value, (int) name.nitems);
                    if (title.startsWith (titleStart) && isViewable (children[i]))
                        found = children[i];
                    XFree (name.value);
                }

                if (found == 0 && depth > 1)
                    found = findShownBelow (children[i], titleStart, depth - 1);
            }

            if (children != nullptr)
                XFree (children);

            return found;
        }

        // The server gives each connection its own range of ids: 2^21 of
        // them on Xvfb's default of 256 clients.
        static unsigned long clientOf (Window window)  { return (unsigned long) window >> 21; }

        bool hasShownWindowOfOtherClient (Window parent, unsigned long client)
        {
            Window root = 0, parentOfParent = 0;
            Window* children = nullptr;
            unsigned int count = 0;

            if (XQueryTree (display, parent, &root, &parentOfParent, &children, &count) == 0)
                return false;

            bool found = false;
            for (unsigned int i = 0; i < count && ! found; ++i)
                found = (clientOf (children[i]) != client && isViewable (children[i]))
                     || hasShownWindowOfOtherClient (children[i], client);

            if (children != nullptr)
                XFree (children);

            return found;
        }

        bool isViewable (Window window)
        {
            XWindowAttributes attributes {};
            return XGetWindowAttributes (display, window, &attributes) != 0 && attributes.map_state == IsViewable;
        }

        void askWindowManager (Window window, const char* message)
        {
            XEvent event {};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = XInternAtom (display, message, False);
            event.xclient.format = 32;
            event.xclient.data.l[0] = 2;   // from a pager or taskbar: honoured at once
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent (display, DefaultRootWindow (display), False,
                        SubstructureRedirectMask | SubstructureNotifyMask, &event);
            XSync (display, False);
        }

        Display* display;
    };

    constexpr auto chartTitle = "Frequency Chart";
    constexpr auto hostTitle = "Vantrel in the host";

    // The host's window for the plug-in's editor.
    class HostWindow final : public juce::DocumentWindow
    {
    public:
        explicit HostWindow (juce::AudioProcessorEditor* editor)
            : juce::DocumentWindow (hostTitle, juce::Colours::black, juce::DocumentWindow::closeButton)
        {
            setUsingNativeTitleBar (true);
            setContentOwned (editor, true);
            setTopLeftPosition (40, 40);
            setVisible (true);
        }

        void closeButtonPressed() override {}

        // At least the editor's smallest size.
        bool hasEditorSize() const
        {
            return getContentComponent()->getWidth() >= 585 && getContentComponent()->getHeight() >= 560;
        }

        // The chart and fact buttons, in screen pixels, as the editor lays them out.
        juce::Point<int> chartButton() const  { return at (0.5f, 0.81f); }
        juce::Point<int> factButton() const   { return at (0.37f, 0.888f); }

    private:
        juce::Point<int> at (float x, float y) const
        {
            return getContentComponent()->getScreenBounds().getRelativePoint (x, y);
        }
    };


    class HostedWindows : public ::testing::TestWithParam<Format>
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (desktop.isOpen()) << "no X display";
            ASSERT_TRUE (waitFor ([this] { return desktop.windowManagerIsRunning(); }, 10000)) << "no window manager";

            plugin = loader.load (48000.0, 512);
            ASSERT_NE (plugin, nullptr) << GetParam().fileOrIdentifier;
            openEditor();
        }

        void TearDown() override
        {
            window.reset();
            plugin.reset();
            pump (50);
        }

        void openEditor()
        {
            auto* editor = plugin->createEditorIfNeeded();
            ASSERT_NE (editor, nullptr);
            window = std::make_unique<HostWindow> (editor);
            ASSERT_TRUE (waitFor ([this] { return desktop.showsPluginWindowIn (hostTitle); }, 10000));

            // JUCE's LV2 hosting now and then keeps its first guess at the
            // size (128 x 128) on a busy machine: then the host sizes the
            // window to the plug-in's, as a user would drag it.
            if (! waitFor ([this] { return window->hasEditorSize(); }, 3000))
                window->getContentComponent()->setSize (751, 720);

            ASSERT_TRUE (waitFor ([this] { return window->hasEditorSize(); }, 10000));
            pump (100);
        }

        // Clicks the chart button; the chart window, once shown.
        Window openChart()
        {
            desktop.click (window->chartButton());
            Window chart = 0;
            waitFor ([&] { return (chart = desktop.findShown (chartTitle)) != 0; }, 10000);
            return chart;
        }

        Desktop desktop;
        builtplugins::Loader loader { GetParam() };
        std::unique_ptr<juce::AudioPluginInstance> plugin;
        std::unique_ptr<HostWindow> window;
    };
}

TEST_P (HostedWindows, ClosingTheChartWindowLeavesTheHostRunning)
{
    const auto trials = trialsOf ("VANTREL_CHART_TRIALS", 40);

    for (int trial = 0; trial < trials; ++trial)
    {
        const auto chart = openChart();
        ASSERT_NE (chart, 0u) << "trial " << trial << ": the chart window did not open";

        // Focus on the closing window makes JUCE check focus as it goes.
        desktop.activate (chart);
        waitFor ([&] { return desktop.hasFocus (chart); }, 1000);

        desktop.close (chart);
        ASSERT_TRUE (waitFor ([&] { return ! desktop.isShown (chart); })) << "trial " << trial;
        pump (20);
    }
}

TEST_P (HostedWindows, ClosingAndReopeningThePluginWindowLeavesTheHostRunning)
{
    const auto trials = trialsOf ("VANTREL_REOPEN_TRIALS", 12);

    for (int trial = 0; trial < trials; ++trial)
    {
        // Every other time with the chart window open and focused, and in
        // between with a fact card open over the editor.
        if (trial % 2 == 0)
        {
            const auto chart = openChart();
            ASSERT_NE (chart, 0u) << "trial " << trial << ": the chart window did not open";
            desktop.activate (chart);
            waitFor ([&] { return desktop.hasFocus (chart); }, 1000);
        }
        else
        {
            desktop.click (window->factButton());
            pump (200);
        }

        window.reset();
        ASSERT_TRUE (waitFor ([this] { return desktop.findShown (chartTitle) == 0; })) << "trial " << trial;
        pump (50);
        openEditor();
    }
}

INSTANTIATE_TEST_SUITE_P (BuiltPlugIns, HostedWindows, ::testing::ValuesIn (builtplugins::formats),
                          [] (const auto& info) { return std::string (info.param.name); });
