#include "FactCard.h"
#include "FactTexts.h"
#include "VantrelAudioProcessor.h"
#include "VantrelAudioProcessorEditor.h"

#include "RenderedPng.h"
#include "SyntheticMouse.h"

#include <gtest/gtest.h>

namespace
{
    void runLoop (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

}

// A real editor window away from the screen's origin, as inside a host.
class CardWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VantrelAudioProcessorEditor::urlLauncher() = [this] (const juce::URL& url) { opened.add (url.toString (false)); };

        editor = std::make_unique<VantrelAudioProcessorEditor> (processor);

        editor->setTopLeftPosition (windowPosition);
        editor->addToDesktop (0);
        editor->setVisible (true);
        editor->toFront (true);
        runLoop (150);
    }

    void TearDown() override
    {
        closeAllBoxes();
        editor.reset();
        VantrelAudioProcessorEditor::urlLauncher() = [] (const juce::URL&) {};
    }

    // Real mouse input, routed by the window as the system's would be.
    void pointerAt (juce::Point<int> p, juce::ModifierKeys buttons = {})
    {
        editor->getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p.toFloat(), buttons,
                                             juce::MouseInputSource::defaultPressure,
                                             juce::MouseInputSource::defaultOrientation,
                                             juce::Time::currentTimeMillis());
    }

    void clickAt (juce::Point<int> p)
    {
        pointerAt (p, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
        pointerAt (p);
        runLoop (50);
    }

    juce::CallOutBox* openBox() const
    {
        for (auto* child : editor->getChildren())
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
        for (int i = 0; i < 50 && box != nullptr; ++i)
            runLoop (20);
        return box == nullptr;
    }

    void closeAllBoxes()
    {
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
        const juce::Point<int> justOutside[] = { { c.x, target.getY() - 2 }, { c.x, target.getBottom() + 1 },
                                                 { target.getX() - 2, c.y }, { target.getRight() + 1, c.y } };
        bool touches = false;
        for (auto p : justOutside)
            touches = touches || box.hitTest (p.x - box.getX(), p.y - box.getY());

        const auto cardArea = cardIn (&box)->getBounds() + box.getPosition();
        return touches && ! cardArea.intersects (target);
    }

    const juce::Point<int> windowPosition { 310, 170 };
    VantrelAudioProcessor processor;
    std::unique_ptr<VantrelAudioProcessorEditor> editor;
    juce::StringArray opened;
};

TEST_F (CardWindow, FactCardPointsAtTheButtonWithTheWindowAwayFromTheOrigin)
{
    ASSERT_NE (editor->getScreenPosition(), juce::Point<int>());

    editor->factButton.triggerClick();
    runLoop (50);
    auto* box = openBox();
    ASSERT_NE (box, nullptr);
    auto* card = cardIn (box);
    ASSERT_NE (card, nullptr);

    ASSERT_GE (editor->lastFactIndex, 0);
    EXPECT_EQ (card->factTitle, vantrel::facts()[(size_t) editor->lastFactIndex].title);
    EXPECT_EQ (card->getWidth(), 440);
    EXPECT_EQ (card->getHeight(), 280);
    EXPECT_TRUE (arrowPointsAt (*box, editor->factButton.getBounds()))
        << "box " << box->getBounds().toString() << ", button " << editor->factButton.getBounds().toString();

    runLoop (50);
    EXPECT_TRUE (writeRenderedPng (box->createComponentSnapshot (box->getLocalBounds()), "fact-card.png"));
}

TEST_F (CardWindow, FooterClickOpensTheToneCardPointingAtItsLabel)
{
    const auto label = editor->solfeggioAreas[2];  // "639"
    clickAt (label.getCentre());

    auto* box = openBox();
    ASSERT_NE (box, nullptr);
    auto* card = cardIn (box);
    ASSERT_NE (card, nullptr);

    EXPECT_EQ (card->factTitle, "639 Hz");
    EXPECT_EQ (card->getWidth(), 370);
    EXPECT_EQ (card->getHeight(), 200);
    EXPECT_TRUE (arrowPointsAt (*box, label)) << "box " << box->getBounds().toString() << ", label " << label.toString();
    EXPECT_TRUE (opened.isEmpty());
    EXPECT_EQ (editor->lastFactIndex, -1);  // tone cards leave the fact history alone

    closeAllBoxes();
    editor->showToneCard (1);
    box = openBox();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (cardIn (box)->factTitle, "528 Hz");
    runLoop (50);
    EXPECT_TRUE (writeRenderedPng (box->createComponentSnapshot (box->getLocalBounds()), "tone-card-528.png"));
}

TEST_F (CardWindow, CreditLineIsALinkThoughALabelDrawsIt)
{
    const auto credit = editor->creditArea;
    ASSERT_FALSE (credit.isEmpty());

    pointerAt (credit.getCentre());
    EXPECT_TRUE (editor->getMouseCursor() == juce::MouseCursor::PointingHandCursor);
    pointerAt ({ credit.getRight(), credit.getCentreY() });
    EXPECT_TRUE (editor->getMouseCursor() == juce::MouseCursor::NormalCursor);

    clickAt (credit.getCentre());
    clickAt (editor->logoArea.getCentre());
    EXPECT_EQ (opened, juce::StringArray ({ "https://orsolen.com/", "https://orsolen.com/" }));
    EXPECT_EQ (openBox(), nullptr);

    opened.clear();
    editor->donateButton.triggerClick();
    runLoop (50);
    EXPECT_EQ (opened, juce::StringArray ("https://orsolen.com/donate/"));
}

TEST_F (CardWindow, CloseAreaEdges)
{
    struct Case { bool toneCard; int x, y; bool staysOpen; };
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
            editor->showToneCard (4);
        else
            editor->showRandomFact();

        juce::Component::SafePointer<juce::CallOutBox> box (openBox());
        ASSERT_NE (box.getComponent(), nullptr);
        auto* card = cardIn (box);
        card->mouseDown (mouseAt (*card, { c.x, c.y }));

        if (c.staysOpen)
        {
            runLoop (100);
            EXPECT_TRUE (box != nullptr && box->isVisible());
            closeAllBoxes();
        }
        else
        {
            EXPECT_TRUE (closes (box));
        }

        ASSERT_EQ (openBox(), nullptr);
    }
}
