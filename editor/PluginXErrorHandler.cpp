// Why this exists: see PluginXErrorHandler.h. Measured in Ardour 7.3: closing
// the chart window raced the window manager's teardown of its frame, JUCE's
// focus check asked XQueryTree about a window already gone, and GDK's handler
// ended the host.
#include "JuceLinuxInternals.h"

#include "PluginXErrorHandler.h"

#if JUCE_LINUX || JUCE_BSD

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>

namespace
{
    // Written on the message thread; read by the handler on whichever thread
    // Xlib reports an error.
    std::atomic<::Display*> ownDisplay { nullptr };
    std::atomic<XErrorHandler> previousHandler { nullptr };

    // One bit for each error code and request code already reported.
    std::array<std::atomic<std::uint32_t>, 256 * 256 / 32> reportedKinds {};

    // Message thread only.
    int holders = 0;
    bool installed = false;

    bool isFirstReport (const XErrorEvent& event)
    {
        const auto kind = (unsigned) event.error_code * 256u + (unsigned) event.request_code;
        const auto bit = std::uint32_t { 1 } << (kind % 32u);
        return (reportedKinds[kind / 32u].fetch_or (bit) & bit) == 0;
    }

    int handleXError (::Display* display, XErrorEvent* event)
    {
        if (display == nullptr || display != ownDisplay.load())
        {
            auto* previous = previousHandler.load();
            return previous != nullptr ? previous (display, event) : 0;
        }

        if (event != nullptr && isFirstReport (*event))
        {
            // XGetErrorText reads Xlib's own tables; it sends nothing to the server.
            char name[80] = {};
            juce::X11Symbols::getInstance()->xGetErrorText (display, event->error_code, name, (int) sizeof (name));
            std::fprintf (stderr,
                          "Vantrel: X error %s (%d) from request %d.%d, resource 0x%lx, on the plug-in's own X "
                          "connection; left unhandled so the host keeps running. Reported once per error and request.\n",
                          name, (int) event->error_code, (int) event->request_code, (int) event->minor_code,
                          (unsigned long) event->resourceid);
        }

        return 0;
    }

    void handBack (bool drainFirst)
    {
        auto* x11 = juce::X11Symbols::getInstance();

        if (auto* display = ownDisplay.load(); display != nullptr && drainFirst)
        {
            // The errors of our last requests arrive while ours still takes them.
            juce::XWindowSystemUtilities::ScopedXLock xLock;
            x11->xSync (display, False);
        }

        const auto current = x11->xSetErrorHandler (previousHandler.load());

        if (current != handleXError)
            x11->xSetErrorHandler (current);   // replaced since: that one stays

        ownDisplay = nullptr;
        installed = false;
    }

    // A host may delete the editor before or after the window it sits in, so
    // the handler goes back only once no window of ours is left; and at the
    // latest when JUCE shuts down, which comes before a host may unload us.
    class HandBack final : private juce::DeletedAtShutdown,
                           private juce::Timer
    {
    public:
        static HandBack& get()
        {
            if (instance == nullptr)
                instance = new HandBack();

            return *instance;
        }

        ~HandBack() override
        {
            stopTimer();
            instance = nullptr;

            if (installed)
                handBack (juce::MessageManager::existsAndIsCurrentThread());
        }

        void handBackOnceNoWindowIsLeft()
        {
            stopTimer();

            if (! installed || holders > 0)
                return;

            if (juce::ComponentPeer::getNumPeers() == 0)
                handBack (true);
            else
                startTimer (100);
        }

    private:
        HandBack() = default;

        void timerCallback() override { handBackOnceNoWindowIsLeft(); }

        static inline HandBack* instance = nullptr;
    };
}

vantrel::ScopedPluginXErrorHandler::ScopedPluginXErrorHandler()
{
    JUCE_ASSERT_MESSAGE_THREAD
    ++holders;

    // In the standalone app JUCE's own handlers are in place.
    if (installed || juce::JUCEApplicationBase::isStandaloneApp())
        return;

    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    if (display == nullptr)
        return;

    HandBack::get();
    ownDisplay = display;
    previousHandler = juce::X11Symbols::getInstance()->xSetErrorHandler (handleXError);
    installed = true;
}

vantrel::ScopedPluginXErrorHandler::~ScopedPluginXErrorHandler()
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (--holders == 0 && installed)
        HandBack::get().handBackOnceNoWindowIsLeft();
}

#else

vantrel::ScopedPluginXErrorHandler::ScopedPluginXErrorHandler() = default;
vantrel::ScopedPluginXErrorHandler::~ScopedPluginXErrorHandler() = default;

#endif
