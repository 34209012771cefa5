/*
 * Gives JUCE text buttons and text editors the palette's look. The constructor sets the colour IDs
 * the stock drawing falls back to. drawButtonBackground paints a gold plate for a toggled-on
 * button and a dark plate otherwise, with its top colour picked by press, then hover.
 * drawButtonText first draws an icon chosen by component ID, cutting its strip from the text area,
 * then centres the label in what remains. plateCornerRadius and getTextButtonFont are the sizing
 * rules both drawing methods share.
 */
#include "VTLLookAndFeel.h"

#include "Palette.h"

#include <cmath>

namespace
{
    using vantrel::palette::gold;
    using vantrel::palette::lightGold;
    using vantrel::palette::cream;
    using vantrel::palette::button::ink;
    const juce::Colour outlineGrey { vantrel::palette::outline };
}

VTLLookAndFeel::VTLLookAndFeel()
{
    setColour (juce::TextButton::buttonColourId, vantrel::palette::darkPanel);
    setColour (juce::TextButton::buttonOnColourId, gold);
    setColour (juce::TextButton::textColourOffId, cream);
    setColour (juce::TextButton::textColourOnId, vantrel::palette::button::litText);
    setColour (juce::TextEditor::backgroundColourId, vantrel::palette::inputField);
    setColour (juce::TextEditor::textColourId, lightGold);
    setColour (juce::TextEditor::outlineColourId, outlineGrey);
    setColour (juce::TextEditor::focusedOutlineColourId, gold);
    setColour (juce::CaretComponent::caretColourId, gold);
    setColour (juce::Label::textColourId, cream);
}

float VTLLookAndFeel::plateCornerRadius (float plateHeight) noexcept
{
    // The corner is 22% of the plate height, capped at 6: a 20-pixel plate gets 4.4 and a 40-pixel
    // plate gets 6.
    return juce::jmin (0.22f * plateHeight, 6.0f);
}

void VTLLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                           bool highlighted, bool down)
{
    const auto b = button.getLocalBounds().toFloat().reduced (0.5f);
    const auto corner = plateCornerRadius (b.getHeight());
    const bool on = button.getToggleState();

    // The fill is vertical, from the top edge to the bottom edge at the centre x. The on plate
    // runs pale to dark gold through two inner stops, and the off plate runs from the chosen top
    // to a fixed bottom.
    juce::ColourGradient fill;
    if (on)
    {
        fill = juce::ColourGradient (vantrel::palette::paleGold, b.getCentreX(), b.getY(),
                                     vantrel::palette::darkGold, b.getCentreX(), b.getBottom(), false);
        fill.addColour (0.45, lightGold);
        fill.addColour (0.70, gold);
    }
    else
    {
        using namespace vantrel::palette::button;
        // Pressed wins over hover, and hover wins over the resting top.
        const auto top = down ? pressedTop : highlighted ? hoverTop : plateTop;
        fill = juce::ColourGradient (top, b.getCentreX(), b.getY(),
                                     plateBottom, b.getCentreX(), b.getBottom(), false);
    }
    g.setGradientFill (fill);
    g.fillRoundedRectangle (b, corner);

    // A 1-pixel sheen runs along the top between the corners. Its alpha is strongest when the
    // button is on, weaker on hover and faintest at rest.
    g.setColour (vantrel::palette::paleGold.withAlpha ((juce::uint8) (on ? 0xa6 : highlighted ? 0x24 : 0x0f)));
    g.drawLine (b.getX() + corner, b.getY() + 1.0f, b.getRight() - corner, b.getY() + 1.0f, 1.0f);

    if (on)
    {
        g.setColour (lightGold);
        g.drawRoundedRectangle (b, corner, 1.3f);
    }
    else
    {
        g.setColour (highlighted ? vantrel::palette::gold.withAlpha ((juce::uint8) 0xbf) : vantrel::palette::gold.withAlpha ((juce::uint8) 0x59));
        g.drawRoundedRectangle (b, corner, 1.0f);
    }
}

juce::Font VTLLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // The font is 28% of the button height, clamped to 10–14: 30 px gives 10, 40 px gives 11.2 and
    // 60 px gives 14.
    const auto height = juce::jlimit (10.0f, 14.0f, 0.28f * (float) buttonHeight);
    return juce::Font (14.0f).withHeight (height).boldened();
}

void VTLLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const bool on = button.getToggleState();
    // iconBox removes its strip from this area, so the label afterward centres only in the space
    // the icon left.
    auto area = button.getLocalBounds().reduced (4, 2);
    const auto& id = button.getComponentID();

    // The icon box is a d x d square centred in a strip taken off one side.
    const auto iconBox = [&area] (int maxSize, bool fromLeft)
    {
        const int d = juce::jmin (area.getHeight(), maxSize);
        // With a 100×26 area and maxSize 20, d is 20 and the strip is 28 wide, which places the
        // box 4 pixels in and 3 pixels down.
        const int stripWidth = juce::jmin (d + 8, area.getWidth());
        const auto strip = fromLeft ? area.removeFromLeft (stripWidth) : area.removeFromRight (stripWidth);
        return juce::Rectangle<int> (strip.getX() + (strip.getWidth() - d) / 2,
                                     strip.getY() + (strip.getHeight() - d) / 2, d, d);
    };

    // The "qmark" ID puts its icon on the left and "donate" puts its icon on the right. Any other
    // ID draws only the label.
    if (id == "qmark")
    {
        const auto box = iconBox (20, true);
        const auto circle = box.toFloat().reduced (1.0f);
        // s is the box less a 1-pixel margin on each side, and the "?" glyph is 0.66·s tall.
        const auto s = (float) juce::jmax (0, box.getWidth() - 2);
        const auto rgb = on ? ink : lightGold;

        g.setColour (rgb.withAlpha ((juce::uint8) 0x26));
        g.fillEllipse (circle);
        g.setColour (rgb);
        g.drawEllipse (circle, 1.4f);
        g.setFont (juce::Font (0.66f * s, juce::Font::bold));
        g.drawText ("?", circle.toNearestInt(), juce::Justification::centred, true);
    }
    else if (id == "donate")
    {
        const auto box = iconBox (22, false);
        const auto X = (float) box.getX() + 1.0f;
        const auto Y = (float) box.getY() + 1.0f;
        const auto s = (float) juce::jmax (0, box.getWidth() - 2);
        const auto cx = X + 0.5f * s;
        const auto cy = Y + 0.34f * s;
        const auto r = 0.28f * s;
        // The crossbar sits 30% of the way down the stem: 0.62·s + 0.3·0.38·s, which is about
        // 0.734·s below the box top.
        const auto barY = Y + 0.62f * s + 0.3f * (0.38f * s);

        g.setColour (on ? ink : lightGold);
        g.drawEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r, 1.4f);
        g.drawLine (cx, Y + 0.62f * s, cx, Y + s, 1.4f);
        g.drawLine (cx - 0.3f * s, barY, cx + 0.3f * s, barY, 1.4f);
    }

    g.setColour (on ? ink : cream);
    g.setFont (getTextButtonFont (button, button.getHeight()));
    // The label stays on one line and is squeezed to 45% width before it is truncated.
    g.drawFittedText (button.getButtonText(), area, juce::Justification::centred, 1, 0.45f);
}

int VTLLookAndFeel::getTextButtonWidthToFitText (juce::TextButton& button, int buttonHeight)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (juce::Font (0.65f * (float) buttonHeight), button.getButtonText(), 0.0f, 0.0f);
    // The width is measured with a font of 0.65 times the button height, not the getTextButtonFont
    // size, then rounded up and padded by 16 pixels.
    return (int) std::ceil (glyphs.getBoundingBox (0, -1, true).getWidth()) + 16;
}

void VTLLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor&)
{
    g.setColour (vantrel::palette::button::textBox);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 5.0f);
}

void VTLLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // The outline turns gold only while the editor itself holds keyboard focus, not while one of
    // its children does.
    g.setColour (editor.hasKeyboardFocus (false) ? gold : outlineGrey);
    g.drawRoundedRectangle (0.5f, 0.5f, (float) width - 1.0f, (float) height - 1.0f, 5.0f, 1.0f);
}
