/*
 * Paints one result card and keeps the text it shows. setPrompt and setResult each replace all
 * four strings together and set the placeholder flag that paint branches on; setScale changes only
 * the sizes, and every setter ends with a repaint. paint lays down a vertical card gradient, a
 * faint accent tint, an accent bar, an accent outline and the heading row. Below that it draws
 * either the prompt alone or the value, subtitle and detail rows, stacked downward from a running
 * y.
 */
#include "QuickCard.h"

#include "Palette.h"
#include "ScaledFont.h"

void QuickCard::paint (juce::Graphics& g)
{
    const int W = getWidth();
    const int H = getHeight();
    const float s = uiScale;
    const auto accent = vantrel::palette::resultKindHue (accentKind);

    // The half-pixel inset puts the outline on pixel centres, and jmax keeps a zero-size card from
    // getting a negative width.
    const juce::Rectangle<float> b (0.5f, 0.5f, (float) juce::jmax (0, W - 1), (float) juce::jmax (0, H - 1));
    const float r = 7.0f * s;

    g.setGradientFill (juce::ColourGradient (vantrel::palette::card::top, b.getX(), b.getY(),
                                             vantrel::palette::card::bottom, b.getX(), b.getBottom(), false));
    g.fillRoundedRectangle (b, r);

    // A second fill with the same shape at low alpha tints the neutral card gradient toward this
    // card's accent.
    g.setColour (accent.withAlpha ((juce::uint8) 0x1f));
    g.fillRoundedRectangle (b, r);

    // Spans the straight part of the top edge; a card too narrow for it gets none.
    g.setColour (accent.withAlpha ((juce::uint8) 0xd9));
    // For example, at s = 1 and W = 100, r is 7 and b is 99 wide, so the bar starts at x = 7.5 and
    // is 85 wide and 2.4 tall.
    g.fillRoundedRectangle (juce::Rectangle<float> (0.5f + r, 0.5f, juce::jmax (0.0f, b.getWidth() - 2.0f * r), 2.4f * s), 1.0f);

    g.setColour (accent.withAlpha ((juce::uint8) 0xa6));
    g.drawRoundedRectangle (b, r, 1.3f);

    // Text rows use whole pixels, truncated.
    const int p = (int) (10.0f * s);
    const int th = (int) (12.0f * s);
    const int tw = W - 2 * p;

    g.setFont (vantrel::scaledFont (8.5f, s));
    g.setColour (accent.withAlpha ((juce::uint8) 0xff));
    g.drawText (titleText.toUpperCase(), juce::Rectangle<float> ((float) p, (float) p, (float) tw, (float) th),
                juce::Justification::left, true);

    // Rows start 14·s below the top inset: at s = 1.5, p is 15 and y is 15 + 21 = 36.
    int y = p + (int) (14.0f * s);

    if (showsPlaceholder)
    {
        g.setFont (vantrel::scaledFont (11.0f, s));
        g.setColour (vantrel::palette::grey);
        // The height is at least one heading row, so a very short card still gets a line. The text
        // wraps to at most three lines.
        g.drawFittedText (detailText, juce::Rectangle<int> (p, y, tw, juce::jmax (th, H - y - p)),
                          juce::Justification::topLeft, 3, 0.0f);
        // In placeholder mode only the heading and the prompt are drawn. The value and subtitle
        // rows are skipped, so the prompt sits directly under the heading.
        return;
    }

    const int valueHeight = (int) (34.0f * s);
    g.setFont (vantrel::scaledFont (28.0f, s));
    g.setColour (accent.withAlpha ((juce::uint8) 0xff));
    g.drawText (valueText, juce::Rectangle<float> ((float) p, (float) y, (float) tw, (float) valueHeight),
                juce::Justification::left, true);
    y += valueHeight;

    const int subtitleHeight = (int) (18.0f * s);
    g.setFont (vantrel::scaledFont (13.0f, s));
    g.setColour (vantrel::palette::cream);
    g.drawText (subtitleText, juce::Rectangle<float> ((float) p, (float) y, (float) tw, (float) subtitleHeight),
                juce::Justification::left, true);
    y += subtitleHeight;

    g.setFont (vantrel::scaledFont (10.0f, s));
    g.setColour (vantrel::palette::grey);
    // The detail takes whatever height is left below the subtitle and wraps to at most three
    // lines, in a smaller font than the prompt uses.
    g.drawFittedText (detailText, juce::Rectangle<int> (p, y, tw, juce::jmax (th, H - y - p)),
                      juce::Justification::topLeft, 3, 0.0f);
}

void QuickCard::setPrompt (const juce::String& prompt)
{
    detailText = prompt;
    // The other strings are cleared so the getters report empty text, and the heading row then
    // draws an empty string.
    titleText = valueText = subtitleText = {};
    showsPlaceholder = true;
    repaint();
}

void QuickCard::setResult (const juce::String& title, const juce::String& value,
                           const juce::String& subtitle, const juce::String& detail)
{
    titleText = title;
    valueText = value;
    subtitleText = subtitle;
    detailText = detail;
    showsPlaceholder = false;
    repaint();
}

void QuickCard::setScale (float newScale)
{
    uiScale = newScale;
    repaint();
}
