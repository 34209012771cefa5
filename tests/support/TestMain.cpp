#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#if VANTREL_GUI_TESTS
 #include <X11/Xlib.h>

// JUCE installs its X error handler only for JUCEApplications; without one,
// the first real window under Xvfb ends the process on a harmless BadAtom.
static int ignoreXErrors (Display*, XErrorEvent*) { return 0; }
#endif

int main (int argc, char** argv)
{
   #if VANTREL_GUI_TESTS
    XSetErrorHandler (ignoreXErrors);
   #endif

    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}
