#include "VantrelAudioProcessorEditor.h"

#include "FrequencyFinder.h"
#include "MusicTables.h"
#include "Palette.h"
#include "QueuedXEventHandOver.h"
#include "RepaintRegions.h"
#include "ScaledFont.h"

#include <cmath>

namespace
{
    using vantrel::palette::gold;
    using vantrel::palette::lightGold;
    using vantrel::palette::grey;

    const char* const noKeyStatus = "Select your key above, then type a frequency here.";

    juce::String keyStatus (int key)
    {
        return juce::String ("Key of ") + vantrel::NOTE_DISPLAY[key] + " selected. Type a frequency.";
    }

    juce::String keyInfo (int key)
    {
        return juce::String (vantrel::NOTE_DISPLAY[key]) + " Major / " + vantrel::REL_MINOR[key];
    }

    // A label starts at its base font height, kept on purpose although
    // resized(), which setSize runs before anything is drawn, scales it.
    void styleLabel (juce::Label& label, const juce::String& text, float fontHeight, juce::Colour colour)
    {
        label.setText (text, juce::dontSendNotification);
        label.setFont (juce::Font (fontHeight));
        label.setColour (juce::Label::textColourId, colour);
    }

    constexpr int finderDelay = 4;                 // timer ticks after the last edit
    constexpr float phaseStep = 0.03f;
    constexpr float phaseLimit = 6283.1855f;       // 2000 pi
}

VantrelAudioProcessorEditor::VantrelAudioProcessorEditor (VantrelAudioProcessor& p)
    : VantrelAudioProcessorEditor (p, EditorArtwork::embedded())
{
}

VantrelAudioProcessorEditor::VantrelAudioProcessorEditor (VantrelAudioProcessor& p, EditorArtwork artwork)
    : juce::AudioProcessorEditor (p), audioProcessor (p)
{
    // One locked read, so key and text always belong together even if the host
    // restores state on another thread right now.
    const auto persisted = audioProcessor.getPersistedValues();

    setLookAndFeel (&lookAndFeel);
    selectedKey = persisted.selectedKey;

    creditLabel.setText ("Vantrel by Orsolen", juce::dontSendNotification);
    creditLabel.setColour (juce::Label::textColourId, gold);
    creditLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (creditLabel);
    creditLabel.setInterceptsMouseClicks (false, false);   // its area is a link handled by the editor

    donateButton.setComponentID ("donate");
    donateButton.onClick = [] { openDonationPage(); };
    addAndMakeVisible (donateButton);

    factButton.setComponentID ("qmark");
    factButton.onClick = [this] { showRandomFact(); };
    addAndMakeVisible (factButton);

    styleLabel (keyHeadingLabel, "1.  SELECT YOUR KEY", 9.5f, lightGold);
    addAndMakeVisible (keyHeadingLabel);

    styleLabel (analysisHeadingLabel, "3.  FREQUENCY ANALYSIS", 9.5f, lightGold);
    addAndMakeVisible (analysisHeadingLabel);

    styleLabel (keyInfoLabel, {}, 9.5f, lightGold);
    keyInfoLabel.setJustificationType (juce::Justification::centredRight);
    addAndMakeVisible (keyInfoLabel);

    buildKeyButtons();

    clearButton.onClick = [this] { clearKeySelection(); };
    addAndMakeVisible (clearButton);
    clearButton.setVisible (selectedKey != -1);

    styleLabel (freqHeadingLabel, "2.  TYPE YOUR FREQUENCY (Hz)", 9.5f, grey);
    addAndMakeVisible (freqHeadingLabel);

    freqInput.setMultiLine (false);
    freqInput.setReturnKeyStartsNewLine (false);
    freqInput.setFont (juce::Font (22.0f));    // kept as the labels' heights are: resized() sets the one shown
    freqInput.setJustification (juce::Justification::left);
    freqInput.setTextToShowWhenEmpty ("e.g.  315  or  2.5k  or  29834", vantrel::palette::grey.withAlpha ((juce::uint8) 0x80));
    freqInput.setText (persisted.lastFreqInput, false);    // a restore, not an edit: no finder delay
    freqInput.addListener (this);
    addAndMakeVisible (freqInput);
    // The restored text was inserted before the box could see our look-and-feel;
    // give it the same gold as typed text.
    freqInput.applyColourToAllText (freqInput.findColour (juce::TextEditor::textColourId), false);

    styleLabel (statusLabel, selectedKey != -1 ? keyStatus (selectedKey) : juce::String (noKeyStatus), 10.0f, grey);
    addAndMakeVisible (statusLabel);

    for (auto& card : quickCards)
        addAndMakeVisible (card);
    chartButton.onClick = [this] { openChartWindow(); };
    addAndMakeVisible (chartButton);

    logoImage = artwork.logo;
    backgroundImage = artwork.background;

    // Children of the editor, in front of the cards they sit on.
    for (auto& display : spectrumDisplays)
        addAndMakeVisible (display);

    // Every new frame repaints the curves, and the cards under them with
    // them: JUCE keeps each card's pixels (at the display's scale), so a
    // frame lays them down instead of drawing the card again.
    for (auto& card : quickCards)
        card.setBufferedToImage (true);

    if (selectedKey != -1)
    {
        keyButtons[selectedKey]->setToggleState (true, juce::dontSendNotification);
        keyInfoLabel.setText (keyInfo (selectedKey), juce::dontSendNotification);
    }

    if (persisted.lastFreqInput.isNotEmpty())
        runFinder();

    // Every pixel is painted here, so nothing behind the editor needs to be.
    setOpaque (true);

    setSize (751, 720);
    setResizable (true, true);
    setResizeLimits (585, 560, 2400, 1600);
    getConstrainer()->setFixedAspectRatio (751.0 / 720.0);
    startTimer (33);
}

VantrelAudioProcessorEditor::~VantrelAudioProcessorEditor()
{
    setLookAndFeel (nullptr);
    chartWindow.reset();
}

void VantrelAudioProcessorEditor::buildKeyButtons()
{
    for (int i = 0; i < 12; ++i)
    {
        auto* button = keyButtons.add (new juce::TextButton (vantrel::NOTE_DISPLAY[i]));
        // No radio group and no self-toggling: selectKey sets every toggle state.
        button->setClickingTogglesState (false);
        button->onClick = [this, i] { selectKey (i); };
        addAndMakeVisible (button);
    }
}

juce::Font VantrelAudioProcessorEditor::scaledFont (float base) const
{
    return vantrel::scaledFont (base, uiScale);
}

void VantrelAudioProcessorEditor::resized()
{
    const auto W = (float) getWidth();
    const auto H = (float) getHeight();

    // Every position is a single-precision fraction of the window, rounded
    // half away from zero, so the layout is identical on every platform.
    const auto X = [W] (float f) { return (int) std::lround (f * W); };
    const auto Y = [H] (float f) { return (int) std::lround (f * H); };

    uiScale = juce::jlimit (0.7f, 2.8f, juce::jmin (W / 751.0f, H / 720.0f));
    const auto S = [this] (float b) { return (int) std::lround (b * uiScale); };

    const int rowH = Y (0.018f);

    creditLabel.setBounds (X (0.27f), Y (0.178f), X (0.46f), rowH);
    creditLabel.setFont (scaledFont (8.5f));
    logoArea = { X (0.04f), 0, X (0.24f), Y (0.17f) };
    creditArea = creditLabel.getBounds();

    keyHeadingLabel.setBounds (X (0.058f), Y (0.198f), X (0.4f), rowH);
    keyHeadingLabel.setFont (scaledFont (8.5f));
    keyInfoLabel.setBounds (X (0.52f), Y (0.198f), X (0.42f), rowH);
    keyInfoLabel.setFont (scaledFont (9.0f));

    {
        const int x0 = X (0.058f);
        const int right = X (0.948f);
        const int gap = juce::jmax (2, X (0.006f));
        const int bw = (right - x0 - 11 * gap) / 12;
        const int y = Y (0.222f);
        const int h = Y (0.292f) - Y (0.222f);

        for (int i = 0; i < keyButtons.size(); ++i)
        {
            keyButtons[i]->setBounds (x0 + i * (bw + gap), y, bw, h);
            keyButtons[i]->setLookAndFeel (&lookAndFeel);
        }
    }

    clearButton.setBounds (X (0.845f), Y (0.3f), X (0.1f), Y (0.015f));
    freqHeadingLabel.setBounds (X (0.06f), Y (0.3f), X (0.4f), Y (0.016f));
    freqHeadingLabel.setFont (scaledFont (8.5f));

    // setFont would change only the next keystroke's font and leave the box
    // laid out for the old one; this puts all of the text into the new size.
    // It re-colours the text as well, harmlessly: all of it is the box's gold.
    freqInput.setBounds (X (0.06f), Y (0.317f), X (0.486f) - X (0.06f), Y (0.403f) - Y (0.317f));
    freqInput.applyFontToAllText (scaledFont (24.0f), true);

    statusLabel.setBounds (X (0.06f), Y (0.407f), X (0.55f), Y (0.016f));
    statusLabel.setFont (scaledFont (9.0f));

    analysisArea = { X (0.06f), Y (0.423f), X (0.939f) - X (0.06f), Y (0.563f) - Y (0.423f) };

    analysisHeadingLabel.setBounds (X (0.06f), Y (0.568f), X (0.5f), rowH);
    analysisHeadingLabel.setFont (scaledFont (8.5f));

    {
        const int cardY = Y (0.585f);
        const int cardH = Y (0.773f) - cardY;
        const int sh = (cardH * 32) / 100;
        const int m = S (10.0f);

        quickCards[0].setBounds (X (0.06f), cardY, X (0.34f) - X (0.06f), cardH);
        quickCards[1].setBounds (X (0.347f), cardY, X (0.651f) - X (0.347f), cardH);
        quickCards[2].setBounds (X (0.661f), cardY, X (0.948f) - X (0.661f), cardH);

        for (size_t i = 0; i < quickCards.size(); ++i)
        {
            const auto card = quickCards[i].getBounds();
            spectrumDisplays[i].setBounds (card.getX() + m, card.getY() + cardH - (S (8.0f) + sh),
                                           card.getWidth() - 2 * m, sh);
        }
    }

    chartButton.setBounds (X (0.06f), Y (0.779f), X (0.948f) - X (0.06f), Y (0.841f) - Y (0.779f));
    factButton.setBounds (X (0.253f), Y (0.856f), X (0.485f) - X (0.253f), Y (0.92f) - Y (0.856f));
    donateButton.setBounds (X (0.514f), Y (0.856f), X (0.746f) - X (0.514f), Y (0.92f) - Y (0.856f));

    {
        constexpr float centres[] = { 0.10f, 0.26f, 0.42f, 0.58f, 0.74f, 0.90f };
        const int w = X (0.1f);

        for (size_t i = 0; i < solfeggioAreas.size(); ++i)
            solfeggioAreas[i] = { X (centres[i]) - w / 2, Y (0.93f), w, Y (0.028f) };
    }

    resultNoteWidth = vantrel::textWidth (scaledFont (vantrel::noteFontHeight), resultNoteText);

    for (auto& card : quickCards)
        card.setScale (uiScale);
}

void VantrelAudioProcessorEditor::selectKey (int key)
{
    selectedKey = key;
    audioProcessor.setSelectedKey (key);

    for (int j = 0; j < keyButtons.size(); ++j)
        keyButtons[j]->setToggleState (j == key, juce::dontSendNotification);

    clearButton.setVisible (true);
    keyInfoLabel.setText (keyInfo (key), juce::dontSendNotification);
    statusLabel.setText (keyStatus (key), juce::dontSendNotification);

    if (chartWindow != nullptr)
        chartWindow->updateKey (key);

    // At once, even during a typing delay; the delay still runs the finder
    // again when it ends.
    runFinder();
    repaint();
}

void VantrelAudioProcessorEditor::clearKeySelection()
{
    selectedKey = -1;
    audioProcessor.setSelectedKey (-1);

    for (auto* button : keyButtons)
        button->setToggleState (false, juce::dontSendNotification);

    clearButton.setVisible (false);
    keyInfoLabel.setText ({}, juce::dontSendNotification);
    statusLabel.setText (noKeyStatus, juce::dontSendNotification);

    hasResult = false;
    showCards (vantrel::promptCards());

    repaint();
}

void VantrelAudioProcessorEditor::textEditorTextChanged (juce::TextEditor&)
{
    // The text reaches the processor on every keystroke, so a session saved
    // mid-typing keeps it; the finder waits for a pause.
    audioProcessor.setLastFreqInput (freqInput.getText());
    finderDelayTicks = finderDelay;
}

void VantrelAudioProcessorEditor::timerCallback()
{
    const auto before = surface();

    const float phase = animationPhase + phaseStep;
    animationPhase = phase <= phaseLimit ? phase : 0.0f;
    pointerAtLastTick = pointerNow();

    for (const auto& region : vantrel::regionsToRepaint (before, surface()))
        repaint (region);

    if (finderDelayTicks > 0 && --finderDelayTicks == 0)
        runFinder();

    // The audio thread leaves the levels alone while the flag is up, so the
    // copy is always one whole frame.
    if (audioProcessor.spectrumReady.load())
    {
        for (auto& display : spectrumDisplays)
            display.setLevels (audioProcessor.spectrumLevels);

        audioProcessor.spectrumReady.store (false);
    }

    // Last: what it runs may open a modal loop or delete this editor.
    vantrel::handOverQueuedXEvents();
}

void VantrelAudioProcessorEditor::showCards (const std::array<vantrel::CardContent, 3>& cards)
{
    for (size_t i = 0; i < quickCards.size(); ++i)
    {
        const auto& card = cards[i];

        if (card.isPrompt)
            quickCards[i].setPrompt (card.prompt);
        else
            quickCards[i].setResult (card.title, card.value, card.subtitle, card.detail);
    }
}

juce::Point<int> VantrelAudioProcessorEditor::pointerNow() const
{
    const auto screen = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();
    const auto local = getLocalPoint (nullptr, screen);
    return { juce::roundToInt (local.x), juce::roundToInt (local.y) };
}

vantrel::WindowSurface VantrelAudioProcessorEditor::surface() const
{
    vantrel::WindowSurface s;
    s.scene.width = getWidth();
    s.scene.height = getHeight();
    s.scene.uiScale = uiScale;
    s.scene.phase = animationPhase;
    s.scene.logo = logoImage;
    s.scene.donateBounds = donateButton.getBounds();
    s.backgroundImage = backgroundImage;
    if (selectedKey != -1)
        s.selectedKeyBounds = keyButtons[selectedKey]->getBounds();
    s.footerAreas = solfeggioAreas;
    s.pointer = pointerAtLastTick;
    s.analysisArea = analysisArea;

    auto& panel = s.panel;
    panel.shown = hasResult;
    panel.keySelected = selectedKey != -1;
    panel.inKey = resultInKey;
    panel.airBand = resultAirBand;
    panel.note = resultNoteText;
    panel.freq = resultFreqText;
    panel.degree = resultDegreeText;
    panel.key = resultKeyText;
    panel.cents = resultCentsText;
    panel.noteWidth = resultNoteWidth;
    return s;
}

void VantrelAudioProcessorEditor::paint (juce::Graphics& g)
{
    const auto s = surface();
    backgroundCache.draw (g, s.scene, s.backgroundImage);
    vantrel::paintOverBackground (g, s);
}
