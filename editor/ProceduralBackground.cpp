/*
 * Paints the window's night-scene background from SceneInputs as ten ordered layers listed in
 * sceneLayers; drawProceduralBackground runs them in order, so each layer covers the ones before
 * it. Each layer records how it changes with the animation phase and, where it changes, a function
 * giving the area it can touch. sceneChangesSince joins those areas with the patches of stars
 * whose alpha differs between two phases, giving the region to repaint. Star positions come from a
 * freshly seeded generator on every call, so only their twinkle follows the phase. discStrips and
 * FigureStrokes shrink the clip before costly gradient fills and rotated strokes.
 */
#include "ProceduralBackground.h"

#include "Palette.h"
#include "SaffraneGold.h"

#include <cmath>

namespace vantrel
{
    namespace
    {
        constexpr float pi = juce::MathConstants<float>::pi;

        // Halves go away from zero, so 85.5 becomes 86.
        int roundHalfAway (float v) { return (int) std::round (v); }

        // Sizes taken from the shorter side keep the round figures inside both dimensions.
        float minSide (const SceneInputs& in) { return (float) juce::jmin (in.width, in.height); }

        // Covers the whole window; only the caller's clip limits which pixels it touches.
        void fillWindow (juce::Graphics& g, const SceneInputs& in, const juce::ColourGradient& gradient)
        {
            g.setGradientFill (gradient);
            g.fillRect (juce::Rectangle<int> (0, 0, in.width, in.height));
        }

        // Horizontal strips covering a disc, clipped to the window: a tight
        // region made of few rectangles.
        juce::RectangleList<int> discStrips (juce::Point<float> c, float radius, juce::Rectangle<int> window)
        {
            // Taller strips mean fewer rectangles but more area wasted at their ends, outside the
            // disc.
            constexpr int stripHeight = 16;
            juce::RectangleList<int> strips;
            // Rows are clamped to the window first, so a disc wholly above or below it yields no
            // strips.
            const auto top = juce::jmax (window.getY(), (int) std::floor (c.y - radius));
            const auto bottom = juce::jmin (window.getBottom(), (int) std::ceil (c.y + radius));
            for (int y = top; y < bottom; y += stripHeight)
            {
                const auto y2 = juce::jmin (bottom, y + stripHeight);
                // The strip's row nearest the centre line sets its width.
                const auto dy = (c.y >= (float) y && c.y <= (float) y2) ? 0.0f
                              : juce::jmin (std::abs ((float) y - c.y), std::abs ((float) y2 - c.y));
                // Skips a strip with no row inside the disc, where the square root below would get
                // a negative argument.
                if (dy >= radius)
                    continue;
                // The half-width at the strip's row nearest the centre is its widest, so the strip
                // covers every disc pixel inside it. For radius 100 and dy 60 this gives 80.
                const auto half = std::sqrt (radius * radius - dy * dy);
                const auto strip = juce::Rectangle<int>::leftTopRightBottom ((int) std::floor (c.x - half), y,
                                                                             (int) std::ceil (c.x + half), y2).getIntersection (window);
                // Strips lying wholly left or right of the window come out empty after the
                // intersection and are dropped.
                if (! strip.isEmpty())
                    strips.addWithoutMerging (strip);
            }
            return strips;
        }

        // Fades out to transparent at the radius.
        juce::ColourGradient radial (juce::Colour inner, juce::Point<float> centre, float radius)
        {
            // For a radial gradient JUCE takes the distance between the two points as the radius,
            // so the second point sits that far straight above the centre.
            return juce::ColourGradient (inner, centre, juce::Colours::transparentBlack, { centre.x, centre.y - radius }, true);
        }

        // Where the corner glows sit, in the order of their colours.
        constexpr juce::Point<float> cornerGlowCentres[] = { { 0.06f, 0.10f }, { 0.94f, 0.14f }, { 0.90f, 0.90f }, { 0.10f, 0.92f } };

        const juce::String& bandLabel()
        {
            // The trailing spaces separate the copies when the label repeats along the rule.
            static const juce::String label ("S A F F R A N E   G O L D    ");
            return label;
        }

        // The 19 circles of a flower grid (centres within 2 g of its centre)
        // and the enclosing circle, as the boxes their strokes outline.
        template <typename Fn>
        void forEachFlowerCircle (juce::Point<float> centre, float gs, Fn&& fn)
        {
            // Rows lie 0.866 g apart and each shifts by half a column, which makes a triangular
            // lattice. Points at distances 0, g, 1.73 g and 2 g pass the test below; the next
            // ring, at about 2.65 g, fails it for spacings above about 3.4 px.
            for (int row = -4; row <= 4; ++row)
            {
                for (int col = -4; col <= 4; ++col)
                {
                    const juce::Point<float> p (centre.x + ((float) col + (float) row / 2.0f) * gs,
                                                centre.y + (float) row * 0.8660254f * gs);
                    if (centre.getDistanceFrom (p) <= 2.5f * gs + 0.5f)
                        fn (juce::Rectangle<float> (p.x - gs, p.y - gs, 2.0f * gs, 2.0f * gs));
                }
            }
            // Its radius of 2.5 g passes through the outer ring of circles, which themselves reach
            // 3 g.
            fn (juce::Rectangle<float> (centre.x - 2.5f * gs, centre.y - 2.5f * gs, 5.0f * gs, 5.0f * gs));
        }

        // Draws each stroke of a rotating figure under the figure's rotation,
        // with the clip cut (before the rotation, so it stays a rectangle) to
        // a box a few pixels clear of all the stroke can touch. The renderer
        // sizes a path's coverage by the clip's bounding box, so this keeps
        // each stroke's cost to its own size instead of the window's height.
        class FigureStrokes
        {
        public:
            // Keeps a reference to gr, so it must not outlive that Graphics.
            FigureStrokes (juce::Graphics& gr, juce::AffineTransform r) : g (gr), rotation (r) {}

            // 'reach' holds everything the stroke can touch, before rotation.
            template <typename Fn>
            void draw (juce::Rectangle<float> reach, Fn&& fn)
            {
                // Restoring the state after each stroke stops one stroke's clip or transform from
                // narrowing the next.
                juce::Graphics::ScopedSaveState saved (g);
                // The clip is cut in window coordinates, before addTransform. If it comes out
                // empty, the stroke is skipped entirely.
                if (g.reduceClipRegion (reach.transformedBy (rotation).getSmallestIntegerContainer().expanded (3)))
                {
                    g.addTransform (rotation);
                    fn();
                }
            }

            void line (juce::Point<float> a, juce::Point<float> b, float thickness)
            {
                // Padding by the thickness plus one pixel covers the line's width and its ends.
                draw (juce::Rectangle<float> (a, b).expanded (thickness + 1.0f), [&] { g.drawLine ({ a, b }, thickness); });
            }

            void circle (juce::Rectangle<float> box, float thickness)
            {
                draw (box.expanded (thickness + 1.0f), [&] { g.drawEllipse (box, thickness); });
            }

            void dot (juce::Rectangle<float> box)
            {
                // A fill has no stroke width, so one pixel of padding covers its antialiased edge.
                draw (box.expanded (1.0f), [&] { g.fillEllipse (box); });
            }

            juce::Graphics& g;

        private:
            juce::AffineTransform rotation;
        };

        void drawTitleBand (juce::Graphics& g, const SceneInputs& in)
        {
            const auto W = (float) in.width;
            const auto s = in.uiScale;

            // For example, a uiScale of 1.25 gives 107.5, which rounds to 108.
            const auto band = titleBandHeight (s);
            g.setColour (palette::inputField);
            g.fillRect (juce::Rectangle<int> (0, 0, in.width, band));

            // Truncated toward zero; the rectangle below is only that tall because the gradient is
            // transparent beyond it.
            const auto glowRadius = (int) (90.0f * s);
            g.setGradientFill (radial (palette::gold.withAlpha ((juce::uint8) 0x0f), { 0.5f * W, 0.0f }, (float) glowRadius));
            g.fillRect (juce::Rectangle<int> (0, 0, in.width, glowRadius));

            // The rule fills the bottom t rows of the band: uiScale 0.5 gives 3 and 1.5 gives 6.
            const auto t = goldRuleThickness (s);
            const juce::Rectangle<int> rule (0, band - t, in.width, t);
            g.setGradientFill (saffraneGold (rule.toFloat(), 1.0f));
            g.fillRect (rule);

            // Engraved label along the rule: a darker copy one pixel lower.
            const juce::Font font ((float) juce::jmax (t - 1, 5));
            juce::GlyphArrangement glyphs;
            glyphs.addLineOfText (font, bandLabel(), 0.0f, 0.0f);
            // Passing true counts whitespace, so the trailing spaces are part of one copy's width.
            const auto labelWidth = (int) std::ceil (glyphs.getBoundingBox (0, -1, true).getWidth());
            // A zero width would divide by zero in the repeat count.
            if (labelWidth > 0)
            {
                // A 500 px window with a 120 px label gives 500 / 120 + 2 = 6 copies, more than
                // enough to cover the width.
                const auto text = bandLabel().repeatedString (bandLabel(), in.width / labelWidth + 2);
                g.setFont (font);
                g.setColour (palette::darkGold.withAlpha ((juce::uint8) 0x80));
                // The dark copy, one pixel lower, is drawn first; the pale copy then covers all of
                // it but its lower edge.
                g.drawText (text, juce::Rectangle<float> (0.0f, (float) (band - t + 1), W, (float) t), juce::Justification::centredLeft, false);
                g.setColour (palette::paleGold.withAlpha ((juce::uint8) 0x66));
                g.drawText (text, juce::Rectangle<float> (0.0f, (float) (band - t), W, (float) t), juce::Justification::centredLeft, false);
            }
        }

        void drawFrame (juce::Graphics& g, const SceneInputs& in)
        {
            const auto W = (float) in.width, H = (float) in.height;
            g.setGradientFill (saffraneGold ({ 0.0f, 0.0f, W, H }, 0.35f));
            // The truncation gives whole pixels only: uiScale 1.9 gives 1 px and 2.0 gives 2 px.
            g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, W, H), (float) (int) juce::jmax (in.uiScale, 1.0f));
        }

        void drawWatermark (juce::Graphics& g, const SceneInputs& in)
        {
            const auto mark = watermarkBounds (in);
            if (mark.isEmpty())
                return;
            // The opacity stays in the graphics state, so it is set back to 1 for the layers after
            // this one.
            g.setOpacity (0.06f);
            g.drawImageWithin (in.logo, mark.getX(), mark.getY(), mark.getWidth(), mark.getHeight(), juce::RectanglePlacement::centred);
            g.setOpacity (1.0f);
        }
    }

    // Each star takes six draws in a fixed order; adding or reordering a draw moves every star
    // after it. Stars fill the top 72% of the height, truncated to whole pixels.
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

            // Twinkle runs 0..1 at a rate between 0.6 and 2.4 per unit of phase, offset by the
            // star's x position.
            const auto twinkle = 0.5f * std::sin ((0.6f + 1.8f * v) * phi + 28.0f * fx) + 0.5f;
            // Alpha ranges from 0.55 × 0.12 × 0.35 ≈ 0.023 up to 0.55 × 0.67 ≈ 0.37.
            const auto alpha = 0.55f * (0.12f + 0.55f * b) * (0.35f + 0.65f * twinkle);
            const auto base = k > 0.72f ? palette::lightGold : juce::Colours::white;
            // Diameters run from 0.6 to 2.2 px.
            const auto d = 0.6f + 1.6f * z;

            star.bounds = { fx * W, fy * ys, d, d };
            star.colour = base.withAlpha (alpha);
        }
        return stars;
    }

    juce::Rectangle<int> starPatch (const Star& star)
    {
        // Rounded out and padded by one pixel so the antialiased edge of the ellipse falls inside
        // the patch.
        return star.bounds.getSmallestIntegerContainer().expanded (1);
    }

    int titleBandHeight (float uiScale)   { return roundHalfAway (86.0f * uiScale); }
    int goldRuleThickness (float uiScale) { return juce::jmax (3, (int) (4.0f * uiScale)); }

    juce::Rectangle<int> watermarkBounds (const SceneInputs& in)
    {
        // The watermark uses only the space below the donate button; under 81 px, or without a
        // valid logo, the bounds come back empty and drawWatermark draws nothing.
        const auto yd = in.donateBounds.getBottom();
        const auto F = (float) (in.height - yd);
        if (in.height - yd < 81 || ! in.logo.isValid())
            return {};

        const auto W = (float) in.width;
        const auto iw = (float) in.logo.getWidth(), ih = (float) in.logo.getHeight();
        // Width is limited to 70% of the window and to 1.6 F, with height following the logo's
        // aspect. With W 800, F 200 and a square logo this gives 320 × 320, which the branch below
        // cuts to 180 × 180.
        auto bw = juce::jmin (0.7f * W, 1.6f * F);
        auto bh = bw * ih / iw;
        if (bh > 0.9f * F)
        {
            bw = iw * 0.9f * F / ih;
            bh = 0.9f * F;
        }
        // Centred horizontally and within the free area, then truncated to whole pixels.
        return { (int) ((W - bw) / 2.0f), (int) ((float) yd + (F - bh) / 2.0f), (int) bw, (int) bh };
    }

    void drawFlowerGrid (juce::Graphics& g, juce::Point<float> centre, float spacing, juce::Colour colour)
    {
        g.setColour (colour);
        forEachFlowerCircle (centre, spacing, [&] (juce::Rectangle<float> box) { g.drawEllipse (box, 0.7f); });
    }

    void drawSky (juce::Graphics& g, const SceneInputs& in)
    {
        const auto W = (float) in.width, H = (float) in.height;
        using namespace palette::night;
        // A vertical blend from top to bottom, with extra stops at 42%, 64% and 82% of the height.
        juce::ColourGradient sky (skyTop, 0.5f * W, 0.0f, skyBottom, 0.5f * W, H, false);
        sky.addColour (0.42, sky42);
        sky.addColour (0.64, sky64);
        sky.addColour (0.82, sky82);
        fillWindow (g, in, sky);
    }

    void drawStars (juce::Graphics& g, const SceneInputs& in)
    {
        // starField is rebuilt on every call; the stars stay where they are and only their alpha
        // moves.
        for (const auto& star : starField (in))
        {
            g.setColour (star.colour);
            g.fillEllipse (star.bounds);
        }
    }

    void drawCornerGlows (juce::Graphics& g, const SceneInputs& in)
    {
        const auto W = (float) in.width, H = (float) in.height;
        // The index serves both cornerGlowCentres and palette::night::cornerGlow, so the two
        // arrays must keep the same length and order.
        for (size_t i = 0; i < std::size (cornerGlowCentres); ++i)
        {
            const auto c = cornerGlowCentres[i];
            // Each glow fills the whole window with a fade of radius 0.55 × the shorter side,
            // centred at fractions of the width and height.
            fillWindow (g, in, radial (palette::night::cornerGlow[i], { c.x * W, c.y * H }, 0.55f * minSide (in)));
        }
    }

    void drawPyramids (juce::Graphics& g, const SceneInputs& in)
    {
        struct Pyramid { float centre, base, apex; };
        const auto W = (float) in.width, H = (float) in.height;
        // For a height of 600, the baseline sits at 420 and u at 96, so the middle apex rises 81.6
        // px.
        const auto y0 = (float) (int) (0.7f * H);
        const auto u = (float) (int) (0.16f * H);
        const Pyramid pyramids[] = { { 0.22f * W, 0.30f * W, 0.55f * u },
                                     { 0.55f * W, 0.46f * W, 0.85f * u },
                                     { 0.82f * W, 0.26f * W, 0.45f * u } };

        for (const auto& p : pyramids)
        {
            juce::Path body;
            body.startNewSubPath (p.centre - p.base / 2.0f, y0);
            body.lineTo (p.centre, y0 - p.apex);
            body.lineTo (p.centre + p.base / 2.0f, y0);
            body.closeSubPath();

            g.setColour (palette::night::pyramid);
            g.fillPath (body);
            g.setColour (palette::lightGold.withAlpha ((juce::uint8) 0x1a));
            // Only the right slope gets the faint highlight.
            g.drawLine (p.centre, y0 - p.apex, p.centre + p.base / 2.0f, y0, 1.0f);
        }
    }

    juce::Point<float> animationCentre (const SceneInputs& in)
    {
        // The glow, both figures and animationArea all share this point.
        return { 0.5f * (float) in.width, 0.58f * (float) in.height };
    }

    // For example, an 800 × 600 window gives 0.49 × 600 + 4 = 298 px.
    float animationRadius (const SceneInputs& in)
    {
        // The breathing glow at its widest (0.49 m) is the largest; the ring
        // figure ends at 0.42 m plus its 2 px dots. A few pixels for edges.
        return 0.49f * minSide (in) + 4.0f;
    }

    void drawBreathingGlow (juce::Graphics& g, const SceneInputs& in)
    {
        // beta runs 0..1 and completes a cycle every 2π / 0.6 ≈ 10.5 units of phase, so the radius
        // swings between 0.46 and 0.49 of the shorter side.
        const auto beta = 0.5f * std::sin (0.6f * in.phase) + 0.5f;
        const auto radius = (0.46f + 0.03f * beta) * minSide (in);
        auto glow = radial (palette::gold.withAlpha (0.2f + 0.05f * beta), animationCentre (in), radius);
        glow.addColour (0.5, palette::night::glowViolet);

        // Transparent beyond its radius: only its disc needs filling.
        juce::Graphics::ScopedSaveState saved (g);
        // Strips 2 px wider than the radius include the fade's edge. If the disc lies off the
        // window the clip is empty and nothing is filled.
        if (g.reduceClipRegion (discStrips (animationCentre (in), radius + 2.0f, { in.width, in.height })))
            fillWindow (g, in, glow);
    }

    void drawLatticeFigure (juce::Graphics& g, const SceneInputs& in)
    {
        const auto c = animationCentre (in);
        const auto r = 0.135f * minSide (in);
        // The six outer points, at √3 r and offset by 30°, sit between pairs of inner points.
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

        // The opposite sign to the ring figure's rotation makes the two figures turn opposite ways
        // at different rates.
        FigureStrokes strokes (g, juce::AffineTransform::rotation (-0.05f * in.phase, c.x, c.y));

        g.setColour (palette::gold.withAlpha ((juce::uint8) 0x06));
        // Every pair of the 13 points is joined, giving 13 × 12 / 2 = 78 lines, each clipped on
        // its own.
        for (size_t i = 0; i < 12; ++i)
            for (size_t j = i + 1; j < 13; ++j)
                strokes.line (points[i], points[j], 0.4f);

        g.setColour (palette::gold.withAlpha ((juce::uint8) 0x0b));
        for (const auto& p : points)
            strokes.circle ({ p.x - r / 2.0f, p.y - r / 2.0f, r, r }, 0.8f);
    }

    void drawRingFigure (juce::Graphics& g, const SceneInputs& in)
    {
        const auto c = animationCentre (in);
        const auto rho = 0.42f * minSide (in);

        FigureStrokes strokes (g, juce::AffineTransform::rotation (0.035f * in.phase, c.x, c.y));

        g.setColour (palette::gold.withAlpha ((juce::uint8) 0x0f));
        // Five rings evenly spaced out to rho.
        for (int ring = 1; ring <= 5; ++ring)
        {
            const auto radius = rho * (float) ring / 5.0f;
            strokes.circle ({ c.x - radius, c.y - radius, 2.0f * radius, 2.0f * radius }, 0.8f);
        }

        for (int i = 0; i < 12; ++i)
        {
            // Twelve spokes 30° apart, the first pointing straight up because y grows downward.
            const auto theta = (float) i * pi / 6.0f - pi / 2.0f;
            const juce::Point<float> end (c.x + rho * std::cos (theta), c.y + rho * std::sin (theta));
            strokes.line (c, end, 0.55f);
            // A 4 px dot ends each spoke; its 2 px radius is what animationRadius allows for.
            strokes.dot ({ end.x - 2.0f, end.y - 2.0f, 4.0f, 4.0f });
        }

        g.setColour (palette::gold.withAlpha ((juce::uint8) 0x17));
        // At 0.16 rho spacing the grid's outer circles reach 3 × 0.16 = 0.48 rho; each one still
        // goes through its own clip.
        forEachFlowerCircle (c, 0.16f * rho, [&] (juce::Rectangle<float> box) { strokes.circle (box, 0.7f); });
    }

    void drawVignette (juce::Graphics& g, const SceneInputs& in)
    {
        // The radius is the distance from the centre to the top-left corner. Bottom corners lie
        // farther away and take the edge colour.
        juce::ColourGradient vignette (juce::Colours::transparentBlack, { 0.5f * (float) in.width, 0.46f * (float) in.height },
                                       palette::night::vignetteEdge, { 0.0f, 0.0f }, true);
        // Fully transparent out to 62% of the radius, then darkening toward vignetteEdge.
        vignette.addColour (0.62, juce::Colours::transparentBlack);
        fillWindow (g, in, vignette);
    }

    namespace
    {
        // Ornament centres and their grid spacing.
        struct Ornament { juce::Point<float> centre; float spacing; };

        std::array<Ornament, 2> cornerOrnaments (const SceneInputs& in)
        {
            const auto W = (float) in.width, H = (float) in.height;
            const auto a = 0.05f * minSide (in);
            // Each ornament sits 1.1 a in from the side and bottom edges, but its outer circles
            // reach 3 × 0.5 a = 1.5 a, so the edges cut them.
            return { { { { 1.1f * a, H - 1.1f * a }, 0.5f * a }, { { W - 1.1f * a, H - 1.1f * a }, 0.5f * a } } };
        }
    }

    // Cut by the window edges on purpose.
    void drawCornerOrnaments (juce::Graphics& g, const SceneInputs& in)
    {
        for (const auto& ornament : cornerOrnaments (in))
            drawFlowerGrid (g, ornament.centre, ornament.spacing, palette::gold.withAlpha ((juce::uint8) 0x2e));
    }

    juce::RectangleList<int> cornerOrnamentAreas (const SceneInputs& in)
    {
        juce::RectangleList<int> areas;
        for (const auto& ornament : cornerOrnaments (in))
        {
            // The outer circles reach 3 g from the centre, and their strokes a little more.
            const auto reach = 3.0f * ornament.spacing + 2.0f;
            // For a shorter side of 600, a is 30, the spacing 15 and reach 47, giving a 94 px
            // square that may extend past the window.
            areas.add (juce::Rectangle<float> (2.0f * reach, 2.0f * reach).withCentre (ornament.centre).getSmallestIntegerContainer());
        }
        return areas;
    }

    void drawTitleFrameAndWatermark (juce::Graphics& g, const SceneInputs& in)
    {
        // The frame is drawn over the band, and the watermark last.
        drawTitleBand (g, in);
        drawFrame (g, in);
        drawWatermark (g, in);
    }

    const std::array<SceneLayer, 10>& sceneLayers()
    {
        // The listed order is the painting order. A reach function is given only for layers that
        // change over time; the three moving layers share animationArea.
        static const std::array<SceneLayer, 10> layers {{
            { drawSky,                    LayerChange::none,          nullptr },
            { drawStars,                  LayerChange::twinkles,      nullptr },
            { drawCornerGlows,            LayerChange::none,          nullptr },
            { drawPyramids,               LayerChange::none,          nullptr },
            { drawBreathingGlow,          LayerChange::moves,         animationArea },
            { drawLatticeFigure,          LayerChange::moves,         animationArea },
            { drawRingFigure,             LayerChange::moves,         animationArea },
            { drawVignette,               LayerChange::none,          nullptr },
            { drawCornerOrnaments,        LayerChange::roundsIfBaked, cornerOrnamentAreas },
            { drawTitleFrameAndWatermark, LayerChange::none,          nullptr },
        }};
        return layers;
    }

    void drawProceduralBackground (juce::Graphics& g, const SceneInputs& in)
    {
        for (const auto& layer : sceneLayers())
            layer.draw (g, in);
    }

    juce::RectangleList<int> animationArea (const SceneInputs& in)
    {
        const auto c = animationCentre (in);
        const auto r = animationRadius (in);
        // A square of side 2r around the centre, rounded outward and cut to the window.
        return juce::Rectangle<int>::leftTopRightBottom ((int) std::floor (c.x - r), (int) std::floor (c.y - r),
                                                         (int) std::ceil (c.x + r), (int) std::ceil (c.y + r))
                   .getIntersection ({ in.width, in.height });
    }

    juce::RectangleList<int> sceneChangesSince (const SceneInputs& in, float otherPhase)
    {
        juce::RectangleList<int> changes;
        decltype (SceneLayer::reach) added = nullptr;
        for (const auto& layer : sceneLayers())
        {
            // Only a reach equal to the previous one added is skipped, so the three adjacent
            // moving layers add animationArea once. roundsIfBaked layers are not included here.
            if (layer.change == LayerChange::moves && layer.reach != added)
            {
                changes.add (layer.reach (in));
                added = layer.reach;
            }
        }

        auto other = in;
        other.phase = otherPhase;
        // Both fields come from the same seed, so index i is the same star in each and only the
        // alpha can differ.
        const auto now = starField (in);
        const auto before = starField (other);
        const juce::Rectangle<int> window (0, 0, in.width, in.height);
        // Only stars whose 8-bit alpha differs are added, so changes too small to show cause no
        // repaint.
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i].colour.getAlpha() != before[i].colour.getAlpha())
                changes.add (starPatch (now[i]).getIntersection (window));
        return changes;
    }
}
