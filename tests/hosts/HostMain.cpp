// The host's side of the process: before any plug-in loads, one X error
// handler for the whole process that ends it on any error, as GDK's does in
// most Linux hosts. Its only exception is the test's own connection while the
// test looks windows up, as a GDK host traps the errors it expects.
#include "HostXErrors.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <unistd.h>

namespace
{
    int endOnXError (Display* display, XErrorEvent* event)
    {
        if (display != nullptr && display == hostxerrors::trapped.load())
            return 0;

        char text[128] = {};
        XGetErrorText (display, event->error_code, text, (int) sizeof (text));
        std::fprintf (stderr, "The host received an X Window System error: %s, request %d.%d, resource 0x%lx. "
                              "It ends, as a GDK host does.\n",
                      text, (int) event->request_code, (int) event->minor_code, (unsigned long) event->resourceid);
        std::fflush (stderr);
        _exit (hostxerrors::exitStatus);
    }
}

int main (int argc, char** argv)
{
    XInitThreads();
    XSetErrorHandler (endOnXError);

    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}
