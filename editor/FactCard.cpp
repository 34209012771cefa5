/*
 * Paints the card and closes it. layoutFor turns a width and height into every text box plus the
 * close button's circle and click area, and both paint and mouseDown call it afresh with the
 * current size, so drawing and hit testing always agree. paint draws in layers: the dark panel, a
 * faint lattice of overlapping circles from patternCentres with one enclosing circle, a gold
 * gradient border, the close button, then the header, title, body and footer texts. A press inside
 * the close area dismisses the CallOutBox that holds the card.
 */
#include "FactCard.h"

#include "Palette.h"
#include "SaffraneGold.h"

namespace
{
    using vantrel::palette::darkPanel;
    const juce::Colour patternGold { vantrel::palette::gold.withAlpha ((juce::uint8) 0x12) };
    const juce::Colour closeFill { vantrel::palette::gold.withAlpha ((juce::uint8) 0x2e) };
    using vantrel::palette::lightGold;
    using vantrel::palette::gold;
    const juce::Colour underlineGold { vantrel::palette::gold.withAlpha ((juce::uint8) 0x80) };
    using vantrel::palette::cream;
    const juce::Colour footerGrey { vantrel::palette::grey.withAlpha ((juce::uint8) 0xcc) };

    constexpr float cornerSize = 9.0f;
    constexpr float latticeSpacing = 24.0f;
    // Row height of a triangular lattice with 24 px spacing, that is 24 * sqrt (3) / 2.
    constexpr float latticeRowSpacing = 20.784609f;  // 12 * sqrt (3)
    // A lattice point (i, j) lies 24 * sqrt (i*i + i*j + j*j) px from the centre, so this radius
    // keeps every point up to sqrt (12), about 83.1 px, and drops the next ring at sqrt (13),
    // about 86.5 px, leaving 43 centres.
    constexpr float patternRadius = 84.5f;
    constexpr float enclosingRadius = 84.0f;

    juce::Point<float> patternCentre (int width, int height)
    {
        return { (float) width / 2.0f, (float) height / 2.0f + 14.0f };
    }

    juce::Rectangle<float> circleBox (juce::Point<float> centre, float radius)
    {
        return { centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius };
    }
}

FactCard::FactCard (juce::String title, juce::String text)
    : factTitle (std::move (title)), factText (std::move (text))
{
}

FactCard::~FactCard() = default;

FactCard::Layout FactCard::layoutFor (int width, int height)
{
    const auto w = (float) width;
    const auto h = (float) height;
    Layout layout;

    // The column is inset 20 px at the sides and 18 px at top and bottom, and jmax stops it going
    // negative on a tiny card. On the 440 x 280 fact card the header spans y 18 to 38, the title
    // 46 to 74 and the body 80 to 262.
    auto column = juce::Rectangle<float> (20.0f, 18.0f, juce::jmax (0.0f, w - 40.0f), juce::jmax (0.0f, h - 36.0f));
    layout.header = column.removeFromTop (20.0f);
    // Placed by hand 1 px below the header's bottom rather than cut from the column, so it adds no
    // gap of its own.
    layout.underline = { 20.0f, 18.0f + layout.header.getHeight() + 1.0f, 34.0f, 1.5f };
    column.removeFromTop (8.0f);
    layout.title = column.removeFromTop (28.0f);
    column.removeFromTop (6.0f);
    layout.body = column;

    const auto s = juce::jmin (18.0f, h);
    // The footer is the card's bottom 18 px, or all of it on a shorter card, shrunk by 2 px at top
    // and bottom; on a 280 px card that is y 264 to 278.
    layout.footer = { 18.0f, h - s + 2.0f, juce::jmax (0.0f, w - 36.0f), juce::jmax (0.0f, s - 4.0f) };

    // The close circle is 20 px wide, 10 px in from the top and right edges, centred at (w - 20,
    // 20); the click area is kept in whole pixels for contains on mouse positions.
    layout.closeCircle = { w - 30.0f, 10.0f, 20.0f, 20.0f };
    layout.closeClickArea = { width - 34, 6, 28, 28 };
    return layout;
}

std::vector<juce::Point<float>> FactCard::patternCentres (int width, int height)
{
    const auto centre = patternCentre (width, height);
    std::vector<juce::Point<float>> centres;

    for (int j = -6; j <= 6; ++j)
    {
        for (int i = -6; i <= 6; ++i)
        {
            const juce::Point<float> p { centre.x + latticeSpacing * ((float) i + (float) j / 2.0f),
                                         centre.y + latticeRowSpacing * (float) j };

            if (p.getDistanceFrom (centre) <= patternRadius)
                centres.push_back (p);
        }
    }

    return centres;
}

void FactCard::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto height = getHeight();
    const auto w = (float) width;
    const auto h = (float) height;
    const auto layout = layoutFor (width, height);

    g.setColour (darkPanel);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, cornerSize);

    g.setColour (patternGold);
    // Each circle's radius equals the lattice spacing, so neighbouring circles pass through each
    // other's centres.
    for (auto p : patternCentres (width, height))
        g.drawEllipse (circleBox (p, latticeSpacing), 0.8f);
    g.drawEllipse (circleBox (patternCentre (width, height), enclosingRadius), 0.8f);

    const juce::Rectangle<float> border { 1.0f, 1.0f, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 2.0f) };
    g.setGradientFill (vantrel::saffraneGold (border, 0.75f));
    g.drawRoundedRectangle (border, cornerSize, 1.6f);

    g.setColour (closeFill);
    g.fillEllipse (layout.closeCircle);
    g.setColour (lightGold);
    g.drawEllipse (layout.closeCircle, 1.2f);
    // The two strokes form an X 9 px across, centred on the close circle's centre.
    g.drawLine (w - 24.5f, 15.5f, w - 15.5f, 24.5f, 1.6f);
    g.drawLine (w - 15.5f, 15.5f, w - 24.5f, 24.5f, 1.6f);

    g.setColour (gold);
    g.setFont (juce::Font (10.5f, juce::Font::bold));
    g.drawText ("DID YOU KNOW?", layout.header, juce::Justification::topLeft, true);

    g.setColour (underlineGold);
    g.fillRect (layout.underline);

    g.setColour (lightGold);
    g.setFont (juce::Font (18.0f, juce::Font::bold));
    g.drawText (factTitle, layout.title, juce::Justification::topLeft, true);

    g.setColour (cream);
    g.setFont (juce::Font (15.5f));
    // The body wraps onto at most 12 lines and is squeezed if it still overruns; the box is
    // rounded because drawFittedText takes an int rectangle.
    g.drawFittedText (factText, layout.body.toNearestInt(), juce::Justification::topLeft, 12);

    // U+2726, the four-pointed star.
    static const juce::String footerText (juce::CharPointer_UTF8 ("\xe2\x9c\xa6  tap again for another"));
    g.setColour (footerGrey);
    g.setFont (juce::Font (9.0f));
    g.drawText (footerText, layout.footer, juce::Justification::centredRight, true);
}

void FactCard::mouseDown (const juce::MouseEvent& e)
{
    // Uses the same layout as paint, so the click area follows the card's current size; presses
    // anywhere else are ignored.
    if (! layoutFor (getWidth(), getHeight()).closeClickArea.contains (e.getPosition()))
        return;

    // Without a CallOutBox ancestor a press on the close button does nothing.
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}
