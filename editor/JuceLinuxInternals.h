#pragma once

// The one door to JUCE's Linux internals: XWindowSystem, X11Symbols and the
// X headers behind them, and LinuxEventLoopInternal. None of them is JUCE's
// public API, and the code that uses them (QueuedXEventHandOver.cpp,
// PluginXErrorHandler.cpp and the tests' message pump in EditorHarness.h)
// was checked against JUCE 7.0.5 only, so any other version stops the build
// until it has been checked again. XWindowSystem and the X headers come only
// where this is included before any JUCE header.
#ifndef JUCE_GUI_BASICS_H_INCLUDED
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
 static_assert (JUCE_MAJOR_VERSION == 7 && JUCE_MINOR_VERSION == 0 && JUCE_BUILDNUMBER == 5,
                "editor/QueuedXEventHandOver.cpp, editor/PluginXErrorHandler.cpp and the message pump in "
                "tests/support/EditorHarness.h lean on JUCE 7.0.5's internal XWindowSystem, X11Symbols and "
                "LinuxEventLoopInternal: check them against this JUCE version, then widen this check in "
                "editor/JuceLinuxInternals.h");

 #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif
