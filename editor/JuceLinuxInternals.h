#pragma once

// The one door to JUCE's Linux internals: XWindowSystem, X11Symbols and the
// X headers behind them, LinuxEventLoopInternal and the message queue's
// dispatchNextMessageOnSystemQueue. None of them is JUCE's public API, and the
// code that uses them (QueuedXEventHandOver.cpp, PluginXErrorHandler.cpp, the
// tests' message pump in EditorHarness.h and the window-cost benchmark's
// message loop) was checked against JUCE 7.0.5 only, so any other version
// stops the build until it has been checked again. XWindowSystem and the X
// headers come only where this is included before any JUCE header.
#ifndef JUCE_GUI_BASICS_H_INCLUDED
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
 static_assert (JUCE_MAJOR_VERSION == 7 && JUCE_MINOR_VERSION == 0 && JUCE_BUILDNUMBER == 5,
                "editor/QueuedXEventHandOver.cpp, editor/PluginXErrorHandler.cpp, the message pump in "
                "tests/support/EditorHarness.h and the message loop in bench/WindowCostBench.cpp lean on "
                "JUCE 7.0.5's internals: check them against this JUCE version, then widen this check in "
                "editor/JuceLinuxInternals.h");

 #include <juce_events/native/juce_linux_EventLoopInternal.h>

 namespace juce
 {
     // Defined in juce_linux_Messaging.cpp: dispatches the next message or
     // X event, waiting for one unless told to return.
     bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
 }
#endif
