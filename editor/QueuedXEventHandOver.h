#pragma once

// Message thread only. Hands the X events that Xlib has already taken off the
// connection to JUCE's own X event handler; does nothing where there is no
// X display (and off Linux). The handlers it runs may open a modal loop or
// delete the caller, so a caller touches nothing of its own after it.
namespace vantrel
{
    void handOverQueuedXEvents();
}
