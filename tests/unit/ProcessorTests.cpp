/*
 * These tests pin what a host sees of the processor: its fresh state and identity, the single
 * fixed program, which bus layouts it accepts, how the key setter treats out-of-range values, and
 * the size of the editor window. Each test builds its own processor, so no state carries between
 * tests. The editor test goes through the harness, which opens the editor the way a host does.
 */
#include "EditorHarness.h"
#include "VantrelAudioProcessor.h"

#include <gtest/gtest.h>

using Set = juce::AudioChannelSet;

TEST (Processor, StartsEmptyAndDescribesItself)
{
    VantrelAudioProcessor processor;
    // A fresh processor has no key selected (-1), an empty frequency text and no spectrum frame
    // waiting, with every level at zero.
    EXPECT_EQ (processor.getSelectedKey(), -1);
    EXPECT_TRUE (processor.getLastFreqInput().isEmpty());
    EXPECT_FALSE (processor.spectrumReady.load());
    for (float level : processor.spectrumLevels)
        EXPECT_EQ (level, 0.0f);

    EXPECT_EQ (processor.getName(), "Vantrel");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.getLatencySamples(), 0);
    // The key and the frequency text are not exposed as host parameters.
    EXPECT_TRUE (processor.getParameters().isEmpty());

    EXPECT_EQ (processor.getBusCount (true), 1);
    EXPECT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (true, 0)->getCurrentLayout(), Set::stereo());
    EXPECT_EQ (processor.getBus (false, 0)->getCurrentLayout(), Set::stereo());
}

// VST3's validator and LV2 hosts show the one program by name.
TEST (Processor, HasOneProgramNamedDefault)
{
    VantrelAudioProcessor processor;
    EXPECT_EQ (processor.getNumPrograms(), 1);
    // Selecting a program that does not exist leaves program 0 current.
    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Default");
    // Indexes out of range on either side give an empty name rather than failing.
    EXPECT_TRUE (processor.getProgramName (5).isEmpty());
    EXPECT_TRUE (processor.getProgramName (-1).isEmpty());
    // Renaming is ignored, so the one program keeps its fixed name.
    processor.changeProgramName (0, "renamed");
    EXPECT_EQ (processor.getProgramName (0), "Default");
}

TEST (Processor, AcceptsAnyInputWithMonoOrStereoOutput)
{
    // With hasInput or hasOutput false, that side has no bus at all, which is a different layout
    // from a bus holding a disabled set.
    struct Row { Set in; Set out; bool hasInput; bool hasOutput; bool accepted; };
    const Row rows[] = {
        { Set::mono(), Set::mono(), true, true, true },
        { Set::stereo(), Set::stereo(), true, true, true },
        { Set::mono(), Set::stereo(), true, true, true },
        { Set::create7point1(), Set::stereo(), true, true, true },
        { Set::create5point1(), Set::mono(), true, true, true },
        { Set::ambisonic (3), Set::stereo(), true, true, true },
        { Set::disabled(), Set::stereo(), true, true, true },
        { {}, Set::mono(), false, true, true },
        { Set::stereo(), Set::create5point1(), true, true, false },
        { Set::stereo(), Set::createLCR(), true, true, false },
        { Set::stereo(), Set::disabled(), true, true, false },
        { Set::stereo(), {}, true, false, false },
    };

    VantrelAudioProcessor processor;

    for (const auto& row : rows)
    {
        juce::AudioProcessor::BusesLayout layout;
        if (row.hasInput)
            layout.inputBuses.add (row.in);
        if (row.hasOutput)
            layout.outputBuses.add (row.out);

        // The output alone decides. Mono or stereo out is accepted whatever the input, even a
        // disabled or absent input bus. 5.1, LCR, disabled or absent output is refused.
        EXPECT_EQ (processor.isBusesLayoutSupported (layout), row.accepted)
            << row.in.getDescription() << " -> " << row.out.getDescription();
    }
}

TEST (Processor, SetterKeepsTheKeyInRange)
{
    VantrelAudioProcessor processor;
    // 11 is the top of the valid range 0 to 11. Both 12 and -7 fall back to -1, meaning no key,
    // instead of being clamped to the nearest end.
    processor.setSelectedKey (11);
    EXPECT_EQ (processor.getSelectedKey(), 11);
    processor.setSelectedKey (12);
    EXPECT_EQ (processor.getSelectedKey(), -1);
    processor.setSelectedKey (-7);
    EXPECT_EQ (processor.getSelectedKey(), -1);
}

// The harness opens the window through createEditor(), as a host does.
TEST (Processor, CreatesAnEditorOfTheWindowSize)
{
    EditorHarness h;
    // A fixed 751 by 720 window, starting at the origin.
    EXPECT_EQ (h.editor().getLocalBounds(), juce::Rectangle<int> (0, 0, 751, 720));
}
