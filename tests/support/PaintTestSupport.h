#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Small helpers shared by the painting tests: images to paint into, pixel
// comparison and the folder for pictures people look at.
namespace painttest
{
    inline juce::Image paintInto (int w, int h, const std::function<void (juce::Graphics&)>& draw,
                                  juce::Image::PixelFormat format = juce::Image::RGB)
    {
        juce::Image image (format, w, h, true);
        juce::Graphics g (image);
        draw (g);
        return image;
    }

    // How far a cached or partly repainted picture may stray from the plain
    // whole paint, per colour channel: the renderer itself rounds by a level
    // along clip edges.
    constexpr int tolerance = 2;

    // The one place where a part of the window repainted on its own strays
    // further: the frequency box's rounded corners, whose arcs JUCE flattens
    // after moving them to the origin of the image it paints the part into
    // (ARCHITECTURE.md, "Painting").
    constexpr int roundedCornerTolerance = 12;
    constexpr int roundedCornerSize = 5;

    inline juce::RectangleList<int> roundedCorners (juce::Rectangle<int> box)
    {
        juce::RectangleList<int> corners;
        const juce::Rectangle<int> corner (roundedCornerSize, roundedCornerSize);
        for (auto c : { box.getTopLeft(), box.getTopRight().translated (-roundedCornerSize, 0),
                        box.getBottomLeft().translated (0, -roundedCornerSize),
                        box.getBottomRight().translated (-roundedCornerSize, -roundedCornerSize) })
            corners.add (corner + c);
        return corners;
    }

    struct Difference
    {
        int pixels = 0;      // pixels with any channel different
        int largest = 0;     // largest channel difference
        juce::Point<int> first { -1, -1 };
    };

    // Pixels in 'skip' are left out.
    inline Difference compare (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area = {},
                               const juce::RectangleList<int>& skip = {})
    {
        Difference d;
        if (area.isEmpty())
            area = a.getBounds();
        const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                if (skip.containsPoint (juce::Point<int> (x, y)))
                    continue;
                const auto ca = da.getPixelColour (x, y), cb = db.getPixelColour (x, y);
                const int diff = juce::jmax (std::abs (ca.getRed() - cb.getRed()),
                                             std::abs (ca.getGreen() - cb.getGreen()),
                                             std::abs (ca.getBlue() - cb.getBlue()),
                                             std::abs (ca.getAlpha() - cb.getAlpha()));
                if (diff > 0)
                {
                    if (d.pixels++ == 0)
                        d.first = { x, y };
                    d.largest = juce::jmax (d.largest, diff);
                }
            }
        }
        return d;
    }

    // A stand-in for the embedded images: opaque, with detail in every pixel
    // so that a misplaced or resampled copy shows.
    inline juce::Image patternImage (int w, int h, bool withAlpha)
    {
        juce::Image image (withAlpha ? juce::Image::ARGB : juce::Image::RGB, w, h, true);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixelAt (x, y, juce::Colour ((juce::uint8) ((x * 7 + y) & 255), (juce::uint8) ((y * 3) & 255),
                                                      (juce::uint8) ((x ^ y) & 255), (juce::uint8) (withAlpha ? 200 : 255)));
        return image;
    }
}
