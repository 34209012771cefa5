#include "ChartContent.h"

#include "Keys.h"
#include "MusicTables.h"
#include "Palette.h"

#include <cmath>
#include <vector>

namespace
{
    constexpr int headerHeight = 24;
    constexpr int columnBandHeight = 36;
    constexpr int rowHeight = 22;
    constexpr int boostRows = 7;
    constexpr int cutRows = 5;

    // Glyphs and anti-aliased edges may spill a little past their boxes, so
    // anything this close to the clip still gets drawn.
    constexpr int cullMargin = 4;

    const juce::Colour background { vantrel::palette::darkPanel };
    const juce::Colour lineColour { vantrel::palette::outline };
    const juce::Colour rowLineColour { vantrel::palette::chart::rowLine };
    const juce::Colour greyText { vantrel::palette::grey };

    juce::String symbolPrefix (juce::juce_wchar symbol)
    {
        return juce::String::charToString (symbol) + " ";
    }

    juce::Colour bandNameColour (int octave)
    {
        if (octave <= 9)  return vantrel::palette::chart::bandName;
        if (octave == 10) return vantrel::palette::chart::bandName10;
        return vantrel::palette::chart::bandNameHigh;
    }

    void text (juce::Graphics& g, const juce::String& s, const juce::Font& font, juce::Colour colour,
               float x, float y, float w, float h, juce::Justification just)
    {
        g.setFont (font);
        g.setColour (colour);
        g.drawText (s, juce::Rectangle<float> (x, y, w, h), just, true);
    }

    void line (juce::Graphics& g, int y, juce::Colour colour)
    {
        g.setColour (colour);
        g.drawHorizontalLine (y, 0.0f, (float) ChartContent::chartWidth);
    }

    bool outsideClip (const juce::Rectangle<int>& clip, int y, int height)
    {
        return y + height + cullMargin <= clip.getY() || y - cullMargin >= clip.getBottom();
    }
}

ChartContent::Row ChartContent::rowFor (int key, bool cut, int row)
{
    using namespace vantrel;
    Row r;

    if (! cut)
    {
        r.pitchClass = (key + MAJOR_OFFSETS[row]) % 12;
        r.degree = DEG_LABEL[row];
        r.label = KEY_SCALES[key][row];
        r.labelColour = vantrel::palette::green;
        r.cellColour = vantrel::palette::chart::boostCell;
        r.fill = vantrel::palette::green.withAlpha ((juce::uint8) 0x08);

        switch (row)
        {
            case 0:
                r.label = symbolPrefix (0x2605) + r.label;
                r.labelColour = vantrel::palette::lightGold;
                r.cellColour = vantrel::palette::chart::rootCell;
                r.fill = vantrel::palette::gold.withAlpha ((juce::uint8) 0x14);
                break;
            case 2: r.label = symbolPrefix (0x25b2) + r.label; r.fill = vantrel::palette::green.withAlpha ((juce::uint8) 0x10); break;
            case 4: r.label = symbolPrefix (0x25c6) + r.label; r.fill = vantrel::palette::green.withAlpha ((juce::uint8) 0x18); break;
            default: break;
        }
    }
    else
    {
        r.pitchClass = (key + CUT_OFFSETS[row]) % 12;
        r.degree = OUT_LABEL[row];
        r.label = NOTE_DISPLAY[r.pitchClass];
        r.labelColour = vantrel::palette::red;
        r.cellColour = vantrel::palette::chart::cutCell;
        r.fill = vantrel::palette::red.withAlpha ((juce::uint8) 0x08);

        if (row == 2)
        {
            r.label = symbolPrefix (0x26a0) + r.label;
            r.fill = vantrel::palette::red.withAlpha ((juce::uint8) 0x1e);
        }
    }

    return r;
}

juce::String ChartContent::headerText (int key, bool cut)
{
    return juce::String (vantrel::NOTE_DISPLAY[key])
         + (cut ? "  Cut Candidates" : "  Boost / In Key")
         + "  |  " + vantrel::REL_MINOR[key];
}

juce::String ChartContent::cellText (int pitchClass, int octave)
{
    return vantrel::fmtHz (vantrel::hzFromNote (12 * (octave + 1) + pitchClass));
}

void ChartContent::setKeyIndex (int key) noexcept
{
    keyIndex = vantrel::keyOrNone (key);
}

void ChartContent::setChartScale (float scale) noexcept
{
    chartScale = scale;
}

namespace
{
    enum class Layer { everything, outsideRowInteriors, insideRowInteriors };

    // What a row fill blends to over the plain background, worked out with the
    // software renderer's own pixel arithmetic.
    juce::Colour blendedOverBackground (juce::Colour fill)
    {
        auto pixel = background.getPixelARGB();
        pixel.blend (fill.getPixelARGB());
        return juce::Colour (pixel);
    }

    // True when the context is the software renderer and maps our coordinates
    // to pixels by a whole-pixel shift only (a window or image at scale 1).
    bool drawsWholePixels (juce::Graphics& g)
    {
        auto& context = g.getInternalContext();
        return dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&context) != nullptr
            && context.getPhysicalPixelScaleFactor() == 1.0f;
    }

    // Calls f (y, key, cut) for each section in drawing order.
    template <typename Function>
    void forEachSection (int keyIndex, Function&& f)
    {
        if (vantrel::isKey (keyIndex))
        {
            const int y1 = f (10, keyIndex, false);
            f (y1 + 20, keyIndex, true);
            return;
        }

        int y = 40;
        for (int key = 0; key < vantrel::numKeys; ++key)
        {
            if (key > 0)
                y += 20;

            y = f (y, key, false);
            y = f (y + 8, key, true);
        }
    }

    int sectionEnd (int y, bool cut)
    {
        return y + headerHeight + columnBandHeight + rowHeight * (cut ? cutRows : boostRows);
    }
}

namespace
{
    // Built once per paint: a font is a shared object, not free to make.
    struct ChartFonts
    {
        juce::Font f7_5 { 7.5f }, f9 { 9.0f }, f9_5 { 9.5f }, f10 { 10.0f }, f12 { 12.0f }, f13 { 13.0f };
    };

    // One section with its top edge at logical y; returns the y just below
    // it. A section or row entirely outside the clip is not drawn: the
    // viewport shows a small part of the all-keys chart, and text layout is
    // what costs.
    int drawSection (juce::Graphics& g, const ChartFonts& fonts, juce::Rectangle<int> clip, Layer layer,
                     int y, int sectionKey, bool cut)
    {
        const bool outside = layer != Layer::insideRowInteriors;
        const bool inside = layer != Layer::outsideRowInteriors;
        const int numRows = cut ? cutRows : boostRows;
        const int end = sectionEnd (y, cut);

        if (outsideClip (clip, y, end - y))
            return end;

        if (outside && ! outsideClip (clip, y, headerHeight + columnBandHeight))
        {
            g.setColour (cut ? vantrel::palette::chart::cutBand : vantrel::palette::chart::boostBand);
            g.fillRect (juce::Rectangle<int> (0, y, ChartContent::chartWidth, headerHeight));
            text (g, ChartContent::headerText (sectionKey, cut), fonts.f12, (cut ? vantrel::palette::red : vantrel::palette::lightGold),
                  8.0f, (float) (y + 4), 1060.0f, 16.0f, juce::Justification::left);
            line (g, y + 23, lineColour);

            g.setColour (vantrel::palette::inputField);
            g.fillRect (juce::Rectangle<int> (0, y + headerHeight, ChartContent::chartWidth, columnBandHeight));

            for (int n = 0; n < ChartContent::numOctaves; ++n)
            {
                const auto x = (float) (120 + 72 * n);
                text (g, "Oct " + juce::String (n), fonts.f9, greyText,
                      x, (float) (y + 26), 70.0f, 12.0f, juce::Justification::centred);
                text (g, vantrel::OCTAVE_BAND[n], fonts.f7_5, bandNameColour (n),
                      x, (float) (y + 38), 70.0f, 10.0f, juce::Justification::centred);
            }

            line (g, y + 59, lineColour);
        }

        for (int i = 0; i < numRows; ++i)
        {
            const int rowY = y + headerHeight + columnBandHeight + rowHeight * i;

            if (outsideClip (clip, rowY, rowHeight))
                continue;

            const auto row = ChartContent::rowFor (sectionKey, cut, i);

            if (outside)
            {
                g.setColour (row.fill);
                g.fillRect (juce::Rectangle<int> (0, rowY, ChartContent::chartWidth, rowHeight));
            }

            if (inside)
            {
                text (g, row.label, fonts.f12, row.labelColour,
                      4.0f, (float) (rowY + 4), 64.0f, 14.0f, juce::Justification::left);
                text (g, row.degree, fonts.f9_5, greyText,
                      68.0f, (float) (rowY + 6), 48.0f, 12.0f, juce::Justification::left);

                g.setFont (fonts.f10);
                g.setColour (row.cellColour);
                for (int n = 0; n < ChartContent::numOctaves; ++n)
                    g.drawText (ChartContent::cellText (row.pitchClass, n),
                                juce::Rectangle<float> ((float) (121 + 72 * n), (float) (rowY + 5), 68.0f, 13.0f),
                                juce::Justification::centred, true);
            }

            line (g, rowY + 21, rowLineColour);
        }

        return end;
    }

    // The whole chart in logical units, one layer of it.
    void drawChartLayer (juce::Graphics& g, int key, Layer layer)
    {
        const ChartFonts fonts;
        const auto clip = g.getClipBounds();

        if (key < 0 && layer != Layer::insideRowInteriors && ! outsideClip (clip, 10, 24))
            text (g, "Select a key in the main plugin window to view its frequency chart.", fonts.f13, greyText,
                  10.0f, 10.0f, 1056.0f, 24.0f, juce::Justification::left);

        forEachSection (key, [&] (int y, int sectionKey, bool cut) { return drawSection (g, fonts, clip, layer, y, sectionKey, cut); });
    }
}

void ChartContent::paint (juce::Graphics& g)
{
    const auto transform = juce::AffineTransform::scale (chartScale);

    // The row interiors below are worked out in whole pixels of the software
    // renderer; anywhere else every row fill is blended in place.
    if (! drawsWholePixels (g))
    {
        g.fillAll (background);
        g.addTransform (transform);
        drawChartLayer (g, keyIndex, Layer::everything);
        return;
    }

    // Blending a translucent row fill pixel by pixel is most of a paint's
    // cost. Every pixel a row covers fully ends up in one known colour, so
    // those interiors are filled opaque and drawn over with the row texts
    // alone; everything else is drawn as usual with the interiors clipped
    // away. Row texts sit well inside their rows, so clipping them to the
    // interiors loses nothing, and the pixels come out the same as from the
    // plain order of drawing above (the chart tests compare the two).
    const auto visible = g.getClipBounds().toFloat().transformedBy (transform.inverted()).toNearestInt();
    std::vector<std::pair<juce::Rectangle<int>, juce::Colour>> interiors;
    juce::RectangleList<int> interiorArea;

    // Fully covered pixels, one pixel in from every edge that is not on a
    // pixel boundary, to stay clear of rounding.
    const int right = (int) std::floor ((float) chartWidth * chartScale) - 1;

    forEachSection (keyIndex, [&] (int y, int sectionKey, bool cut) -> int
    {
        const int end = sectionEnd (y, cut);
        if (outsideClip (visible, y, end - y))
            return end;

        for (int i = 0, numRows = cut ? cutRows : boostRows; i < numRows; ++i)
        {
            const int rowY = y + headerHeight + columnBandHeight + rowHeight * i;
            const int top = (int) std::ceil ((float) rowY * chartScale) + 1;
            const int bottom = (int) std::floor ((float) (rowY + rowHeight) * chartScale) - 1;

            if (bottom > top && right > 0 && ! outsideClip (visible, rowY, rowHeight))
            {
                const juce::Rectangle<int> area (0, top, right, bottom - top);
                interiors.emplace_back (area, blendedOverBackground (rowFor (sectionKey, cut, i).fill));
                interiorArea.addWithoutMerging (area);
            }
        }
        return end;
    });

    {
        juce::Graphics::ScopedSaveState state (g);
        for (const auto& area : interiorArea)
            g.excludeClipRegion (area);

        g.fillAll (background);
        g.addTransform (transform);
        drawChartLayer (g, keyIndex, Layer::outsideRowInteriors);
    }

    juce::Graphics::ScopedSaveState state (g);
    if (! g.reduceClipRegion (interiorArea))
        return;

    for (const auto& [area, colour] : interiors)
    {
        g.setColour (colour);
        g.fillRect (area);
    }

    g.addTransform (transform);
    drawChartLayer (g, keyIndex, Layer::insideRowInteriors);
}

void ChartContent::resized() {}
