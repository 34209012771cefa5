/*
 * Paints the editor in layers: the background cache's picture first, then the key glow, the footer
 * tone labels and, when there is a result, the result panel, all drawn live on each paint. The
 * panel's frame goes into the cached picture only when a result exists and its halo touches
 * neither the glow nor the labels; otherwise the panel paints the frame itself. Free functions
 * work out the glow, the panel layout, the badge wording and text widths, and both painting and
 * StillChildBuffer use them. StillChildBuffer lets each child except a SpectrumDisplay reuse a
 * copy of its pixels over the last still picture while that picture, its canvas and the child's
 * bounds stay unchanged.
 */
#include "EditorPaint.h"
#include "Palette.h"
#include "MusicTables.h"
#include "SaffraneGold.h"
#include "VantrelAudioProcessorEditor.h"

#include <cmath>
#include <cstring>

namespace vantrel
{
    namespace
    {
        // Rounds half away from zero: 10 × 1.25 = 12.5 gives 13.
        int R (float v) { return (int) std::round (v); }

        const juce::Colour transparentBlack (0x00000000);
    }

    KeyGlow keyGlow (juce::Rectangle<int> buttonBounds, float animationPhase)
    {
        KeyGlow glow;
        // pulse runs from 0 to 1 with the sine of 1.4 × phase, so pad runs from 8 to 15 and the
        // centre alpha from 0.40 to 0.62; at pulse 0.5 the glow reaches 11.5 past the button.
        glow.pulse = 0.5f + 0.5f * std::sin (1.4f * animationPhase);
        glow.pad = 8.0f + 7.0f * glow.pulse;
        glow.area = buttonBounds.toFloat().expanded (glow.pad);
        glow.centre = vantrel::palette::gold.withAlpha (0.4f + 0.22f * glow.pulse);
        return glow;
    }

    juce::Colour footerLabelColour (juce::Rectangle<int> labelArea, juce::Point<int> pointer)
    {
        // Labels under the pointer get alpha 0xd9 (about 85%) and the others 0x4c (about 30%).
        return labelArea.contains (pointer) ? vantrel::palette::lightGold.withAlpha ((juce::uint8) 0xd9) : vantrel::palette::lightGold.withAlpha ((juce::uint8) 0x4c);
    }

    // Lays the texts out left to right from the note's measured width. With s 1, the area at (100,
    // 50) and noteWidth 60, the note box is (112, 60, 64, 38), the frequency starts at 186, the
    // badge at 282 and the cents at 376, all but the note shifted down.
    ResultPanelLayout resultPanelLayout (juce::Rectangle<int> area, float s, int noteWidth)
    {
        ResultPanelLayout l;
        // The halo reaches 22 × s past the panel on every side, so 22 pixels at s 1.
        l.halo = area.toFloat().expanded (22.0f * s);
        l.body = area.toFloat();
        l.border = area.toFloat().reduced (0.5f);
        l.corner = 7.0f * s;
        l.borderThickness = 1.4f * s;
        l.badgeCorner = 3.0f * s;

        const auto tx = area.getX() + R (12.0f * s);
        const auto ty = area.getY() + R (10.0f * s);
        const auto fx = tx + noteWidth + R (14.0f * s);
        const auto bx = fx + R (96.0f * s);

        l.note = { tx, ty, noteWidth + R (4.0f * s), R (38.0f * s) };
        l.freq = { fx, ty + R (8.0f * s), R (90.0f * s), R (24.0f * s) };
        l.badge = { bx, ty + R (8.0f * s), R (88.0f * s), R (22.0f * s) };
        l.cents = { bx + R (88.0f * s) + R (6.0f * s), ty + R (10.0f * s), R (80.0f * s), R (16.0f * s) };
        l.thirdLine = { tx, ty + R (44.0f * s), area.getWidth() - R (24.0f * s), R (14.0f * s) };
        return l;
    }

    ResultStatus resultStatus (bool keySelected, bool airBand, bool inKey,
                               const juce::String& degreeText, const juce::String& keyText)
    {
        ResultStatus st;

        if (! keySelected)
        {
            // Without a key there is nothing to be in or out of: a neutral badge,
            // and the line under the note asks for a key.
            st.badge = airBand ? "AIR BAND" : "NO KEY";
            st.colour = airBand ? vantrel::palette::gold : vantrel::palette::cream;
            st.thirdLine = keyText.isNotEmpty() ? keyText : juce::String ("Select a key for in/out-of-key result");
            return st;
        }

        // Air band wins over in-key, and anything else counts as out of key.
        if (airBand)      { st.badge = "AIR BAND";   st.colour = vantrel::palette::gold; }
        else if (inKey)   { st.badge = "IN KEY";     st.colour = vantrel::palette::green; }
        else              { st.badge = "OUT OF KEY"; st.colour = vantrel::palette::red; }

        st.thirdLine = inKey ? degreeText + " of " + keyText + "   -   safe to boost"
                             : "Out of key in " + keyText + "   -   cut candidate";
        return st;
    }

    int textWidth (const juce::Font& font, const juce::String& text)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, text, 0.0f, 0.0f);
        // Measures the whole line, whitespace included, and rounds up, so a text never gets a box
        // narrower than its glyphs.
        return (int) std::ceil (glyphs.getBoundingBox (0, -1, true).getWidth());
    }
}

namespace
{
    using Editor = VantrelAudioProcessorEditor;

    void paintKeyGlow (juce::Graphics& g, const Editor& e)
    {
        // No glow when no key is selected (-1) or when the index is past the buttons.
        if (e.selectedKey < 0 || e.selectedKey >= e.keyButtons.size())
            return;

        const auto glow = vantrel::keyGlow (e.keyButtons[e.selectedKey]->getBounds(), e.animationPhase);
        // A radial gradient from the centre to the area's top-centre, so it fades out at half the
        // area's height.
        g.setGradientFill (juce::ColourGradient (glow.centre, glow.area.getCentre(),
                                                 vantrel::transparentBlack,
                                                 { glow.area.getCentreX(), glow.area.getY() }, true));
        g.fillRoundedRectangle (glow.area, 10.0f);
    }

    void paintFooter (juce::Graphics& g, const Editor& e)
    {
        g.setFont (juce::Font (juce::jmax (8.0f, 9.5f * e.uiScale)).boldened());

        // When pointerScreenPosition is set, it replaces the desktop's mouse position; either one
        // is turned into the editor's coordinates to pick the highlighted label.
        const auto screen = e.pointerScreenPosition ? e.pointerScreenPosition()
                                                    : juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();
        const auto local = e.getLocalPoint (nullptr, screen);
        const juce::Point<int> pointer (juce::roundToInt (local.x), juce::roundToInt (local.y));

        const auto& rows = vantrel::solfeggioInfo();
        // Draws at most six labels, fewer when solfeggioInfo has fewer rows; label i goes in
        // solfeggioAreas[i].
        for (size_t i = 0; i < 6 && i < rows.size(); ++i)
        {
            const auto area = e.solfeggioAreas[i];
            g.setColour (vantrel::footerLabelColour (area, pointer));
            g.drawText (rows[i].first, area.toFloat(), juce::Justification::centred, false);
        }
    }

    // Halo, body and border: they change only with the panel's place and
    // scale, so over a still background they can come from the cache.
    void paintPanelFrame (juce::Graphics& g, juce::Rectangle<int> area, float s)
    {
        // The frame ignores the texts, so a note width of 0 is enough here.
        const auto layout = vantrel::resultPanelLayout (area, s, 0);

        {
            // The halo is transparent beyond its radius; filling only the
            // square around that circle leaves every pixel as it was.
            const auto radius = layout.halo.getHeight() / 2.0f;
            const auto reach = juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (layout.halo.getCentre())
                                   .getSmallestIntegerContainer().expanded (2);
            juce::Graphics::ScopedSaveState saved (g);
            g.setGradientFill (juce::ColourGradient (vantrel::palette::gold.withAlpha ((juce::uint8) 0x2e), layout.halo.getCentre(),
                                                     vantrel::transparentBlack,
                                                     { layout.halo.getCentreX(), layout.halo.getY() }, true));
            // reduceClipRegion returns false when the square misses the clip, and then nothing is
            // filled.
            if (g.reduceClipRegion (reach))
                g.fillRect (layout.halo);
        }

        // The body fades from top to bottom between two fixed translucent colours.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xc6161334), (float) area.getX(), (float) area.getY(),
                                                 juce::Colour (0xda070611), (float) area.getX(), (float) area.getBottom(), false));
        g.fillRoundedRectangle (layout.body, layout.corner);

        g.setGradientFill (vantrel::saffraneGold (layout.body, 0.7f));
        g.drawRoundedRectangle (layout.border, layout.corner, layout.borderThickness);
    }

    // Whether the panel's frame touches none of the pixels the glow or the
    // footer labels draw, so that drawing it first changes nothing.
    bool panelFrameStandsApart (const Editor& e)
    {
        // A margin of 16 around the glowing button (whose pad is at most 15) and 2 around the
        // labels covers their drawn pixels; the halo box is grown by 1 for rounding.
        const auto halo = vantrel::resultPanelLayout (e.analysisArea, e.uiScale, 0).halo.getSmallestIntegerContainer().expanded (1);
        if (e.selectedKey >= 0 && e.selectedKey < e.keyButtons.size()
            && e.keyButtons[e.selectedKey]->getBounds().expanded (16).intersects (halo))
            return false;
        for (const auto& area : e.solfeggioAreas)
            if (area.expanded (2).intersects (halo))
                return false;
        return true;
    }

    void paintResultPanel (juce::Graphics& g, const Editor& e, bool frameDrawn)
    {
        const auto s = e.uiScale;
        const auto area = e.analysisArea;
        const auto noteFont = e.scaledFont (36.0f);
        // The real note width places the frequency, the badge and the cents after the note.
        const auto layout = vantrel::resultPanelLayout (area, s, vantrel::textWidth (noteFont, e.resultNoteText));

        // Skipped when the background cache has already drawn the frame beneath the glow and the
        // labels.
        if (! frameDrawn)
            paintPanelFrame (g, area, s);

        const auto status = vantrel::resultStatus (e.selectedKey >= 0, e.resultAirBand, e.resultInKey,
                                                   e.resultDegreeText, e.resultKeyText);

        g.setFont (noteFont);
        g.setColour (status.colour);
        g.drawText (e.resultNoteText, layout.note.toFloat(), juce::Justification::left, true);

        g.setFont (e.scaledFont (18.0f));
        g.drawText (e.resultFreqText, layout.freq.toFloat(), juce::Justification::left, true);

        g.setColour (status.colour.withAlpha ((juce::uint8) 0x1f));
        g.fillRoundedRectangle (layout.badge.toFloat(), layout.badgeCorner);
        g.setColour (status.colour.withAlpha ((juce::uint8) 0x80));
        g.drawRoundedRectangle (layout.badge.toFloat(), layout.badgeCorner, 1.0f);

        g.setFont (e.scaledFont (9.5f));
        g.setColour (status.colour);
        g.drawText (status.badge, layout.badge.toFloat(), juce::Justification::centred, true);

        g.setFont (e.scaledFont (10.5f));
        g.setColour (vantrel::palette::grey);
        // An empty cents text leaves its box blank; the third line is always drawn.
        if (e.resultCentsText.isNotEmpty())
            g.drawText (e.resultCentsText, layout.cents.toFloat(), juce::Justification::left, true);
        g.drawText (status.thirdLine, layout.thirdLine.toFloat(), juce::Justification::left, true);
    }
}

void VantrelAudioProcessorEditor::paint (juce::Graphics& g)
{
    vantrel::SceneInputs scene;
    scene.width = getWidth();
    scene.height = getHeight();
    scene.uiScale = uiScale;
    scene.phase = animationPhase;
    scene.logo = logoImage;
    scene.donateBounds = donateButton.getBounds();

    // The overlay carries the panel's place and scale, with a painter for its frame.
    vantrel::BackgroundCache::StillOverlay panelFrame { analysisArea, uiScale,
                                                        [this] (juce::Graphics& cg) { paintPanelFrame (cg, analysisArea, uiScale); } };
    // Baking the frame moves it under the glow and the footer labels, which leaves the pixels
    // unchanged only when they do not overlap.
    const auto bakePanel = hasResult && panelFrameStandsApart (*this);
    // The return value says whether the frame was drawn, so paintResultPanel does not draw it a
    // second time.
    const auto frameDrawn = backgroundCache.draw (g, scene, backgroundImage, bakePanel ? &panelFrame : nullptr);

    // The glow, the labels and the panel come after the background, so they lie on top of it.
    paintKeyGlow (g, *this);
    paintFooter (g, *this);
    if (hasResult)
        paintResultPanel (g, *this, frameDrawn);
}

namespace
{
    // A child's finished pixels only depend on the child and on the still
    // background under it, so a copy of them is exact: the background comes
    // from the editor's cache, and the child is drawn over it with the same
    // clip box (its own bounds) it gets when drawn into the window.
    class StillChildBuffer final : public juce::CachedComponentImage
    {
    public:
        StillChildBuffer (Editor& e, juce::Component& c) : editor (e), owner (c) {}

        void paint (juce::Graphics& g) override
        {
            const auto* picture = editor.backgroundCache.lastStillPicture();
            const auto bounds = owner.getBounds();

            // Falls back to plain painting and drops the copy in any of these cases: there is no
            // still picture, the context scales pixels, the child is transformed or translucent,
            // the child lies partly outside the picture, live drawing lies under it, or it
            // overlaps the part the cache marks as changing.
            if (picture == nullptr || g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f
                || owner.isTransformed() || owner.getAlpha() < 1.0f
                || ! picture->getBounds().contains (bounds) || ! standsApart (bounds)
                || editor.backgroundCache.lastStillChanging().intersectsRectangle (bounds))
            {
                valid = false;
                owner.paintEntireComponent (g, false);
                return;
            }

            auto& cache = editor.backgroundCache;
            // The canvas comes from the cache, sized to the picture; each child writes only inside
            // its own bounds.
            auto& canvas = cache.childCanvas (picture->getWidth(), picture->getHeight());
            const auto number = cache.lastStillNumber();
            // Rebuilds after any invalidation, or when the picture number, the canvas number or
            // the child's bounds differ from the last build; otherwise the kept pixels are reused.
            if (! valid || builtFrom != number || builtCanvas != cache.childCanvasNumber() || builtBounds != bounds)
            {
                {
                    // Copies the background under the child into the same place on the canvas, row
                    // by row, with width × pixel stride bytes per row.
                    const juce::Image::BitmapData from (*picture, bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
                    juce::Image::BitmapData to (canvas, bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(),
                                                juce::Image::BitmapData::writeOnly);
                    for (int y = 0; y < bounds.getHeight(); ++y)
                        std::memcpy (to.getLinePointer (y), from.getLinePointer (y), (size_t) (bounds.getWidth() * to.pixelStride));
                }
                {
                    // A clipped image draws into the canvas at the child's
                    // own place, clipped to it, as the window would.
                    juce::Graphics ig (canvas.getClippedImage (bounds));
                    owner.paintEntireComponent (ig, false);
                }
                valid = true;
                builtFrom = number;
                builtCanvas = cache.childCanvasNumber();
                builtBounds = bounds;
            }
            // g is in the child's coordinates, so the child's box on the canvas is drawn at the
            // origin.
            g.drawImage (canvas, 0, 0, bounds.getWidth(), bounds.getHeight(),
                         bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
        }

        // Any repaint request, whatever its area, marks the whole copy stale.
        bool invalidateAll() override                             { valid = false; return true; }
        bool invalidate (const juce::Rectangle<int>&) override    { valid = false; return true; }
        void releaseResources() override                          { valid = false; }

    private:
        // Nothing but the still background may lie under the child: not the
        // key glow, the footer labels or the panel's texts (nor its frame when
        // that is drawn apart), and no sibling drawn before it.
        bool standsApart (juce::Rectangle<int> bounds) const
        {
            const auto& e = editor;
            // The margin of 17 around the glowing button covers its largest pad of 15; the footer
            // labels get 4 and the panel's texts get 3.
            if (e.selectedKey >= 0 && e.selectedKey < e.keyButtons.size()
                && e.keyButtons[e.selectedKey]->getBounds().expanded (17).intersects (bounds))
                return false;

            for (const auto& area : e.solfeggioAreas)
                if (area.expanded (4).intersects (bounds))
                    return false;

            if (e.hasResult)
            {
                const auto layout = vantrel::resultPanelLayout (e.analysisArea, e.uiScale,
                                                                vantrel::textWidth (e.scaledFont (36.0f), e.resultNoteText));
                // The text boxes are joined into one bounding box, measured with the same note
                // width that painting uses.
                juce::RectangleList<int> texts (layout.note);
                for (auto r : { layout.freq, layout.badge, layout.cents, layout.thirdLine })
                    texts.add (r);
                if (texts.getBounds().expanded (3).intersects (bounds))
                    return false;
                // The halo matters only when the last still picture was built without the panel
                // overlay; otherwise it is already in the copied background.
                if (! e.backgroundCache.lastStillHasOverlay()
                    && layout.halo.getSmallestIntegerContainer().expanded (1).intersects (bounds))
                    return false;
            }

            // Siblings earlier in the child list paint before this child and would be missing from
            // the copy; later ones paint over it and do not matter.
            for (auto* sibling : e.getChildren())
            {
                if (sibling == &owner)
                    break;
                if (sibling->isVisible() && sibling->getBounds().intersects (bounds))
                    return false;
            }
            return true;
        }

        Editor& editor;
        juce::Component& owner;
        juce::Rectangle<int> builtBounds;
        juce::uint32 builtFrom = 0, builtCanvas = 0;
        bool valid = false;
    };
}

// The component takes ownership of each buffer; SpectrumDisplay children are left without one.
void vantrel::bufferStillChildren (VantrelAudioProcessorEditor& editor)
{
    for (auto* child : editor.getChildren())
        if (dynamic_cast<SpectrumDisplay*> (child) == nullptr)
            child->setCachedComponentImage (new StillChildBuffer (editor, *child));
}
