#include "ProceduralBackground.h"
#include "Palette.h"
#include "SaffraneGold.h"

#include <algorithm>
#include <cmath>

namespace vantrel
{
    namespace
    {
        constexpr float pi = juce::MathConstants<float>::pi;

        int roundHalfAway (float v) { return (int) std::round (v); }

        float minSide (const SceneInputs& in) { return (float) juce::jmin (in.width, in.height); }

        void fillWindow (juce::Graphics& g, const SceneInputs& in, const juce::ColourGradient& gradient)
        {
            g.setGradientFill (gradient);
            g.fillRect (juce::Rectangle<int> (0, 0, in.width, in.height));
        }

        juce::ColourGradient radial (juce::Colour inner, juce::Point<float> centre, juce::Colour outer, float radius)
        {
            return juce::ColourGradient (inner, centre, outer, { centre.x, centre.y - radius }, true);
        }

        juce::ColourGradient glowGradient (const SceneInputs& in, float fx, float fy, juce::Colour colour)
        {
            const auto W = (float) in.width, H = (float) in.height;
            return radial (colour, { fx * W, fy * H }, juce::Colour (0x00000000), 0.55f * minSide (in));
        }

        void drawGlow (juce::Graphics& g, const SceneInputs& in, float fx, float fy, juce::Colour colour)
        {
            fillWindow (g, in, glowGradient (in, fx, fy, colour));
        }

        struct CornerGlow { float fx, fy; juce::uint32 argb; };
        constexpr CornerGlow cornerGlows[] = { { 0.06f, 0.10f, 0x243a2a7a }, { 0.94f, 0.14f, 0x1c2a6a8a },
                                               { 0.90f, 0.90f, 0x1ed4a017 }, { 0.10f, 0.92f, 0x18b0408a } };

        const juce::String& bandLabel()
        {
            static const juce::String label ("S A F F R A N E   G O L D    ");
            return label;
        }
    }

    std::array<Star, 150> starField (const SceneInputs& in)
    {
        std::array<Star, 150> stars;
        juce::Random random (1523453337);
        const auto W = (float) in.width;
        const auto ys = (float) (int) (0.72f * (float) in.height);
        const auto phi = in.phase;

        for (auto& star : stars)
        {
            const auto fx = random.nextFloat();
            const auto fy = random.nextFloat();
            const auto b = random.nextFloat();
            const auto v = random.nextFloat();
            const auto z = random.nextFloat();
            const auto k = random.nextFloat();

            const auto twinkle = 0.5f * std::sin ((0.6f + 1.8f * v) * phi + 28.0f * fx) + 0.5f;
            const auto alpha = 0.55f * (0.12f + 0.55f * b) * (0.35f + 0.65f * twinkle);
            const auto base = k > 0.72f ? vantrel::palette::lightGold : juce::Colours::white;
            const auto d = 0.6f + 1.6f * z;

            star.bounds = { fx * W, fy * ys, d, d };
            star.colour = base.withAlpha (alpha);
        }
        return stars;
    }

    int titleBandHeight (float uiScale)   { return roundHalfAway (86.0f * uiScale); }
    int goldRuleThickness (float uiScale) { return juce::jmax (3, (int) (4.0f * uiScale)); }

    juce::Rectangle<int> watermarkBounds (const SceneInputs& in)
    {
        const auto yd = in.donateBounds.getBottom();
        const auto F = (float) (in.height - yd);
        if (in.height - yd < 81 || ! in.logo.isValid())
            return {};

        const auto W = (float) in.width;
        const auto iw = (float) in.logo.getWidth(), ih = (float) in.logo.getHeight();
        auto bw = juce::jmin (0.7f * W, 1.6f * F);
        auto bh = bw * ih / iw;
        if (bh > 0.9f * F)
        {
            bw = iw * 0.9f * F / ih;
            bh = 0.9f * F;
        }
        return { (int) ((W - bw) / 2.0f), (int) ((float) yd + (F - bh) / 2.0f), (int) bw, (int) bh };
    }

    void drawFlowerGrid (juce::Graphics& g, juce::Point<float> centre, float spacing, juce::Colour colour)
    {
        g.setColour (colour);
        const auto gs = spacing;
        for (int row = -4; row <= 4; ++row)
        {
            for (int col = -4; col <= 4; ++col)
            {
                const juce::Point<float> p (centre.x + ((float) col + (float) row / 2.0f) * gs,
                                            centre.y + (float) row * 0.8660254f * gs);
                if (centre.getDistanceFrom (p) <= 2.5f * gs + 0.5f)
                    g.drawEllipse (p.x - gs, p.y - gs, 2.0f * gs, 2.0f * gs, 0.7f);
            }
        }
        g.drawEllipse (centre.x - 2.5f * gs, centre.y - 2.5f * gs, 5.0f * gs, 5.0f * gs, 0.7f);
    }

    void drawSky (juce::Graphics& g, const SceneInputs& in)
    {
        const auto W = (float) in.width, H = (float) in.height;
        juce::ColourGradient sky (juce::Colour (0xff171033), 0.5f * W, 0.0f, juce::Colour (0xff050409), 0.5f * W, H, false);
        sky.addColour (0.42, juce::Colour (0xff0d0a20));
        sky.addColour (0.64, juce::Colour (0xff241733));
        sky.addColour (0.82, juce::Colour (0xff0a0712));
        fillWindow (g, in, sky);
    }

    void drawStars (juce::Graphics& g, const SceneInputs& in)
    {
        for (const auto& star : starField (in))
        {
            g.setColour (star.colour);
            g.fillEllipse (star.bounds);
        }
    }

    std::array<juce::ColourGradient, 4> cornerGlowGradients (const SceneInputs& in)
    {
        std::array<juce::ColourGradient, 4> gradients;
        for (size_t i = 0; i < gradients.size(); ++i)
            gradients[i] = glowGradient (in, cornerGlows[i].fx, cornerGlows[i].fy, juce::Colour (cornerGlows[i].argb));
        return gradients;
    }

    void drawCornerGlows (juce::Graphics& g, const SceneInputs& in)
    {
        for (const auto& glow : cornerGlows)
            drawGlow (g, in, glow.fx, glow.fy, juce::Colour (glow.argb));
    }

    namespace
    {
        struct Pyramid { float centre, base, apex; };

        std::array<Pyramid, 3> pyramids (const SceneInputs& in, float& y0)
        {
            const auto W = (float) in.width, H = (float) in.height;
            y0 = (float) (int) (0.7f * H);
            const auto u = (float) (int) (0.16f * H);
            return { { { 0.22f * W, 0.30f * W, 0.55f * u },
                       { 0.55f * W, 0.46f * W, 0.85f * u },
                       { 0.82f * W, 0.26f * W, 0.45f * u } } };
        }
    }

    void drawPyramids (juce::Graphics& g, const SceneInputs& in)
    {
        float y0 = 0.0f;
        for (const auto& p : pyramids (in, y0))
        {
            juce::Path body;
            body.startNewSubPath (p.centre - p.base / 2.0f, y0);
            body.lineTo (p.centre, y0 - p.apex);
            body.lineTo (p.centre + p.base / 2.0f, y0);
            body.closeSubPath();

            g.setColour (juce::Colour (0xd90b0814));
            g.fillPath (body);
            g.setColour (vantrel::palette::lightGold.withAlpha ((juce::uint8) 0x1a));
            g.drawLine (p.centre, y0 - p.apex, p.centre + p.base / 2.0f, y0, 1.0f);
        }
    }

    juce::Point<float> animationCentre (const SceneInputs& in)
    {
        return { 0.5f * (float) in.width, 0.58f * (float) in.height };
    }

    float animationRadius (const SceneInputs& in)
    {
        // Breathing glow at its widest (0.49 m) is the largest; the ring figure
        // ends at 0.42 m plus its 2 px dots. A few pixels for anti-aliasing.
        return 0.49f * minSide (in) + 4.0f;
    }

    juce::ColourGradient breathingGlowGradient (const SceneInputs& in)
    {
        const auto beta = 0.5f * std::sin (0.6f * in.phase) + 0.5f;
        const auto radius = (0.46f + 0.03f * beta) * minSide (in);
        auto glow = radial (vantrel::palette::gold.withAlpha (0.2f + 0.05f * beta),
                            animationCentre (in), juce::Colour (0x00000000), radius);
        glow.addColour (0.5, juce::Colour (0x0f8a2be2));
        return glow;
    }

    void drawBreathingGlow (juce::Graphics& g, const SceneInputs& in)
    {
        fillWindow (g, in, breathingGlowGradient (in));
    }

    namespace
    {
        // Draws one stroke of a figure under the figure's rotation. The
        // renderer builds a path's outline over the clip's bounding box and
        // clamps it only where the path reaches that box's edges; an outline
        // lying wholly inside the box comes out the same for any such box.
        // So the clip is cut, before the rotation (it stays a rectangle), to
        // a box three pixels clear of all the stroke can touch, which keeps
        // each outline as small as the stroke instead of the window's height.
        // Where the box meets the window's edge the clamp is the same as
        // over the whole window.
        class FigureStrokes
        {
        public:
            FigureStrokes (juce::Graphics& gr, juce::AffineTransform r, bool t) : g (gr), rotation (r), tight (t)
            {
                if (! tight)
                {
                    g.saveState();
                    g.addTransform (rotation);
                }
            }

            ~FigureStrokes()
            {
                if (! tight)
                    g.restoreState();
            }

            // 'reach' holds everything the stroke can touch, before rotation.
            template <typename Fn>
            void draw (juce::Rectangle<float> reach, Fn&& fn)
            {
                if (! tight)
                {
                    fn();
                    return;
                }
                juce::Graphics::ScopedSaveState saved (g);
                if (g.reduceClipRegion (reach.transformedBy (rotation).getSmallestIntegerContainer().expanded (3)))
                {
                    g.addTransform (rotation);
                    fn();
                }
            }

            void setColour (juce::Colour c) { g.setColour (c); }

            juce::Graphics& g;

        private:
            juce::AffineTransform rotation;
            bool tight;
        };

        juce::Rectangle<float> lineReach (juce::Point<float> a, juce::Point<float> b, float thickness)
        {
            return juce::Rectangle<float> (a, b).expanded (thickness + 1.0f);
        }

        void flowerGrid (FigureStrokes& strokes, juce::Point<float> centre, float spacing, juce::Colour colour)
        {
            strokes.setColour (colour);
            const auto gs = spacing;
            auto circle = [&] (juce::Rectangle<float> r)
            {
                strokes.draw (r.expanded (1.5f), [&] { strokes.g.drawEllipse (r.getX(), r.getY(), r.getWidth(), r.getHeight(), 0.7f); });
            };
            for (int row = -4; row <= 4; ++row)
            {
                for (int col = -4; col <= 4; ++col)
                {
                    const juce::Point<float> p (centre.x + ((float) col + (float) row / 2.0f) * gs,
                                                centre.y + (float) row * 0.8660254f * gs);
                    if (centre.getDistanceFrom (p) <= 2.5f * gs + 0.5f)
                        circle ({ p.x - gs, p.y - gs, 2.0f * gs, 2.0f * gs });
                }
            }
            circle ({ centre.x - 2.5f * gs, centre.y - 2.5f * gs, 5.0f * gs, 5.0f * gs });
        }
    }

    void drawLatticeFigure (juce::Graphics& g, const SceneInputs& in, bool tightClips)
    {
        const auto c = animationCentre (in);
        const auto r = 0.135f * minSide (in);
        const auto outer = std::sqrt (3.0f) * r;

        std::array<juce::Point<float>, 13> points;
        points[0] = c;
        for (int i = 0; i < 6; ++i)
        {
            const auto inner = juce::degreesToRadians (60.0f * (float) i);
            const auto diagonal = juce::degreesToRadians (30.0f + 60.0f * (float) i);
            points[(size_t) (1 + i)] = { c.x + r * std::cos (inner), c.y + r * std::sin (inner) };
            points[(size_t) (7 + i)] = { c.x + outer * std::cos (diagonal), c.y + outer * std::sin (diagonal) };
        }

        FigureStrokes strokes (g, juce::AffineTransform::rotation (-0.05f * in.phase, c.x, c.y), tightClips);

        strokes.setColour (vantrel::palette::gold.withAlpha ((juce::uint8) 0x06));
        for (size_t i = 0; i < 12; ++i)
            for (size_t j = i + 1; j < 13; ++j)
                strokes.draw (lineReach (points[i], points[j], 0.4f), [&] { g.drawLine ({ points[i], points[j] }, 0.4f); });

        strokes.setColour (vantrel::palette::gold.withAlpha ((juce::uint8) 0x0b));
        for (const auto& p : points)
            strokes.draw (juce::Rectangle<float> (p.x - r / 2.0f, p.y - r / 2.0f, r, r).expanded (1.5f),
                          [&] { g.drawEllipse (p.x - r / 2.0f, p.y - r / 2.0f, r, r, 0.8f); });
    }

    void drawRingFigure (juce::Graphics& g, const SceneInputs& in, bool tightClips)
    {
        const auto c = animationCentre (in);
        const auto rho = 0.42f * minSide (in);

        FigureStrokes strokes (g, juce::AffineTransform::rotation (0.035f * in.phase, c.x, c.y), tightClips);

        strokes.setColour (vantrel::palette::gold.withAlpha ((juce::uint8) 0x0f));
        for (int ring = 1; ring <= 5; ++ring)
        {
            const auto radius = rho * (float) ring / 5.0f;
            strokes.draw (juce::Rectangle<float> (c.x - radius, c.y - radius, 2.0f * radius, 2.0f * radius).expanded (1.5f),
                          [&] { g.drawEllipse (c.x - radius, c.y - radius, 2.0f * radius, 2.0f * radius, 0.8f); });
        }

        for (int i = 0; i < 12; ++i)
        {
            const auto theta = (float) i * pi / 6.0f - pi / 2.0f;
            const juce::Point<float> end (c.x + rho * std::cos (theta), c.y + rho * std::sin (theta));
            strokes.draw (lineReach (c, end, 0.55f), [&] { g.drawLine (c.x, c.y, end.x, end.y, 0.55f); });
            strokes.draw (juce::Rectangle<float> (end.x - 2.0f, end.y - 2.0f, 4.0f, 4.0f).expanded (1.0f),
                          [&] { g.fillEllipse (end.x - 2.0f, end.y - 2.0f, 4.0f, 4.0f); });
        }

        if (tightClips)
            flowerGrid (strokes, c, 0.16f * rho, vantrel::palette::gold.withAlpha ((juce::uint8) 0x17));
        else
            drawFlowerGrid (g, c, 0.16f * rho, vantrel::palette::gold.withAlpha ((juce::uint8) 0x17));
    }

    juce::Point<float> vignetteCentre (const SceneInputs& in)
    {
        return { 0.5f * (float) in.width, 0.46f * (float) in.height };
    }

    float vignetteClearRadius (const SceneInputs& in)
    {
        return 0.62f * vignetteCentre (in).getDistanceFromOrigin();
    }

    juce::ColourGradient vignetteGradient (const SceneInputs& in)
    {
        juce::ColourGradient vignette (juce::Colour (0x00000000), vignetteCentre (in),
                                       juce::Colour (0x80000000), { 0.0f, 0.0f }, true);
        vignette.addColour (0.62, juce::Colour (0x00000000));
        return vignette;
    }

    void drawVignette (juce::Graphics& g, const SceneInputs& in)
    {
        fillWindow (g, in, vignetteGradient (in));
    }

    static void drawTitleBand (juce::Graphics& g, const SceneInputs& in, const RadialFill& fillRadial);

    juce::Rectangle<int> titleBandArea (const SceneInputs& in)
    {
        return { 0, 0, in.width, juce::jmax (titleBandHeight (in.uiScale), (int) (90.0f * in.uiScale)) + 2 };
    }

    juce::Rectangle<int> bandLabelRows (const SceneInputs& in)
    {
        const auto t = goldRuleThickness (in.uiScale);
        return { 0, titleBandHeight (in.uiScale) - t - 3, in.width, t + 7 };
    }

    juce::Rectangle<int> pyramidArea (const SceneInputs& in)
    {
        const auto H = (float) in.height;
        const auto y0 = (int) (0.7f * H);
        const auto u = (float) (int) (0.16f * H);
        return juce::Rectangle<int>::leftTopRightBottom (0, y0 - (int) std::ceil (0.85f * u) - 2, in.width, y0 + 2);
    }

    void drawOverlayLayers (juce::Graphics& g, const SceneInputs& in, const juce::RectangleList<int>& area, const RadialFill& fillRadial)
    {
        const auto W = (float) in.width, H = (float) in.height, m = minSide (in);
        const auto s = in.uiScale;

        // Corner ornaments, cut by the window edges on purpose.
        const auto a = 0.05f * m;
        for (const auto centre : { juce::Point<float> (1.1f * a, H - 1.1f * a), juce::Point<float> (W - 1.1f * a, H - 1.1f * a) })
        {
            const auto reach = 1.25f * a + 2.0f;
            if (area.intersectsRectangle (juce::Rectangle<float> (centre.x - reach, centre.y - reach, 2.0f * reach, 2.0f * reach).getSmallestIntegerContainer()))
                drawFlowerGrid (g, centre, 0.5f * a, vantrel::palette::gold.withAlpha ((juce::uint8) 0x2e));
        }

        if (area.intersectsRectangle (titleBandArea (in)))
            drawTitleBand (g, in, fillRadial);

        const auto frameWidth = (int) juce::jmax (s, 1.0f);
        const auto inside = juce::Rectangle<int> (0, 0, in.width, in.height).reduced (frameWidth + 1);
        if (std::any_of (area.begin(), area.end(), [&] (const auto& r) { return ! inside.contains (r); }))
        {
            g.setGradientFill (saffraneGold ({ 0.0f, 0.0f, W, H }, 0.35f));
            g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, W, H), (float) frameWidth);
        }

        const auto mark = watermarkBounds (in);
        if (! mark.isEmpty() && area.intersectsRectangle (mark.expanded (1)))
        {
            g.setOpacity (0.06f);
            g.drawImageWithin (in.logo, mark.getX(), mark.getY(), mark.getWidth(), mark.getHeight(), juce::RectanglePlacement::centred);
            g.setOpacity (1.0f);
        }
    }

    // Title band, its soft glow, the gold rule along its lower edge and the
    // engraved label over the rule.
    static void drawTitleBand (juce::Graphics& g, const SceneInputs& in, const RadialFill& fillRadial)
    {
        const auto W = (float) in.width;
        const auto s = in.uiScale;

        const auto band = titleBandHeight (s);
        g.setColour (vantrel::palette::inputField);
        g.fillRect (juce::Rectangle<int> (0, 0, in.width, band));

        const auto glowRadius = (int) (90.0f * s);
        const auto bandGlow = radial (vantrel::palette::gold.withAlpha ((juce::uint8) 0x0f), { 0.5f * W, 0.0f }, juce::Colour (0x00000000), (float) glowRadius);
        if (fillRadial)
        {
            fillRadial (bandGlow, { 0, 0, in.width, glowRadius });
        }
        else
        {
            g.setGradientFill (bandGlow);
            g.fillRect (juce::Rectangle<int> (0, 0, in.width, glowRadius));
        }

        const auto t = goldRuleThickness (s);
        const juce::Rectangle<int> rule (0, band - t, in.width, t);
        g.setGradientFill (saffraneGold (rule.toFloat(), 1.0f));
        g.fillRect (rule);

        // Engraved label along the rule: a darker copy one pixel lower.
        const juce::Font font ((float) juce::jmax (t - 1, 5));
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, bandLabel(), 0.0f, 0.0f);
        const auto labelWidth = (int) std::ceil (glyphs.getBoundingBox (0, -1, true).getWidth());
        if (labelWidth > 0)
        {
            const auto text = bandLabel().repeatedString (bandLabel(), in.width / labelWidth + 2);
            g.setFont (font);
            g.setColour (juce::Colour (0x8096660c));
            g.drawText (text, juce::Rectangle<float> (0.0f, (float) (band - t + 1), W, (float) t), juce::Justification::centredLeft, false);
            g.setColour (juce::Colour (0x66fdeec0));
            g.drawText (text, juce::Rectangle<float> (0.0f, (float) (band - t), W, (float) t), juce::Justification::centredLeft, false);
        }
    }

    void drawProceduralBackground (juce::Graphics& g, const SceneInputs& in)
    {
        drawSky (g, in);
        drawStars (g, in);
        drawCornerGlows (g, in);
        drawPyramids (g, in);
        drawBreathingGlow (g, in);
        drawLatticeFigure (g, in);
        drawRingFigure (g, in);
        drawVignette (g, in);
        drawOverlayLayers (g, in);
    }
}
