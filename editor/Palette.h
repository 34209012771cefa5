#pragma once

#include <juce_graphics/juce_graphics.h>

// Every colour the plug-in draws with, named by its role. The accent and text
// hues come first; the rest are the near-black tones of panels and veils and
// the few hues one picture adds. Drawing code varies them only in alpha.
namespace vantrel::palette
{
    inline const juce::Colour gold       { 0xffd4a017 };
    inline const juce::Colour lightGold  { 0xfff0c040 };
    inline const juce::Colour cream      { 0xfff0e8d0 };
    inline const juce::Colour grey       { 0xff7a7e8c };
    inline const juce::Colour green      { 0xff4ecf8c };
    inline const juce::Colour red        { 0xffe05555 };
    inline const juce::Colour darkPanel  { 0xff1f1f22 };
    inline const juce::Colour inputField { 0xff181819 };
    inline const juce::Colour outline    { 0xff45454b };

    // The dark and pale ends of the gold gradient.
    inline const juce::Colour darkGold   { 0xff96660c };
    inline const juce::Colour paleGold   { 0xfffdeec0 };

    // The hue of a result card and of the curve on it, by the card's
    // accentKind: 0 the in-key snap, 1 the cut candidate, anything else the
    // vocal band.
    inline juce::Colour resultKindHue (int accentKind) noexcept
    {
        switch (accentKind)
        {
            case 0:  return green;
            case 1:  return red;
            default: return gold;
        }
    }

    namespace window
    {
        inline const juce::Colour veil       { 0x2205030e };   // over the background image
        inline const juce::Colour panelTop   { 0xc6161334 };   // result panel body
        inline const juce::Colour panelBottom { 0xda070611 };
    }

    namespace card
    {
        inline const juce::Colour top        { 0xc2141226 };
        inline const juce::Colour bottom     { 0xd8080810 };
    }

    namespace button
    {
        inline const juce::Colour litText    { 0xff0a0800 };
        inline const juce::Colour ink        { 0xff20160a };   // icons and text on a lit plate
        inline const juce::Colour pressedTop { 0xe6050510 };
        inline const juce::Colour hoverTop   { 0xd91c1933 };
        inline const juce::Colour plateTop   { 0xdb0c0b18 };
        inline const juce::Colour plateBottom { 0xe6070611 };
        inline const juce::Colour textBox    { 0xd2161318 };
    }

    namespace chart
    {
        inline const juce::Colour rowLine      { 0xff38383c };
        inline const juce::Colour bandName     { 0xff575a64 };   // octaves up to 9
        inline const juce::Colour bandName10   { 0xff6a4f9a };
        inline const juce::Colour bandNameHigh { 0xff8a2be2 };   // 11 and 12
        inline const juce::Colour boostCell    { 0xffa8dfc4 };
        inline const juce::Colour rootCell     { 0xffe8c97a };
        inline const juce::Colour cutCell      { 0xffdba8a8 };
        inline const juce::Colour boostBand    { 0xff1a1800 };   // octave strip of a boost section
        inline const juce::Colour cutBand      { 0xff280a0a };
    }

    // The night scene drawn while the background image is missing.
    namespace night
    {
        inline const juce::Colour skyTop     { 0xff171033 };
        inline const juce::Colour sky42      { 0xff0d0a20 };
        inline const juce::Colour sky64      { 0xff241733 };
        inline const juce::Colour sky82      { 0xff0a0712 };
        inline const juce::Colour skyBottom  { 0xff050409 };
        inline const juce::Colour pyramid    { 0xd90b0814 };
        inline const juce::Colour glowViolet { 0x0f8a2be2 };   // middle of the breathing glow
        inline const juce::Colour vignetteEdge { 0x80000000 };

        // The four corner glows, clockwise from the top left.
        inline const juce::Colour cornerGlow[] { juce::Colour (0x243a2a7a), juce::Colour (0x1c2a6a8a),
                                                 gold.withAlpha ((juce::uint8) 0x1e), juce::Colour (0x18b0408a) };
    }
}
