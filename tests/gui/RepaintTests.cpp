#include "EditorFixture.h"
#include "PaintTestSupport.h"
#include "RepaintRecorder.h"

#include <gtest/gtest.h>

// What the window shows when only the regions the editor asks to repaint are
// drawn again, as a host's window draws them, compared with painting the whole
// window afresh.
namespace
{
    struct Screen
    {
        Screen (int key, const juce::String& text, bool withImage) : f (key, text)
        {
            auto& e = *f.editor;
            if (! withImage)
                e.backgroundImage = {};
            e.pointerScreenPosition = [this] { return pointer; };
            recorder = &RepaintRecorder::attachTo (e);
            showWhole();
        }

        // A window that has just opened or changed size shows all of it.
        void showWhole()
        {
            shown = EditorFixture::paint (*f.editor);
            recorder->requested.clear();
        }

        void resize (int w, int h)
        {
            f.editor->setSize (w, h);
            showWhole();
        }

        // Draws the requested regions into what is shown, over a colour the
        // editor never paints, so that a pixel it leaves out would show.
        juce::RectangleList<int> update()
        {
            auto region = recorder->requested;
            recorder->requested.clear();
            region.clipTo (shown.getBounds());
            for (const auto& r : region)
                shown.clear (r, juce::Colours::magenta);

            juce::Graphics g (shown);
            if (g.reduceClipRegion (region))
                f.editor->paintEntireComponent (g, true);
            return region;
        }

        painttest::Difference againstWholePaint() const
        {
            return painttest::compare (shown, EditorFixture::paint (*f.editor));
        }

        // A frame that differs from the last one, as during playback.
        void newSpectrumFrame()
        {
            ++frames;
            for (size_t i = 0; i < f.processor.spectrumLevels.size(); ++i)
                f.processor.spectrumLevels[i] = 0.5f + 0.4f * std::sin (0.07f * (float) i + 0.9f * (float) frames);
            f.processor.spectrumReady = true;
        }

        EditorFixture f;
        RepaintRecorder* recorder = nullptr;      // owned by the editor
        juce::Image shown;
        juce::Point<float> pointer { -1000.0f, -1000.0f };
        int frames = 0;
    };

    // Runs a user's session and checks after every step that the screen
    // matches a whole-window paint.
    void followASession (bool withImage)
    {
        Screen s (0, "315", withImage);
        auto& e = *s.f.editor;
        const auto path = withImage ? "image: " : "night scene: ";

        auto check = [&] (const juce::String& step)
        {
            s.update();
            const auto d = s.againstWholePaint();
            EXPECT_LE (d.largest, painttest::tolerance) << path << step << " at " << d.first.toString();
        };

        for (int i = 0; i < 3; ++i)
        {
            s.newSpectrumFrame();
            s.f.tick();
            check ("tick with a frame");
        }
        s.f.tick (2);
        check ("ticks without frames");

        s.pointer = e.solfeggioAreas[2].getCentre().toFloat();
        s.f.tick();
        check ("pointer onto a footer label");
        s.pointer = e.solfeggioAreas[3].getTopLeft().toFloat();
        s.f.tick();
        check ("pointer onto the next label");
        s.pointer = { 5.0f, 5.0f };
        s.f.tick();
        check ("pointer away");

        e.selectKey (5);
        check ("key clicked");
        s.newSpectrumFrame();
        s.f.tick();
        check ("tick after the click");

        e.freqInput.selectAll();
        s.f.type ("2.5k");
        check ("typing");
        s.f.tick (4);
        check ("finder after the pause");

        e.clearKeySelection();
        check ("key cleared");
        s.f.tick();
        check ("tick without a key");

        e.selectKey (11);
        for (auto [w, h] : { std::pair { 1669, 1600 }, std::pair { 585, 560 } })
        {
            s.resize (w, h);
            for (int i = 0; i < 3; ++i)
            {
                s.newSpectrumFrame();
                s.f.tick();
                check (juce::String ("tick at ") + juce::String (w) + "x" + juce::String (h));
            }
            s.pointer = e.solfeggioAreas[0].getCentre().toFloat();
            s.f.tick();
            check (juce::String ("pointer at ") + juce::String (w) + "x" + juce::String (h));
        }
    }
}

TEST (Repaint, ScreenMatchesTheWholePaintThroughASessionOnTheImage)
{
    followASession (true);
}

TEST (Repaint, ScreenMatchesTheWholePaintThroughASessionOnTheNightScene)
{
    followASession (false);
}

// Between ticks only the breathing rim and a new frame's curves change on the
// image background; where nothing changes nothing is repainted.
TEST (Repaint, TicksRepaintOnlyWhatChanges)
{
    {
        Screen s (-1, "315", true);
        s.f.tick (3);
        EXPECT_TRUE (s.update().isEmpty()) << "no key, no frame";

        s.newSpectrumFrame();
        s.f.tick();
        const auto withFrame = s.update();
        juce::RectangleList<int> curves;
        for (auto& display : s.f.editor->spectrumDisplays)
            curves.add (display.getBounds());
        EXPECT_EQ (withFrame.getBounds(), curves.getBounds());

        // The same frame again: the curves would not change.
        s.f.processor.spectrumReady = true;
        s.f.tick();
        EXPECT_TRUE (s.update().isEmpty()) << "a frame equal to the last";
    }

    {
        Screen s (3, "315", true);
        s.f.tick();
        const auto region = s.update();
        const auto button = s.f.editor->keyButtons[3]->getBounds();
        EXPECT_TRUE (button.expanded (16).contains (region.getBounds()));
        // Far less than the window: the rim, not the button's lit middle.
        EXPECT_FALSE (region.containsPoint (button.getCentre()));
    }
}
