#include "BrowserStandIn.h"
#include "EditorHarness.h"
#include "FactCard.h"
#include "FactTexts.h"
#include "RenderedPng.h"

#include <gtest/gtest.h>

// A real editor window away from the screen's origin, as inside a host.
class CardWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        h.showOnDesktop (windowPosition);
    }

    void TearDown() override
    {
        closeAllBoxes();
    }

    void clickAt (juce::Point<int> p)                        { h.clickThroughWindow (p); }

    void showFact()                                          { h.click (h.button ("DID YOU KNOW?")); }
    // The row indexes the footer's tone label areas; a click at a label's centre, sent through the
    // window, opens that tone's card.
    void showTone (int row)                                  { clickAt (h.view().solfeggioAreas()[(size_t) row].getCentre()); }

    juce::CallOutBox* openBox() const
    {
        // Returns the first visible CallOutBox among the editor's children, or nullptr when none
        // is open.
        for (auto* child : h.editor().getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (child); box != nullptr && box->isVisible())
                return box;
        return nullptr;
    }

    static FactCard* cardIn (juce::CallOutBox* box)
    {
        for (auto* child : box->getChildren())
            if (auto* card = dynamic_cast<FactCard*> (child))
                return card;
        return nullptr;
    }

    // Waits for the box to go; false if it is still there after a while.
    static bool closes (juce::Component::SafePointer<juce::CallOutBox> box)
    {
        // Runs at most 50 rounds of pumpMessages (20); the SafePointer turns null once the box is
        // deleted.
        for (int i = 0; i < 50 && box != nullptr; ++i)
            EditorHarness::pumpMessages (20);
        return box == nullptr;
    }

    void closeAllBoxes()
    {
        // Dismisses boxes one at a time; it stops if one will not go, so a stuck box cannot loop
        // forever.
        while (auto* box = openBox())
        {
            box->dismiss();
            if (! closes (box))
                break;
        }
    }

    // The arrow of the box touches the target from outside: a point just
    // beyond one edge of the target, at its middle, lies inside the box's
    // outline, while the card itself keeps clear of the target.
    static bool arrowPointsAt (juce::CallOutBox& box, juce::Rectangle<int> target)
    {
        const auto c = target.getCentre();
        // getBottom and getRight are already the first row and column outside, so each point lies
        // two pixels beyond its edge, matching the -2 on the top and left.
        const juce::Point<int> justOutside[] = { { c.x, target.getY() - 2 }, { c.x, target.getBottom() + 1 },
                                                 { target.getX() - 2, c.y }, { target.getRight() + 1, c.y } };
        bool touches = false;
        for (auto p : justOutside)
            touches = touches || box.hitTest (p.x - box.getX(), p.y - box.getY());

        // Card bounds are relative to the box; adding the box position puts them in the editor's
        // space, where the target rectangle is.
        const auto cardArea = cardIn (&box)->getBounds() + box.getPosition();
        return touches && ! cardArea.intersects (target);
    }

    const juce::Point<int> windowPosition { 310, 170 };
    EditorHarness h;
    BrowserStandIn browser;
};

TEST_F (CardWindow, FactCardPointsAtTheButtonWithTheWindowAwayFromTheOrigin)
{
    // If the window sat at the origin, a mix-up of screen and local coordinates would go
    // unnoticed.
    ASSERT_NE (h.editor().getScreenPosition(), juce::Point<int>());

    showFact();
    EditorHarness::pumpMessages (50);
    auto* box = openBox();
    ASSERT_NE (box, nullptr);
    auto* card = cardIn (box);
    ASSERT_NE (card, nullptr);

    // lastFactIndex tells which fact the card should show, so its title can be compared.
    const auto factIndex = h.view().lastFactIndex();
    ASSERT_GE (factIndex, 0);
    EXPECT_EQ (card->getTitle(), vantrel::facts()[(size_t) factIndex].title);
    EXPECT_EQ (card->getWidth(), 440);
    EXPECT_EQ (card->getHeight(), 280);
    const auto button = h.button ("DID YOU KNOW?").getBounds();
    EXPECT_TRUE (arrowPointsAt (*box, button)) << "box " << box->getBounds().toString() << ", button " << button.toString();

    EditorHarness::pumpMessages (50);
    EXPECT_TRUE (writeRenderedPng (box->createComponentSnapshot (box->getLocalBounds()), "fact-card.png"));
}

TEST_F (CardWindow, FooterClickOpensTheToneCardPointingAtItsLabel)
{
    const auto label = h.view().solfeggioAreas()[2];  // "639"
    clickAt (label.getCentre());

    auto* box = openBox();
    ASSERT_NE (box, nullptr);
    auto* card = cardIn (box);
    ASSERT_NE (card, nullptr);

    EXPECT_EQ (card->getTitle(), "639 Hz");
    EXPECT_EQ (card->getWidth(), 370);
    EXPECT_EQ (card->getHeight(), 200);
    EXPECT_TRUE (arrowPointsAt (*box, label)) << "box " << box->getBounds().toString() << ", label " << label.toString();
    EXPECT_EQ (h.view().lastFactIndex(), -1);  // tone cards leave the fact history alone
    EXPECT_TRUE (browser.addressesSoFar().isEmpty());

    closeAllBoxes();
    // The first box is closed first so that openBox finds the new tone card.
    showTone (1);
    box = openBox();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (cardIn (box)->getTitle(), "528 Hz");
    EditorHarness::pumpMessages (50);
    EXPECT_TRUE (writeRenderedPng (box->createComponentSnapshot (box->getLocalBounds()), "tone-card-528.png"));
}

TEST_F (CardWindow, CreditLineIsALinkThoughALabelDrawsIt)
{
    const auto credit = h.view().creditArea();
    ASSERT_FALSE (credit.isEmpty());

    h.pointerAt (credit.getCentre());
    EXPECT_TRUE (h.editor().getMouseCursor() == juce::MouseCursor::PointingHandCursor);
    h.pointerAt ({ credit.getRight(), credit.getCentreY() });
    EXPECT_TRUE (h.editor().getMouseCursor() == juce::MouseCursor::NormalCursor);

    clickAt (credit.getCentre());
    EXPECT_EQ (browser.addressesOnceThereAre (1).size(), 1);
    clickAt (h.view().logoArea().getCentre());
    EXPECT_EQ (browser.addressesOnceThereAre (2), juce::StringArray ({ "https://orsolen.com/", "https://orsolen.com/" }));
    // Link clicks open no call-out box.
    EXPECT_EQ (openBox(), nullptr);

    h.click (h.button ("DONATE"));
    EXPECT_EQ (browser.addressesOnceThereAre (3), juce::StringArray ({ "https://orsolen.com/", "https://orsolen.com/",
                                                                       "https://orsolen.com/donate/" }));
}

TEST_F (CardWindow, CloseAreaEdges)
{
    struct Case { bool toneCard; int x, y; bool staysOpen; };
    // Points are card-local; the fact card is 440 wide and the tone card 370, so x counts from the
    // right edge. The cases bound the closing area to x from width - 34 to width - 7 and y from 6
    // to 33, inclusive.
    const Case cases[] = {
        { false, 440 - 35, 20, true },   // one pixel left of the click area
        { false, 420, 34, true },        // one pixel below it
        { false, 420, 5, true },
        { false, 440 - 6, 20, true },
        { false, 100, 150, true },       // the body
        { false, 440 - 34, 6, false },   // its corners
        { false, 440 - 7, 33, false },
        { false, 420, 20, false },       // the cross
        { true, 370 - 35, 20, true },
        { true, 350, 34, true },
        { true, 370 - 34, 33, false },
        { true, 370 - 7, 6, false },
    };

    // A call-out box closes by itself once the process is not in front, which
    // would pass for a click that closed it.
    ASSERT_TRUE (juce::Process::isForegroundProcess());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.toneCard ? "tone" : "fact") + " card at " + juce::String (c.x) + ", " + juce::String (c.y));

        if (c.toneCard)
            showTone (4);
        else
            showFact();

        // A SafePointer, so the box can still be checked after a click has deleted it.
        juce::Component::SafePointer<juce::CallOutBox> box (openBox());
        ASSERT_NE (box.getComponent(), nullptr);
        auto* card = cardIn (box);
        // The press goes straight to the card's mouseDown at a card-local point, not through the
        // window.
        card->mouseDown (mouseAt (*card, { c.x, c.y }));

        if (c.staysOpen)
        {
            // Messages are pumped first, so a deferred close would still show up as a failure.
            EditorHarness::pumpMessages (100);
            EXPECT_TRUE (box != nullptr && box->isVisible());
            closeAllBoxes();
        }
        else
        {
            EXPECT_TRUE (closes (box));
        }

        // Each case must end with no box, so the next case's openBox finds its own card.
        ASSERT_EQ (openBox(), nullptr);
    }
}
