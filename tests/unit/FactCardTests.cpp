/*
 * Checks FactCard geometry and painting, the fact table with its random picker, and the editor's
 * clickable link regions. Layout tests compare layoutFor and patternCentres against worked
 * rectangles and ring distances. Paint tests render a card through paintCard and count pixels that
 * pass a colour predicate inside the rectangles the layout promises, so both the drawn rows and
 * the gaps between them are checked. The EditorLinks fixture asserts the region rectangles in
 * SetUp before each of its tests, so every probed point sits at a known offset from those edges. A
 * BrowserStandIn records each address the editor opens.
 */
#include "BrowserStandIn.h"
#include "EditorHarness.h"
#include "FactCard.h"
#include "FactTexts.h"
#include "MusicTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <set>

namespace
{
    // Paints straight into a cleared ARGB image of the card's own size, so no window is needed and
    // any pixel the card leaves untouched keeps alpha 0, which the rounded-corner check relies on.
    juce::Image paintCard (FactCard& card)
    {
        juce::Image image (juce::Image::ARGB, card.getWidth(), card.getHeight(), true);
        juce::Graphics g (image);
        card.paint (g);
        return image;
    }

    // Pixels in the rectangle that pass the test.
    int countPixels (const juce::Image& image, juce::Rectangle<int> area, std::function<bool (juce::Colour)> test)
    {
        int n = 0;
        // The bounds are half-open, from getX to getRight() - 1, so a 34 x 1 rectangle is exactly
        // 34 pixels; that is what lets the underline check demand an exact count.
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += test (image.getPixelAt (x, y)) ? 1 : 0;
        return n;
    }

    // Text and strokes are bright; the panel and its faint circles are not.
    bool bright (juce::Colour c) { return c.getAlpha() > 0x80 && c.getBrightness() > 0.45f; }

    // Each colour channel must lie within tolerance of the target and the pixel must be nearly
    // opaque, so a faint or half-transparent stroke never matches, whatever its hue.
    bool near (juce::Colour c, juce::uint32 argb, int tolerance = 40)
    {
        const juce::Colour want (argb);
        return std::abs (c.getRed() - want.getRed()) <= tolerance
            && std::abs (c.getGreen() - want.getGreen()) <= tolerance
            && std::abs (c.getBlue() - want.getBlue()) <= tolerance
            && c.getAlpha() > 0xc0;
    }

    bool isGold (juce::Colour c)      { return near (c, 0xffd4a017, 30); }
    bool isLightGold (juce::Colour c) { return near (c, 0xfff0c040, 30); }
    bool isCream (juce::Colour c)     { return near (c, 0xfff0e8d0, 30) && c.getBlue() > 0xb0; }
    // Any hue passes as long as saturation is low and the pixel is neither dark nor faint, so the
    // footer's exact shade of grey does not matter.
    bool isGrey (juce::Colour c)      { return c.getAlpha() > 0xc0 && c.getSaturation() < 0.25f && c.getBrightness() > 0.3f; }
}

//==============================================================================
TEST (FactCard, RowsOfBothWorkedCardSizes)
{
    using R = juce::Rectangle<float>;
    // Both sizes follow one scheme for a W x H card: rows start at x 20 and are W - 40 wide, the
    // body runs from y 80 with height H - 98 (182 at 280, 102 at 200), the footer sits at y H - 16
    // spanning x 18 to W - 18, and the close circle is a 20 px square at W - 30, 10 inside a 28 px
    // click square.
    struct Case { int w, h; R header, underline, title, body, footer, close; juce::Rectangle<int> click; };

    const Case cases[] = {
        { 440, 280, { 20, 18, 400, 20 }, { 20, 39, 34, 1.5f }, { 20, 46, 400, 28 }, { 20, 80, 400, 182 },
          { 18, 264, 404, 14 }, { 410, 10, 20, 20 }, { 406, 6, 28, 28 } },
        { 370, 200, { 20, 18, 330, 20 }, { 20, 39, 34, 1.5f }, { 20, 46, 330, 28 }, { 20, 80, 330, 102 },
          { 18, 184, 334, 14 }, { 340, 10, 20, 20 }, { 336, 6, 28, 28 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        const auto layout = FactCard::layoutFor (c.w, c.h);
        EXPECT_EQ (layout.header, c.header);
        EXPECT_EQ (layout.underline, c.underline);
        EXPECT_EQ (layout.title, c.title);
        EXPECT_EQ (layout.body, c.body);
        EXPECT_EQ (layout.footer, c.footer);
        EXPECT_EQ (layout.closeCircle, c.close);
        EXPECT_EQ (layout.closeClickArea, c.click);  // x W-34 .. W-7, y 6 .. 33
    }
}

// At these sizes the margins exceed the card, so W - 40 or H - 98 would come out negative;
// layoutFor has to clamp every row's width and height at zero.
TEST (FactCard, TinyCardsNeverGetNegativeRows)
{
    for (auto [w, h] : { std::pair { 0, 0 }, { 30, 3 }, { 50, 40 } })
    {
        const auto layout = FactCard::layoutFor (w, h);
        for (auto r : { layout.header, layout.title, layout.body, layout.footer })
        {
            EXPECT_GE (r.getWidth(), 0.0f);
            EXPECT_GE (r.getHeight(), 0.0f);
        }
    }
}

TEST (FactCard, PatternIs43LatticeCirclesInRingsAroundTheCentre)
{
    for (auto [w, h] : { std::pair { 440, 280 }, { 370, 200 } })
    {
        // The pattern's centre is the card's middle moved 14 px down, for example (220, 154) at
        // 440 x 280.
        const juce::Point<float> centre { (float) w / 2.0f, (float) h / 2.0f + 14.0f };
        const auto centres = FactCard::patternCentres (w, h);
        ASSERT_EQ (centres.size(), 43u);

        // Rounding distances to hundredths groups the circles of one ring under one key despite
        // float error in the computed centres.
        std::map<int, int> ringSizes;  // distance in hundredths -> circles
        for (auto p : centres)
            ++ringSizes[(int) std::lround (p.getDistanceFrom (centre) * 100.0f)];

        // The radii are 24 times 1, root 3, 2, root 7, 3 and root 12, the neighbour distances on a
        // triangular lattice of spacing 24, giving 1 + 6 + 6 + 6 + 12 + 6 + 6 = 43 circles; both
        // card sizes expect the same rings, so the pattern does not scale with the card.
        const std::map<int, int> expected { { 0, 1 }, { 2400, 6 }, { 4157, 6 }, { 4800, 6 },
                                            { 6350, 12 }, { 7200, 6 }, { 8314, 6 } };
        EXPECT_EQ (ringSizes, expected);
    }
}

TEST (FactCard, PaintedFactCardPutsEachRowWhereTheLayoutSays)
{
    // Fact 6 at 440 x 280, the first worked size, so every rectangle probed below is a row from
    // that case.
    FactCard card ("Mars", vantrel::facts()[6].text);
    card.setSize (440, 280);
    const auto image = paintCard (card);

    // Rounded corner left clear, panel behind the text, cross in light gold.
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_TRUE (near (image.getPixelAt (220, 60), 0xff1f1f22, 12)) << image.getPixelAt (220, 60).toDisplayString (true);
    // (420, 20) is the centre of the close circle, which spans x 410 to 430 and y 10 to 30.
    EXPECT_TRUE (isLightGold (image.getPixelAt (420, 20))) << image.getPixelAt (420, 20).toDisplayString (true);

    EXPECT_GT (countPixels (image, { 20, 18, 120, 20 }, isGold), 10);           // header
    const auto halfGold = [] (juce::Colour c) { return near (c, 0xff7a601d, 16); };  // 80D4A017 on the panel
    // The underline is 1.5 px tall from y 39, so row 39 is fully covered and each of its 34 pixels
    // must show the blended colour.
    EXPECT_EQ (countPixels (image, { 20, 39, 34, 1 }, halfGold), 34);           // underline
    // Gap rectangles must hold no bright pixel at all, so a row drawn taller than its rectangle,
    // or shifted down, is caught here.
    EXPECT_EQ (countPixels (image, { 55, 39, 340, 7 }, bright), 0);             // gap under the header
    EXPECT_GT (countPixels (image, { 20, 46, 200, 28 }, isLightGold), 20);      // title
    EXPECT_EQ (countPixels (image, { 20, 74, 380, 6 }, bright), 0);             // gap under the title
    EXPECT_GT (countPixels (image, { 20, 80, 400, 40 }, isCream), 50);          // body
    EXPECT_EQ (countPixels (image, { 5, 20, 14, 240 }, bright), 0);             // left margin
    // The footer ends at x 422, so grey text is sought in its last 100 px while its first 200 px
    // must stay dark; together these tell right alignment from left.
    EXPECT_GT (countPixels (image, { 322, 264, 100, 14 }, isGrey), 10);         // footer, right-aligned
    EXPECT_EQ (countPixels (image, { 20, 264, 200, 14 }, bright), 0);
}

//==============================================================================
TEST (Facts, TitlesOrderLengthsAndPlainAscii)
{
    // A null entry skips only the title comparison; that fact still has to meet the length, ASCII
    // and distinctness checks.
    const char* const titles[vantrel::numFacts] = {
        "Earth Year - the OM Tone", "Earth Day Tone", "The Sun's Tone", "The Moon's Tone", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus",
        "Neptune", "Pluto", "What an Octave Really Is", "Why 440 Hz?", "The 432 Hz Debate", "Your Hearing Range", "The Perfect Fifth", "Pythagoras & Whole Numbers", "The Harmonic Series", "Middle C",
        "Schumann Resonance", "The Solfeggio Frequencies", "528 Hz - the 'Love' Frequency", "40 Hz Gamma", "Below Hearing: Infrasound", "Above Hearing: Ultrasound", "Sound Becomes Shape: Cymatics", "Wavelength = Speed / Frequency", "The Golden Ratio", "Flower of Life -> Platonic Solids",
        "The Seed of Life", "Vesica Piscis", "The Monochord", "Equal Temperament", "Why Twelve?", "Spirals Everywhere", "Tuning From Thin Air", "Where the Mud Lives", "The Air Band", "Sub vs Bass",
        "Taming Sibilance", "Timbre = Harmonics", nullptr, "Resonance", "Sympathetic Vibration", "The Wine Glass", "Beats", "Binaural Beats", "Saturn's Radio Song", "The Sun Rings Like a Bell",
        "Black Hole in B-flat", "Space Is Silent", "Pythagoras & the Spheres", "Sri Yantra", "The Torus", "64 Tetrahedrons", "Squaring the Circle", "Fibonacci in Sound", "The Great Pyramid's Resonance", "Egyptian Tuning",
        nullptr, "Just Intonation", "The Comma", "Why Pianos Are 'Detuned'", "The Missing Fundamental", "Loudness Isn't Linear", "The Haas Effect", "Phantom Center", "Q", "Cut, Don't Boost",
        "Headroom", "The Fletcher-Munson Curve", "Phase",
    };

    // Where char is signed, the bytes of multi-byte characters are negative and fail the first
    // comparison, otherwise they exceed 126, so either way only printable ASCII passes.
    const auto plainAscii = [] (const char* s)
    {
        for (; *s != 0; ++s)
            if (*s < 32 || *s > 126)
                return false;
        return true;
    };

    std::set<std::string> distinctTexts;
    // Asserted rather than expected, because the loop indexes facts() up to numFacts and must not
    // run on a shorter table.
    ASSERT_EQ (vantrel::facts().size(), 73u);

    for (int i = 0; i < vantrel::numFacts; ++i)
    {
        SCOPED_TRACE (i);
        const auto& fact = vantrel::facts()[(size_t) i];

        if (titles[i] != nullptr)
        {
            EXPECT_STREQ (fact.title, titles[i]);
        }

        EXPECT_GE (std::strlen (fact.title), 1u);
        EXPECT_LE (std::strlen (fact.title), 33u);
        EXPECT_GE (std::strlen (fact.text), 78u);
        EXPECT_LE (std::strlen (fact.text), 178u);
        EXPECT_TRUE (plainAscii (fact.title) && plainAscii (fact.text));
        distinctTexts.insert (fact.text);
    }

    // A repeated text collapses into one set entry, so any duplicate leaves the set short of
    // numFacts.
    EXPECT_EQ (distinctTexts.size(), (size_t) vantrel::numFacts);
}

TEST (Facts, QuotedTextsStandAsWritten)
{
    // Compared character for character, so any rewording of these four facts fails.
    const std::pair<int, const char*> quoted[] = {
        { 0, "The Earth's orbit around the Sun, raised 32 octaves, lands on 136.10 Hz (about C#). It's the classic 'OM' meditation tone used in sitars and tuning forks worldwide." },
        { 6, "Mars maps to about 144.72 Hz (around D) - the tone of energy, will and action." },
        { 36, "Pythagorean tuning is built entirely by stacking the 3:2 fifth over and over. Pure ratios, but they never quite close the circle - a puzzle that haunted music for centuries." },
        { 68, "Q sets how wide or narrow an EQ move is. High Q = surgical (great for killing a single resonance); low Q = broad and musical (great for tone shaping)." },
    };

    for (auto [index, text] : quoted)
        EXPECT_STREQ (vantrel::facts()[(size_t) index].text, text) << index;
}

TEST (Facts, ThousandClicksNeverRepeatAndReachEveryFact)
{
    // A fixed seed makes the sequence of picks, and so any failure, the same from run to run.
    juce::Random random (20240613);
    std::set<int> seen;
    int last = -1;

    for (int click = 0; click < 1000; ++click)
    {
        // Each call gets the index shown last and must return a different one in range; over 1000
        // calls every one of the 73 indices must appear.
        const auto index = vantrel::nextFactIndex (last, random);
        ASSERT_GE (index, 0);
        ASSERT_LT (index, vantrel::numFacts);
        ASSERT_NE (index, last) << "click " << click;
        seen.insert (index);
        last = index;
    }

    EXPECT_EQ (seen.size(), (size_t) vantrel::numFacts);
}

TEST (Facts, FirstClickCanShowFactZero)
{
    // Nothing shown yet (-1), so index 0 is not excluded.
    bool sawZero = false;
    // The loop stops at the first seed whose first pick is 0 and fails only if none of the 2000
    // seeds gives it.
    for (juce::int64 seed = 0; seed < 2000 && ! sawZero; ++seed)
    {
        juce::Random random (seed);
        sawZero = vantrel::nextFactIndex (-1, random) == 0;
    }
    EXPECT_TRUE (sawZero);
}

TEST (FactCard, MadeCardsHaveTheirSizesAndTexts)
{
    const auto fact = makeFactCard (36);
    EXPECT_EQ (fact->getBounds(), juce::Rectangle<int> (0, 0, 440, 280));
    EXPECT_EQ (fact->getTitle(), "Tuning From Thin Air");

    // Tone cards take an index into solfeggioInfo, with the entry's second member as their text;
    // index 1 is titled '528 Hz'.
    const auto tone = makeToneCard (1);
    ASSERT_NE (tone, nullptr);
    EXPECT_EQ (tone->getBounds(), juce::Rectangle<int> (0, 0, 370, 200));
    EXPECT_EQ (tone->getTitle(), "528 Hz");
    EXPECT_EQ (tone->getText(), vantrel::solfeggioInfo()[1].second);

    // Header and footer as on a fact card, in the narrower rows.
    const auto image = paintCard (*tone);
    EXPECT_GT (countPixels (image, { 20, 18, 120, 20 }, isGold), 10);
    EXPECT_GT (countPixels (image, { 20, 46, 100, 28 }, isLightGold), 20);
    // The narrower footer ends at x 352, so its last 100 px start at 252.
    EXPECT_GT (countPixels (image, { 252, 184, 100, 14 }, isGrey), 10);

    // Indices -1 and 6 give no card at all.
    EXPECT_EQ (makeToneCard (-1), nullptr);
    EXPECT_EQ (makeToneCard (6), nullptr);
}

//==============================================================================
// The window's clickable regions, where the layout puts them at 751 x 720.
class EditorLinks : public ::testing::Test
{
protected:
    // A failed assertion here marks the test failed and skips its body, so no case below runs
    // against a moved region.
    void SetUp() override
    {
        const auto view = h.view();
        ASSERT_EQ (h.editor().getBounds(), juce::Rectangle<int> (0, 0, 751, 720));
        ASSERT_EQ (view.logoArea(), juce::Rectangle<int> (30, 0, 180, 122));
        ASSERT_EQ (view.creditArea(), juce::Rectangle<int> (203, 128, 345, 13));
        // Six footer labels, each 75 x 20 at y 670.
        const int footerX[] = { 38, 158, 278, 399, 519, 639 };
        for (size_t i = 0; i < 6; ++i)
            ASSERT_EQ (view.solfeggioAreas()[i], juce::Rectangle<int> (footerX[i], 670, 75, 20));
    }

    // Reports the cursor after this single move, so each result reflects the region the mouse has
    // just entered or left, and the order of calls matters.
    bool handAt (juce::Point<int> p)
    {
        h.moveMouseTo (p);
        return h.editor().getMouseCursor() == juce::MouseCursor::PointingHandCursor;
    }

    EditorHarness h;
    BrowserStandIn browser;
};

TEST_F (EditorLinks, RegionEdgesForCursorAndClick)
{
    // Regions include their top and left edges and exclude the right and bottom: the logo spans x
    // 30..209 and y 0..121, the credit line x 203..547 and y 128..140, and footer label 0 x
    // 38..112 and y 670..689.
    struct Case { int x, y; bool hand; bool opensSite; };

    const Case cases[] = {
        { 30, 0, true, true },        // logo, top-left corner inside
        { 209, 121, true, true },     // logo, last pixel
        { 210, 60, false, false },    // logo right edge: outside
        { 100, 122, false, false },   // logo bottom edge: outside
        { 29, 60, false, false },
        { 203, 128, true, true },     // credit line
        { 547, 140, true, true },
        { 548, 130, false, false },
        { 300, 141, false, false },
        { 113, 680, false, false },   // right edge of footer label 0
        { 38, 690, false, false },    // bottom edge of footer label 0
        { 400, 400, false, false },   // empty background
    };

    // Counts the clicks expected to have opened the site so far.
    int opened = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.x) + ", " + juce::String (c.y));
        EXPECT_EQ (handAt ({ c.x, c.y }), c.hand);
        h.clickAt ({ c.x, c.y });

        // A click that opens the site is waited for, so one that should not
        // shows up as one address too many.
        if (c.opensSite)
        {
            // opened is raised first, so the wait is for the new total and not the old one.
            EXPECT_EQ (browser.addressesOnceThereAre (++opened).size(), opened);
        }
    }

    // An opening that arrives late, after the last wait, lands within this pause and makes the
    // list longer than expected.
    juce::Thread::sleep (300);
    juce::StringArray expected;
    for (int i = 0; i < opened; ++i)
        expected.add ("https://orsolen.com/");
    EXPECT_EQ (browser.addressesSoFar(), expected);
    // None of these clicks, including the one on empty background, may have shown a fact.
    EXPECT_EQ (h.view().lastFactIndex(), -1);
}

TEST_F (EditorLinks, HandOverEveryFooterLabel)
{
    for (const auto& area : h.view().solfeggioAreas())
    {
        EXPECT_TRUE (handAt (area.getTopLeft()));
        EXPECT_TRUE (handAt (area.getBottomRight() - juce::Point<int> (1, 1)));
    }
}

TEST_F (EditorLinks, ArrowReturnsAtTheFirstMoveOffARegion)
{
    // Leaving the logo at x 210 brings back the default cursor on that single move; the later
    // moves go from the credit line straight to a footer label and keep the hand.
    EXPECT_TRUE (handAt ({ 100, 60 }));
    EXPECT_FALSE (handAt ({ 210, 60 }));
    EXPECT_TRUE (h.editor().getMouseCursor() == juce::MouseCursor());

    EXPECT_TRUE (handAt ({ 300, 130 }));
    EXPECT_TRUE (handAt ({ 40, 675 }));
    EXPECT_FALSE (handAt ({ 400, 400 }));
}

TEST_F (EditorLinks, NoChildTakesTheMouseOverARegion)
{
    // The credit line is a label, but it lets the mouse through to the editor.
    auto& editor = h.editor();
    editor.setVisible (true);  // hit-testing skips hidden components
    const auto view = h.view();
    std::vector<juce::Rectangle<int>> regions { view.logoArea(), view.creditArea() };
    regions.insert (regions.end(), view.solfeggioAreas().begin(), view.solfeggioAreas().end());

    // The top-left, centre and last pixel of each region must hit the editor itself, meaning no
    // child component covers any of them.
    for (auto r : regions)
        for (auto p : { r.getTopLeft(), r.getCentre(), r.getBottomRight() - juce::Point<int> (1, 1) })
            EXPECT_EQ (editor.getComponentAt (p), &editor) << p.toString();
}

TEST_F (EditorLinks, DonateOpensTheDonationPageOnly)
{
    // Exactly one donation address is expected; the pause and second read catch a click that also
    // opened the site or opened it twice.
    h.click (h.button ("DONATE"));
    EXPECT_EQ (browser.addressesOnceThereAre (1), juce::StringArray ("https://orsolen.com/donate/"));
    juce::Thread::sleep (300);
    EXPECT_EQ (browser.addressesSoFar(), juce::StringArray ("https://orsolen.com/donate/"));
}
