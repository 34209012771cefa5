/*
 * Paints everything drawn over the cached background: a pulsing glow around the selected key
 * button, the six footer labels, and the result panel, in that order. Each painter first cuts the
 * clip to a "reach" rectangle, so pixels outside what it draws are never touched. The reach, glow,
 * rim and layout functions are public and pure, computed from the same WindowSurface values paint
 * reads. The panel's layout depends on the note text's measured width, which the surface carries
 * as noteWidth.
 */
#include "WindowSurface.h"

#include "MusicTables.h"
#include "Palette.h"
#include "SaffraneGold.h"
#include "ScaledFont.h"
#include "VTLLookAndFeel.h"

#include <cmath>

namespace vantrel
{
    namespace
    {
        // Rounds half away from zero, so a scaled offset such as 12 * 1.25 = 15.0 or 10 * 0.75 =
        // 7.5 gives 15 and 8.
        int R (float v) { return (int) std::round (v); }

        // The glow's pad breathes from its least to least plus swing pixels.
        constexpr float glowPadLeast = 8.0f;
        constexpr float glowPadSwing = 7.0f;
        // Its widest pad, and a pixel for the blurred edge.
        constexpr int glowReach = (int) (glowPadLeast + glowPadSwing) + 1;

        // Fades out from the area's centre to its top edge's middle.
        juce::ColourGradient radialToTransparent (juce::Colour centre, juce::Rectangle<float> area)
        {
            // The radius is the distance from the centre to the top edge's middle, half the area's
            // height; on a wide area the left and right ends lie beyond it and stay transparent.
            return { centre, area.getCentre(), juce::Colours::transparentBlack, { area.getCentreX(), area.getY() }, true };
        }

        void paintKeyGlow (juce::Graphics& g, const WindowSurface& s)
        {
            // The renderer sizes a shape's coverage by the clip's bounds: keep
            // them to the glow's own.
            const auto bounds = s.selectedKeyBounds;
            juce::Graphics::ScopedSaveState saved (g);
            // An empty clip means no glow pixel is visible, so nothing is filled.
            if (! g.reduceClipRegion (keyGlowReach (bounds)))
                return;

            // At phase 0, sin(0) = 0 gives pulse 0.5, pad 8 + 3.5 = 11.5 and centre alpha 0.51.
            const auto glow = keyGlow (bounds, s.scene.phase);
            g.setGradientFill (radialToTransparent (glow.centre, glow.area));
            g.fillRoundedRectangle (glow.area, 10.0f);
        }

        void paintFooter (juce::Graphics& g, const WindowSurface& s)
        {
            // The bold height never falls below 8: at uiScale 0.7, 9.5 * 0.7 = 6.65 is raised to
            // 8.
            g.setFont (juce::Font (juce::jmax (8.0f, 9.5f * s.scene.uiScale)).boldened());

            const auto& rows = solfeggioInfo();
            for (size_t i = 0; i < s.footerAreas.size(); ++i)
            {
                const auto area = s.footerAreas[i];
                juce::Graphics::ScopedSaveState saved (g);
                // A label lying wholly outside the current clip is skipped.
                if (! g.reduceClipRegion (footerLabelReach (area)))
                    continue;
                g.setColour (footerLabelColour (area, s.pointer));
                g.drawText (rows[i].first, area.toFloat(), juce::Justification::centred, false);
            }
        }

        void paintResultPanel (juce::Graphics& g, const WindowSurface& s)
        {
            const auto& panel = s.panel;
            const auto area = s.analysisArea;
            const auto uiScale = s.scene.uiScale;
            // The same call resultPanelReach makes, so the clip it set covers every box used here.
            const auto layout = resultPanelLayout (area, uiScale, panel.noteWidth);

            {
                // The halo is transparent beyond its radius; filling only the
                // square around that circle leaves every other pixel as it was.
                const auto radius = layout.halo.getHeight() / 2.0f;
                // A square of side equal to the halo's height, centred on it, whole pixels and two
                // more on each side.
                const auto reach = juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (layout.halo.getCentre())
                                       .getSmallestIntegerContainer().expanded (2);
                juce::Graphics::ScopedSaveState saved (g);
                g.setGradientFill (radialToTransparent (palette::gold.withAlpha ((juce::uint8) 0x2e), layout.halo));
                // Filling the whole halo rectangle unclipped would lay transparent black over
                // everything outside its circle.
                if (g.reduceClipRegion (reach))
                    g.fillRect (layout.halo);
            }

            g.setGradientFill (juce::ColourGradient (palette::window::panelTop, (float) area.getX(), (float) area.getY(),
                                                     palette::window::panelBottom, (float) area.getX(), (float) area.getBottom(), false));
            g.fillRoundedRectangle (layout.body, layout.corner);

            g.setGradientFill (saffraneGold (layout.body, 0.7f));
            g.drawRoundedRectangle (layout.border, layout.corner, layout.borderThickness);

            // One status decides the colour of note, frequency and badge text, and the badge's
            // tinted fill and outline.
            const auto status = resultStatus (panel.keySelected, panel.airBand, panel.inKey, panel.degree, panel.key);

            g.setFont (scaledFont (noteFontHeight, uiScale));
            g.setColour (status.colour);
            g.drawText (panel.note, layout.note.toFloat(), juce::Justification::left, true);

            g.setFont (scaledFont (18.0f, uiScale));
            g.drawText (panel.freq, layout.freq.toFloat(), juce::Justification::left, true);

            g.setColour (status.colour.withAlpha ((juce::uint8) 0x1f));
            g.fillRoundedRectangle (layout.badge.toFloat(), layout.badgeCorner);
            g.setColour (status.colour.withAlpha ((juce::uint8) 0x80));
            g.drawRoundedRectangle (layout.badge.toFloat(), layout.badgeCorner, 1.0f);

            g.setFont (scaledFont (9.5f, uiScale));
            g.setColour (status.colour);
            g.drawText (status.badge, layout.badge.toFloat(), juce::Justification::centred, true);

            g.setFont (scaledFont (10.5f, uiScale));
            g.setColour (palette::grey);
            // The cents line is drawn only when the finder produced one; the third line is always
            // drawn, empty or not.
            if (panel.cents.isNotEmpty())
                g.drawText (panel.cents, layout.cents.toFloat(), juce::Justification::left, true);
            g.drawText (status.thirdLine, layout.thirdLine.toFloat(), juce::Justification::left, true);
        }
    }

    bool ResultPanelContent::operator== (const ResultPanelContent& o) const
    {
        // noteWidth is compared too, since a resize that changes it moves every box after the
        // note.
        return shown == o.shown && keySelected == o.keySelected && inKey == o.inKey && airBand == o.airBand
            && note == o.note && freq == o.freq && degree == o.degree && key == o.key && cents == o.cents
            && noteWidth == o.noteWidth;
    }

    void paintOverBackground (juce::Graphics& g, const WindowSurface& s)
    {
        // Glow first, so the footer and panel are painted over any of its pixels they share.
        if (s.showsGlow())
            paintKeyGlow (g, s);

        paintFooter (g, s);

        if (s.panel.shown)
        {
            juce::Graphics::ScopedSaveState saved (g);
            if (g.reduceClipRegion (resultPanelReach (s)))
                paintResultPanel (g, s);
        }
    }

    KeyGlow keyGlow (juce::Rectangle<int> buttonBounds, float animationPhase)
    {
        KeyGlow glow;
        // pulse runs from 0 to 1; the pad swings between 8 and 15 pixels and the centre's alpha
        // between 0.4 and 0.62.
        glow.pulse = 0.5f + 0.5f * std::sin (1.4f * animationPhase);
        glow.pad = glowPadLeast + glowPadSwing * glow.pulse;
        glow.area = buttonBounds.toFloat().expanded (glow.pad);
        glow.centre = palette::gold.withAlpha (0.4f + 0.22f * glow.pulse);
        return glow;
    }

    juce::Rectangle<int> keyGlowReach (juce::Rectangle<int> buttonBounds)
    {
        return buttonBounds.expanded (glowReach);
    }

    juce::RectangleList<int> keyGlowRim (juce::Rectangle<int> buttonBounds)
    {
        // The lit plate is opaque inside its rounded corners and its rim.
        const auto corner = (int) std::ceil (VTLLookAndFeel::plateCornerRadius ((float) buttonBounds.getHeight() - 1.0f));
        juce::RectangleList<int> rim (keyGlowReach (buttonBounds));
        // What remains is the glow's ring plus the button's outer corner-and-rim band, the only
        // part of the glow not covered by the opaque plate.
        rim.subtract (buttonBounds.reduced (corner + 1));
        return rim;
    }

    juce::Colour footerLabelColour (juce::Rectangle<int> labelArea, juce::Point<int> pointer)
    {
        // The label brightens only while the pointer is inside its own area, not inside the
        // expanded reach.
        return palette::lightGold.withAlpha ((juce::uint8) (labelArea.contains (pointer) ? 0xd9 : 0x4c));
    }

    juce::Rectangle<int> footerLabelReach (juce::Rectangle<int> labelArea)
    {
        return labelArea.expanded (3);
    }

    ResultPanelLayout resultPanelLayout (juce::Rectangle<int> area, float s, int noteWidth)
    {
        ResultPanelLayout l;
        // The halo spreads 22 scaled pixels beyond the panel; at uiScale 1 and a 660-wide area it
        // is 704 wide.
        l.halo = area.toFloat().expanded (22.0f * s);
        l.body = area.toFloat();
        l.border = area.toFloat().reduced (0.5f);
        l.corner = 7.0f * s;
        l.borderThickness = 1.4f * s;
        l.badgeCorner = 3.0f * s;

        // At uiScale 1, area x = 45 and a note 60 wide: tx = 57, fx = 57 + 60 + 14 = 131, bx = 131
        // + 96 = 227.
        const auto tx = area.getX() + R (12.0f * s);
        const auto ty = area.getY() + R (10.0f * s);
        const auto fx = tx + noteWidth + R (14.0f * s);
        const auto bx = fx + R (96.0f * s);

        l.note = { tx, ty, noteWidth + R (4.0f * s), R (38.0f * s) };
        l.freq = { fx, ty + R (8.0f * s), R (90.0f * s), R (24.0f * s) };
        l.badge = { bx, ty + R (8.0f * s), R (88.0f * s), R (22.0f * s) };
        // The cents box starts 6 scaled pixels after the badge's right edge.
        l.cents = { bx + R (88.0f * s) + R (6.0f * s), ty + R (10.0f * s), R (80.0f * s), R (16.0f * s) };
        l.thirdLine = { tx, ty + R (44.0f * s), area.getWidth() - R (24.0f * s), R (14.0f * s) };
        return l;
    }

    juce::Rectangle<int> resultPanelReach (const WindowSurface& s)
    {
        const auto layout = resultPanelLayout (s.analysisArea, s.scene.uiScale, s.panel.noteWidth);
        // Glyphs and blurred edges reach a little past their boxes.
        auto reach = layout.halo.getSmallestIntegerContainer().expanded (1);
        for (auto box : { layout.note, layout.freq, layout.badge, layout.cents, layout.thirdLine })
            reach = reach.getUnion (box.expanded (3));
        return reach;
    }

    ResultStatus resultStatus (bool keySelected, bool airBand, bool inKey,
                               const juce::String& degreeText, const juce::String& keyText)
    {
        ResultStatus st;

        // An air-band frequency keeps its gold badge with or without a key.
        if (! keySelected)
        {
            // Without a key there is nothing to be in or out of: a neutral badge,
            // and the line under the note is the finder's, which asks for a key.
            st.badge = airBand ? "AIR BAND" : "NO KEY";
            st.colour = airBand ? palette::gold : palette::cream;
            st.thirdLine = keyText;
            return st;
        }

        if (airBand)      { st.badge = "AIR BAND";   st.colour = palette::gold; }
        else if (inKey)   { st.badge = "IN KEY";     st.colour = palette::green; }
        else              { st.badge = "OUT OF KEY"; st.colour = palette::red; }

        // The in-key case relies on the caller's degree text; every other keyed case, the air band
        // included, reads as a cut candidate.
        st.thirdLine = inKey ? degreeText + " of " + keyText + "   -   safe to boost"
                             : "Out of key in " + keyText + "   -   cut candidate";
        return st;
    }

    int textWidth (const juce::Font& font, const juce::String& text)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, text, 0.0f, 0.0f);
        // Measured with trailing whitespace included and rounded up, so a box of this width never
        // clips the last glyph.
        return (int) std::ceil (glyphs.getBoundingBox (0, -1, true).getWidth());
    }
}
