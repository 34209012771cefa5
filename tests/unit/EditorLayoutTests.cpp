/*
 * Checks the editor's layout: where each child sits at the reference size of 751 x 720 and at 1669
 * x 1600, and how the scale factor follows the window and is clamped. It also checks that fonts
 * and card scales follow that factor, that layout passes leave the key buttons with the window's
 * look-and-feel, and the resize limits. A last test checks that the frequency box paints the same
 * after a resize as in a window that was never resized. The bounds checks share one table, whose
 * rows read a rectangle from the harness and carry its expected value at both sizes.
 */
#include "EditorHarness.h"
#include "PaintTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using Rect = juce::Rectangle<int>;

namespace
{
    // One checked rectangle: a name for the failure message, a function that reads the rectangle
    // from the harness, and its expected value at each of the two tested sizes.
    struct LayoutRow
    {
        const char* name;
        std::function<Rect (const EditorHarness&)> bounds;
        Rect at751x720;
        Rect at1669x1600;
    };

    // getBounds is relative to the parent, here the editor, so every row compares in editor
    // coordinates.
    Rect of (const juce::Component& c) { return c.getBounds(); }

    // Expected values worked out by hand (751 x 720) and with single-precision
    // arithmetic outside the product (1669 x 1600).
    std::vector<LayoutRow> layoutTable()
    {
        using E = const EditorHarness&;
        using L = EditorHarness::Label;
        // creditLabel and creditArea expect the same rectangle at both sizes. The keyButtons rows
        // must agree with expectKeyRow, for example 44 + 11 * (51 + 5) = 660 for key 11 at the
        // reference size.
        return {
            { "creditLabel",          [] (E e) { return of (e.label (L::credit)); },          { 203, 128, 345, 13 },  { 451, 285, 768, 29 } },
            { "logoArea",             [] (E e) { return e.view().logoArea(); },                  { 30, 0, 180, 122 },    { 67, 0, 401, 272 } },
            { "creditArea",           [] (E e) { return e.view().creditArea(); },                { 203, 128, 345, 13 },  { 451, 285, 768, 29 } },
            { "keyHeadingLabel",      [] (E e) { return of (e.label (L::keyHeading)); },      { 44, 143, 300, 13 },   { 97, 317, 668, 29 } },
            { "keyInfoLabel",         [] (E e) { return of (e.label (L::keyInfo)); },         { 391, 143, 315, 13 },  { 868, 317, 701, 29 } },
            { "keyButtons[0]",        [] (E e) { return of (e.keyButton (0)); },       { 44, 160, 51, 50 },    { 97, 355, 114, 112 } },
            { "keyButtons[1]",        [] (E e) { return of (e.keyButton (1)); },       { 100, 160, 51, 50 },   { 221, 355, 114, 112 } },
            { "keyButtons[11]",       [] (E e) { return of (e.keyButton (11)); },      { 660, 160, 51, 50 },   { 1461, 355, 114, 112 } },
            { "clearButton",          [] (E e) { return of (e.button ("Clear")); },          { 635, 216, 75, 11 },   { 1410, 480, 167, 24 } },
            { "freqHeadingLabel",     [] (E e) { return of (e.label (L::freqHeading)); },     { 45, 216, 300, 12 },   { 100, 480, 668, 26 } },
            { "freqInput",            [] (E e) { return of (e.frequencyBox()); },            { 45, 228, 320, 62 },   { 100, 507, 711, 138 } },
            { "statusLabel",          [] (E e) { return of (e.label (L::status)); },          { 45, 293, 413, 12 },   { 100, 651, 918, 26 } },
            { "analysisArea",         [] (E e) { return e.view().analysisArea(); },              { 45, 305, 660, 100 },  { 100, 677, 1467, 224 } },
            { "analysisHeadingLabel", [] (E e) { return of (e.label (L::analysisHeading)); }, { 45, 409, 376, 13 },   { 100, 909, 835, 29 } },
            { "quickCards[0]",        [] (E e) { return of (e.card (0)); },        { 45, 421, 210, 136 },  { 100, 936, 467, 301 } },
            { "quickCards[1]",        [] (E e) { return of (e.card (1)); },        { 261, 421, 228, 136 }, { 579, 936, 508, 301 } },
            { "quickCards[2]",        [] (E e) { return of (e.card (2)); },        { 496, 421, 216, 136 }, { 1103, 936, 479, 301 } },
            { "spectrumDisplays[0]",  [] (E e) { return of (e.curve (0)); },  { 55, 506, 190, 43 },   { 122, 1123, 423, 96 } },
            { "spectrumDisplays[1]",  [] (E e) { return of (e.curve (1)); },  { 271, 506, 208, 43 },  { 601, 1123, 464, 96 } },
            { "spectrumDisplays[2]",  [] (E e) { return of (e.curve (2)); },  { 506, 506, 196, 43 },  { 1125, 1123, 435, 96 } },
            { "chartButton",          [] (E e) { return of (e.button ("SHOW FULL CHART")); },          { 45, 561, 667, 45 },   { 100, 1246, 1482, 100 } },
            { "factButton",           [] (E e) { return of (e.button ("DID YOU KNOW?")); },           { 190, 616, 174, 46 },  { 422, 1370, 387, 102 } },
            { "donateButton",         [] (E e) { return of (e.button ("DONATE")); },         { 386, 616, 174, 46 },  { 858, 1370, 387, 102 } },
            { "solfeggioAreas[0]",    [] (E e) { return e.view().solfeggioAreas()[0]; },         { 38, 670, 75, 20 },    { 84, 1488, 167, 45 } },
            { "solfeggioAreas[3]",    [] (E e) { return e.view().solfeggioAreas()[3]; },         { 399, 670, 75, 20 },   { 885, 1488, 167, 45 } },
            { "solfeggioAreas[5]",    [] (E e) { return e.view().solfeggioAreas()[5]; },         { 639, 670, 75, 20 },   { 1419, 1488, 167, 45 } },
        };
    }

    // Checks all twelve key buttons against one row of equal width w and height h_, each x moved
    // on by w + gap. At the large size this puts key 11 at 97 + 11 * (114 + 10) = 1461.
    void expectKeyRow (const EditorHarness& h, int x0, int y, int w, int h_, int gap)
    {
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ (h.keyButton (i).getBounds(), Rect (x0 + i * (w + gap), y, w, h_)) << "key " << i;
    }
}

TEST (EditorLayout, ReferenceSize)
{
    EditorHarness h;
    auto& e = h.editor();
    // A harness's window starts at 751 x 720, where the scale is exactly 1.
    ASSERT_EQ (e.getWidth(), 751);
    ASSERT_EQ (e.getHeight(), 720);
    EXPECT_EQ (h.view().uiScale(), 1.0f);

    for (const auto& row : layoutTable())
        EXPECT_EQ (row.bounds (h), row.at751x720) << row.name;

    expectKeyRow (h, 44, 160, 51, 50, 5);
    // The six footer areas are listed one by one because their steps are 120 or 121 pixels, not a
    // constant.
    const int footerX[] = { 38, 158, 278, 399, 519, 639 };
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ (h.view().solfeggioAreas()[i], Rect (footerX[i], 670, 75, 20)) << "footer " << i;

    // The key row never runs past the third card, and Clear shares its row's top edge.
    EXPECT_LE (h.keyButton (11).getRight(), h.card (2).getRight());
    EXPECT_EQ (h.button ("Clear").getY(), h.label (EditorHarness::Label::freqHeading).getY());
    // Clear has the same width as a footer area, 75 pixels at this size.
    EXPECT_EQ (h.button ("Clear").getWidth(), h.view().solfeggioAreas()[0].getWidth());
}

TEST (EditorLayout, LargeWindow)
{
    EditorHarness h;
    auto& e = h.editor();
    e.setSize (1669, 1600);
    // 1669 / 751 is about 2.2224 and 1600 / 720 about 2.2222, so height is the tighter side and
    // decides the scale.
    EXPECT_FLOAT_EQ (h.view().uiScale(), 1600.0f / 720.0f);

    for (const auto& row : layoutTable())
        EXPECT_EQ (row.bounds (h), row.at1669x1600) << row.name;

    // At this scale the gap between key buttons is 10 pixels and each step is 124.
    expectKeyRow (h, 97, 355, 114, 112, 10);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (h.card (i).getScale(), h.view().uiScale());

    // Back to the reference size gives the reference layout again: nothing is
    // carried over between passes.
    e.setSize (751, 720);
    for (const auto& row : layoutTable())
        EXPECT_EQ (row.bounds (h), row.at751x720) << row.name;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (h.card (i).getScale(), 1.0f);
}

TEST (EditorLayout, ScaleFollowsTheTighterSideAndIsClamped)
{
    struct Row { int w, h; float scale; };
    // The expected scale is the smaller of width / 751 and height / 720, held between 0.7 and 2.8.
    // For example, 525 / 751 is about 0.699 and is raised to 0.7, while 2103 x 2017 gives about
    // 2.8003 and 2.8014 and is cut to 2.8.
    const Row rows[] = {
        { 585, 560, 560.0f / 720.0f },    // smallest the window allows
        { 2400, 1600, 1600.0f / 720.0f }, // largest: height decides
        { 1502, 2000, 2.0f },             // width decides
        { 526, 1000, 526.0f / 751.0f },   // just above the floor
        { 525, 1000, 0.7f },
        { 1000, 503, 0.7f },
        { 300, 200, 0.7f },
        { 2103, 2017, 2.8f },
        { 4000, 4000, 2.8f },
        { 2102, 4000, 2102.0f / 751.0f },
    };

    EditorHarness h;
    for (const auto& row : rows)
    {
        // The rows at 300 x 200 and 4000 x 4000 expect the clamped scale, so they rely on setSize
        // not pulling the size back into the constrainer's limits.
        h.editor().setSize (row.w, row.h);
        EXPECT_FLOAT_EQ (h.view().uiScale(), row.scale) << row.w << " x " << row.h;
        // The status label's font is its base height of 9 times the scale, so it changes on each
        // row as well.
        EXPECT_FLOAT_EQ (h.label (EditorHarness::Label::status).getFont().getHeight(), 9.0f * row.scale);
        EXPECT_FLOAT_EQ (h.card (1).getScale(), row.scale);
    }
}

TEST (EditorLayout, FontsFollowTheScale)
{
    EditorHarness h;
    using L = EditorHarness::Label;

    struct Row { L label; float base; };
    const Row rows[] = {
        { L::credit, 8.5f }, { L::keyHeading, 8.5f }, { L::keyInfo, 9.0f },
        { L::freqHeading, 8.5f }, { L::status, 9.0f }, { L::analysisHeading, 8.5f },
    };

    for (float scale : { 1.0f, 2.0f })
    {
        // Both sizes are exact multiples of 751 x 720, so the scale is 1 and then 2 from either
        // side.
        h.editor().setSize ((int) (751 * scale), (int) (720 * scale));
        for (const auto& row : rows)
        {
            const auto font = h.label (row.label).getFont();
            EXPECT_FLOAT_EQ (font.getHeight(), row.base * scale) << h.label (row.label).getText();
            EXPECT_FALSE (font.isBold());
        }
        EXPECT_FLOAT_EQ (h.frequencyBox().getFont().getHeight(), 24.0f * scale);
    }
}

TEST (EditorLayout, KeyButtonsGetTheLookAndFeelOnEveryPass)
{
    EditorHarness h;
    auto& windowLook = h.editor().getLookAndFeel();
    for (int key = 0; key < 12; ++key)
    {
        EXPECT_EQ (&h.keyButton (key).getLookAndFeel(), &windowLook);
        // The button's own look-and-feel is cleared, so the check after setSize looks at what the
        // layout pass leaves in place.
        h.keyButton (key).setLookAndFeel (nullptr);
    }

    // 800 x 767 differs from the current size, so setting it runs a layout pass.
    h.editor().setSize (800, 767);
    for (int key = 0; key < 12; ++key)
        EXPECT_EQ (&h.keyButton (key).getLookAndFeel(), &windowLook);

    // Everything else inherits it from the editor.
    EXPECT_EQ (&h.button ("SHOW FULL CHART").getLookAndFeel(), &windowLook);
    EXPECT_EQ (&h.frequencyBox().getLookAndFeel(), &windowLook);
}

TEST (EditorLayout, SizeLimitsKeepTheAspectRatio)
{
    EditorHarness h;
    auto& e = h.editor();
    EXPECT_TRUE (e.isResizable());
    auto* constrainer = e.getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_EQ (constrainer->getMinimumWidth(), 585);
    EXPECT_EQ (constrainer->getMinimumHeight(), 560);
    EXPECT_EQ (constrainer->getMaximumWidth(), 2400);
    EXPECT_EQ (constrainer->getMaximumHeight(), 1600);
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 751.0 / 720.0);

    // A drag of the corner to an odd size lands on the ratio, inside the limits.
    e.setBoundsConstrained ({ 0, 0, 1200, 900 });
    // The tolerance of 0.005 allows for width and height being rounded to whole pixels.
    EXPECT_NEAR ((double) e.getWidth() / e.getHeight(), 751.0 / 720.0, 0.005);
    e.setBoundsConstrained ({ 0, 0, 5000, 5000 });
    EXPECT_LE (e.getWidth(), 2400);
    EXPECT_LE (e.getHeight(), 1600);
    e.setBoundsConstrained ({ 0, 0, 100, 100 });
    EXPECT_GE (e.getWidth(), 585);
    EXPECT_GE (e.getHeight(), 560);
}

TEST (EditorLayout, FrequencyBoxTextLooksTypedAfreshAfterEveryResize)
{
    struct Row { const char* name; bool restored; int fromW, fromH, toW, toH; };
    // Each row sets a first size and puts 315 in the box, either restored at construction or typed
    // after the first size, then resizes. The result must paint like a fresh window that was sized
    // first and typed into afterwards.
    const Row rows[] = {
        { "typed, then grown",    false, 585, 560, 1669, 1600 },
        { "restored, then grown", true,  751, 720, 1200, 1151 },
        { "typed, then shrunk",   false, 1669, 1600, 751, 720 },
    };

    const auto expectSameBox = [] (EditorHarness& resized, EditorHarness& fresh)
    {
        // Both boxes are painted on their own, so their bounds must match before the images can be
        // compared pixel by pixel.
        const auto a = EditorHarness::paint (resized.frequencyBox());
        const auto b = EditorHarness::paint (fresh.frequencyBox());
        ASSERT_EQ (a.getBounds(), b.getBounds());

        // Gold text must be there at all, or two blank boxes would pass.
        int gold = 0;
        // Gold means red above 200 and blue below 100. Only the fresh box is counted; the
        // comparison below carries the result over to the resized box.
        for (int y = 0; y < b.getHeight(); ++y)
            for (int x = 0; x < b.getWidth(); ++x)
                gold += b.getPixelAt (x, y).getRed() > 200 && b.getPixelAt (x, y).getBlue() < 100 ? 1 : 0;
        EXPECT_GT (gold, 20);

        // On failure the message gives the number of differing pixels and the first one.
        const auto d = painttest::compare (a, b);
        EXPECT_LE (d.largest, painttest::tolerance) << d.pixels << " pixels differ, first at " << d.first.toString();
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        EditorHarness resized (-1, row.restored ? "315" : "");
        resized.editor().setSize (row.fromW, row.fromH);
        if (! row.restored)
            resized.type ("315");
        resized.editor().setSize (row.toW, row.toH);

        // The fresh window is sized before any text exists, so its text is only ever laid out at
        // the target size.
        EditorHarness fresh;
        fresh.editor().setSize (row.toW, row.toH);
        fresh.type ("315");
        expectSameBox (resized, fresh);

        // Appending 0 to both boxes checks that characters typed after the resize also match the
        // fresh box.
        resized.frequencyBox().moveCaretToEnd();
        resized.type ("0");
        fresh.type ("0");
        ASSERT_EQ (resized.frequencyBox().getText(), "3150");
        expectSameBox (resized, fresh);
    }
}
