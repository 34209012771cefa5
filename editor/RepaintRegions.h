#pragma once

#include "WindowSurface.h"

namespace vantrel
{
    // Where the editor's own surface changed from one state to the next: the
    // regions a timer tick or a finder run asks to repaint. Where nothing
    // changed it asks for nothing. Children repaint themselves (a new
    // spectrum frame, say, repaints just the curves). Message thread only.
    juce::RectangleList<int> regionsToRepaint (const WindowSurface& before, const WindowSurface& after);
}
