// Why this exists: JUCE 7.0.5 reads X events only when the X connection
// becomes readable, yet some of its own calls read the connection on the side
// (the pointer queries of Desktop's fake mouse moves and of our footer
// highlight, the wait for XShm blits in processPendingPaintsForWindow, the
// XSync after a window is destroyed). Every other event they read stays in
// Xlib's queue, and nothing wakes the loop for it: an area that a window of
// ours uncovered, or a click, waited there for the next input event.
#include "JuceLinuxInternals.h"

#include "QueuedXEventHandOver.h"

void vantrel::handOverQueuedXEvents()
{
   #if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    if (display == nullptr)
        return;

    auto* x11 = juce::X11Symbols::getInstance();
    int connection = -1;
    {
        // QueuedAlready counts what Xlib holds and reads nothing.
        juce::XWindowSystemUtilities::ScopedXLock xLock;

        if (x11->xEventsQueued (display, QueuedAlready) <= 0)
            return;

        connection = x11->xConnectionNumber (display);
    }

    // JUCE's own X event callback, as a VST3 host runs it when it finds the
    // descriptor ready.
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (connection);
   #endif
}
