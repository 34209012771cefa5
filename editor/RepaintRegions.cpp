#include "RepaintRegions.h"

namespace vantrel
{
    juce::RectangleList<int> regionsToRepaint (const WindowSurface& before, const WindowSurface& after)
    {
        const juce::Rectangle<int> window (after.scene.width, after.scene.height);
        if (before.scene.width != after.scene.width || before.scene.height != after.scene.height
            || before.scene.uiScale != after.scene.uiScale)
            return window;

        juce::RectangleList<int> regions;
        const auto phaseMoved = before.scene.phase != after.scene.phase;

        // The breathing glow behind the selected key: its rim, less the lit
        // button's middle.
        if (phaseMoved || before.selectedKeyBounds != after.selectedKeyBounds)
            for (const auto* s : { &before, &after })
                if (s->showsGlow())
                    regions.add (keyGlowRim (s->selectedKeyBounds));

        // The pointer entering or leaving a footer tone label: that label.
        for (const auto& area : after.footerAreas)
            if (area.contains (before.pointer) != area.contains (after.pointer))
                regions.add (footerLabelReach (area));

        // A new result, or none: the panel where it was and where it is.
        if (before.panel != after.panel)
            for (const auto* s : { &before, &after })
                if (s->panel.shown)
                    regions.add (resultPanelReach (*s));

        // The night scene, while the image is missing: its moving disc and
        // the stars that twinkled. They reach across the window at every
        // size it can take, and one rectangle round them paints faster than
        // a clip of many small ones.
        if (phaseMoved && after.showsNightScene())
            regions.add (sceneChangesSince (after.scene, before.scene.phase).getBounds());

        regions.clipTo (window);
        return regions;
    }
}
