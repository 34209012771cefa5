#include "EditorPaint.h"
#include "MusicTables.h"
#include "Palette.h"
#include "SaffraneGold.h"
#include "VantrelAudioProcessorEditor.h"
#include "VTLLookAndFeel.h"

#include <cmath>

namespace vantrel
{
    namespace
    {
        int R (float v) { return (int) std::round (v); }

    }

    const juce::Colour transparentBlack (0x00000000);

    KeyGlow keyGlow (juce::Rectangle<int> buttonBounds, float animationPhase)
    {
        KeyGlow glow;
        glow.pulse = 0.5f + 0.5f * std::sin (1.4f * animationPhase);
        glow.pad = 8.0f + 7.0f * glow.pulse;
        glow.area = buttonBounds.toFloat().expanded (glow.pad);
        glow.centre = vantrel::palette::gold.withAlpha (0.4f + 0.22f * glow.pulse);
        return glow;
    }

    juce::Rectangle<int> keyGlowReach (juce::Rectangle<int> buttonBounds)
    {
        // Its widest pad, and a pixel for the blurred edge.
        return buttonBounds.expanded (16);
    }

    juce::RectangleList<int> keyGlowRim (juce::Rectangle<int> buttonBounds)
    {
        // The lit plate is opaque inside its rounded corners and its rim.
        const auto corner = (int) std::ceil (VTLLookAndFeel::plateCornerRadius ((float) buttonBounds.getHeight() - 1.0f));
        juce::RectangleList<int> rim (keyGlowReach (buttonBounds));
        rim.subtract (buttonBounds.reduced (corner + 1));
        return rim;
    }

    juce::Colour footerLabelColour (juce::Rectangle<int> labelArea, juce::Point<int> pointer)
    {
        return palette::lightGold.withAlpha ((juce::uint8) (labelArea.contains (pointer) ? 0xd9 : 0x4c));
    }

    juce::Rectangle<int> footerLabelReach (juce::Rectangle<int> labelArea)
    {
        return labelArea.expanded (3);
    }

    ResultPanelLayout resultPanelLayout (juce::Rectangle<int> area, float s, int noteWidth)
    {
        ResultPanelLayout l;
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
        return (int) std::ceil (glyphs.getBoundingBox (0, -1, true).getWidth());
    }
}

namespace
{
    using Editor = VantrelAudioProcessorEditor;

    bool hasGlow (const Editor& e)
    {
        return e.selectedKey >= 0 && e.selectedKey < e.keyButtons.size();
    }

    // Every paint, and every child deciding whether its kept pixels may
    // stand, asks where the panel lies; measuring the note text is the costly
    // part, so the last measurement is kept. Message thread only.
    int noteTextWidth (const Editor& e)
    {
        static float measuredScale = -1.0f;
        static juce::String measuredText;
        static int width = 0;
        if (measuredScale != e.uiScale || measuredText != e.resultNoteText)
        {
            measuredScale = e.uiScale;
            measuredText = e.resultNoteText;
            width = vantrel::textWidth (e.scaledFont (36.0f), e.resultNoteText);
        }
        return width;
    }

    vantrel::ResultPanelLayout panelLayout (const Editor& e)
    {
        return vantrel::resultPanelLayout (e.analysisArea, e.uiScale, noteTextWidth (e));
    }

    void paintKeyGlow (juce::Graphics& g, const Editor& e)
    {
        if (! hasGlow (e))
            return;

        // The renderer sizes a shape's coverage by the clip's bounds: keep
        // them to the glow's own.
        const auto bounds = e.keyButtons[e.selectedKey]->getBounds();
        juce::Graphics::ScopedSaveState saved (g);
        if (! g.reduceClipRegion (vantrel::keyGlowReach (bounds)))
            return;

        const auto glow = vantrel::keyGlow (bounds, e.animationPhase);
        g.setGradientFill (juce::ColourGradient (glow.centre, glow.area.getCentre(),
                                                 vantrel::transparentBlack,
                                                 { glow.area.getCentreX(), glow.area.getY() }, true));
        g.fillRoundedRectangle (glow.area, 10.0f);
    }

    void paintFooter (juce::Graphics& g, const Editor& e)
    {
        g.setFont (juce::Font (juce::jmax (8.0f, 9.5f * e.uiScale)).boldened());

        const auto& rows = vantrel::solfeggioInfo();
        for (size_t i = 0; i < 6 && i < rows.size(); ++i)
        {
            const auto area = e.solfeggioAreas[i];
            juce::Graphics::ScopedSaveState saved (g);
            if (! g.reduceClipRegion (vantrel::footerLabelReach (area)))
                continue;
            g.setColour (vantrel::footerLabelColour (area, e.pointerAtLastTick));
            g.drawText (rows[i].first, area.toFloat(), juce::Justification::centred, false);
        }
    }

    void paintResultPanel (juce::Graphics& g, const Editor& e)
    {
        const auto area = e.analysisArea;
        const auto layout = panelLayout (e);

        {
            // The halo is transparent beyond its radius; filling only the
            // square around that circle leaves every other pixel as it was.
            const auto radius = layout.halo.getHeight() / 2.0f;
            const auto reach = juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (layout.halo.getCentre())
                                   .getSmallestIntegerContainer().expanded (2);
            juce::Graphics::ScopedSaveState saved (g);
            g.setGradientFill (juce::ColourGradient (vantrel::palette::gold.withAlpha ((juce::uint8) 0x2e), layout.halo.getCentre(),
                                                     vantrel::transparentBlack,
                                                     { layout.halo.getCentreX(), layout.halo.getY() }, true));
            if (g.reduceClipRegion (reach))
                g.fillRect (layout.halo);
        }

        g.setGradientFill (juce::ColourGradient (juce::Colour (0xc6161334), (float) area.getX(), (float) area.getY(),
                                                 juce::Colour (0xda070611), (float) area.getX(), (float) area.getBottom(), false));
        g.fillRoundedRectangle (layout.body, layout.corner);

        g.setGradientFill (vantrel::saffraneGold (layout.body, 0.7f));
        g.drawRoundedRectangle (layout.border, layout.corner, layout.borderThickness);

        const auto status = vantrel::resultStatus (e.selectedKey >= 0, e.resultAirBand, e.resultInKey,
                                                   e.resultDegreeText, e.resultKeyText);

        g.setFont (e.scaledFont (36.0f));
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
        if (e.resultCentsText.isNotEmpty())
            g.drawText (e.resultCentsText, layout.cents.toFloat(), juce::Justification::left, true);
        g.drawText (status.thirdLine, layout.thirdLine.toFloat(), juce::Justification::left, true);
    }
}

juce::Rectangle<int> vantrel::resultPanelReach (const VantrelAudioProcessorEditor& e)
{
    const auto layout = panelLayout (e);
    // Glyphs and blurred edges reach a little past their boxes.
    auto reach = layout.halo.getSmallestIntegerContainer().expanded (1);
    for (auto box : { layout.note, layout.freq, layout.badge, layout.cents, layout.thirdLine })
        reach = reach.getUnion (box.expanded (3));
    return reach;
}

juce::RectangleList<int> vantrel::drawnOverBackground (const VantrelAudioProcessorEditor& e)
{
    juce::RectangleList<int> drawn;
    if (hasGlow (e))
        drawn.add (keyGlowReach (e.keyButtons[e.selectedKey]->getBounds()));
    for (const auto& area : e.solfeggioAreas)
        drawn.add (footerLabelReach (area));
    if (e.hasResult)
        drawn.add (resultPanelReach (e));
    return drawn;
}

void VantrelAudioProcessorEditor::paint (juce::Graphics& g)
{
    backgroundCache.draw (g, sceneInputs(), backgroundImage);
    paintKeyGlow (g, *this);
    paintFooter (g, *this);

    if (hasResult)
    {
        juce::Graphics::ScopedSaveState saved (g);
        if (g.reduceClipRegion (vantrel::resultPanelReach (*this)))
            paintResultPanel (g, *this);
    }
}
