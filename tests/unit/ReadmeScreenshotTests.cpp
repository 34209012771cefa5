#include "EditorHarness.h"
#include "PaintTestSupport.h"
#include "RenderedPng.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iostream>

// The picture at the top of the README is this window, drawn here. The test
// fails when the window and the committed picture part ways, so the README
// never shows an older window than the one that ships.

namespace
{
    const char* const screenshotPath = "docs/window-c-315.png";

    // Two levels absorb rounding differences between equivalent ways of
    // painting the same frame; a moved, missing or recoloured element is far more.
    constexpr int tolerance = painttest::tolerance;
    const char* const regenerate = "VANTREL_UPDATE_SCREENSHOT=1 build/tests/vantrel_tests --gtest_filter='ReadmeScreenshot.*'";

    // A music-like signal, the same on every run, so the curves show a live
    // spectrum without the picture changing between runs or machines.
    void feedUntilFrameReady (VantrelAudioProcessor& processor)
    {
        constexpr double sampleRate = 48000.0;
        constexpr int blockSize = 512;
        processor.prepareToPlay (sampleRate, blockSize);

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random noise (315);

        for (int n = 0; ! processor.spectrumReady.load(); )
        {
            ASSERT_LT (n, 20 * blockSize) << "no spectrum frame after " << n << " samples";
            for (int i = 0; i < blockSize; ++i, ++n)
            {
                // A 110 Hz note with falling harmonics, a 315 Hz ring, seeded hiss.
                const double t = juce::MathConstants<double>::twoPi * n / sampleRate;
                float sample = 0.01f * (noise.nextFloat() * 2.0f - 1.0f) + 0.15f * (float) std::sin (315.0 * t);
                for (int k = 1; k <= 24; ++k)
                    sample += 0.2f / (float) k * (float) std::sin (110.0 * k * t);
                buffer.setSample (0, i, sample);
                buffer.setSample (1, i, sample);
            }
            processor.processBlock (buffer, midi);
        }
    }

    // Key C clicked, "315" typed and found, one live frame on the curves and
    // the pointer away from the footer: the window as a user sees it at work.
    juce::Image renderWindow()
    {
        EditorHarness h;

        feedUntilFrameReady (h.processor);
        h.click (h.keyButton (0));
        h.type ("315");
        h.tick (4);         // the first tick takes the frame, the fourth runs the finder

        EXPECT_FALSE (h.processor.spectrumReady.load());
        EXPECT_EQ (h.view().resultNoteText(), "D#/Eb4");
        EXPECT_EQ (h.editor().getLocalBounds(), juce::Rectangle<int> (0, 0, 751, 720));
        return h.paintWhole();
    }

    bool writePng (const juce::Image& image, const juce::File& file)
    {
        file.deleteFile();
        juce::FileOutputStream out (file);
        return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
    }
}

TEST (ReadmeScreenshot, CommittedPictureIsTheWindow)
{
    const auto window = renderWindow();
    const auto committed = juce::File (VANTREL_SOURCE_DIR).getChildFile (screenshotPath);
    const auto picture = juce::ImageFileFormat::loadFrom (committed);
    const auto sameSize = picture.isValid() && picture.getBounds() == window.getBounds();

    if (const char* update = std::getenv ("VANTREL_UPDATE_SCREENSHOT"); update != nullptr && juce::String (update) == "1")
    {
        // A picture that still passes stays as it is: writing it again would
        // only churn its bytes in git.
        if (sameSize)
        {
            if (const auto d = painttest::compare (window, picture); d.largest <= tolerance)
            {
                std::cout << screenshotPath << " left as it is: it matches the window within " << tolerance
                          << " levels (" << d.pixels << " pixels differ, by up to " << d.largest << ")." << std::endl;
                return;
            }
        }
        ASSERT_TRUE (committed.getParentDirectory().createDirectory());
        ASSERT_TRUE (writePng (window, committed)) << committed.getFullPathName();
        std::cout << screenshotPath << " written: it was missing, unreadable, of another size or more than " << tolerance
                  << " levels from the window." << std::endl;
        return;
    }

    // For a side-by-side look when the comparison fails.
    writeRenderedPng (window, "window-c-315.png");

    ASSERT_TRUE (picture.isValid()) << committed.getFullPathName() << " is missing or unreadable. Draw it with:\n  " << regenerate;
    ASSERT_TRUE (sameSize) << screenshotPath << " has another size than the window. Draw it again with:\n  " << regenerate;

    const auto difference = painttest::compare (window, picture);
    EXPECT_LE (difference.largest, tolerance)
        << screenshotPath << " no longer shows the window: " << difference.pixels << " pixels differ, by up to "
        << difference.largest << " levels, the first at " << difference.first.toString()
        << " (the window as drawn now is in " << VANTREL_TEST_OUTPUT_DIR << "/window-c-315.png).\n"
        << "If the window changed on purpose, draw the picture again from the repository's root with:\n  " << regenerate;
}
