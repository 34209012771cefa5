#pragma once

#include "MusicTables.h"
#include "RepaintRecorder.h"
#include "SyntheticMouse.h"
#include "VantrelAudioProcessor.h"
#include "VantrelAudioProcessorEditor.h"

#include "JuceLinuxInternals.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <poll.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

// The one way tests, the render tool and the benchmarks build the editor: on a
// real processor, through its createEditor() as a host opens it (the night
// scene, which no host can ask for, through the constructor that takes other
// artwork), and driven only the way a user or a host drives it (the stored key
// and text, clicks, typing, timer ticks, resizes). What the window holds is
// read through the editor's view and its children. The editor's timer is
// stopped until letTimerRun(): tick() is the timer.
// Message thread (the test's own) only.
class EditorHarness
{
public:
    enum class Background { image, nightScene };

    // The children that carry no text of their own to find them by, in the
    // order the window stacks them.
    enum class Label { credit, keyHeading, analysisHeading, keyInfo, freqHeading, status };

    explicit EditorHarness (int key = -1, const juce::String& text = {}, Background bg = Background::image)
        : background (bg)
    {
        processor.setSelectedKey (key);
        processor.setLastFreqInput (text);
        reopen();
    }

    ~EditorHarness()                                         { closeWindow(); }

    // The host closes the window: the editor goes.
    void closeWindow()
    {
        if (editorPtr != nullptr && editorPtr->isOnDesktop())
            editorPtr->removeFromDesktop();
        editorPtr.reset();
    }

    // Closes the window (if open) and builds a new one on the same processor.
    VantrelAudioProcessorEditor& reopen()
    {
        closeWindow();
        if (background == Background::image)
        {
            std::unique_ptr<juce::AudioProcessorEditor> opened (processor.createEditor());
            if (dynamic_cast<VantrelAudioProcessorEditor*> (opened.get()) == nullptr)
                throw std::runtime_error ("createEditor() made no Vantrel window");
            editorPtr.reset (static_cast<VantrelAudioProcessorEditor*> (opened.release()));
        }
        else
        {
            auto artwork = EditorArtwork::embedded();
            artwork.background = {};
            editorPtr = std::make_unique<VantrelAudioProcessorEditor> (processor, artwork);
        }
        timerInterval = editorPtr->getTimerInterval();
        editorPtr->stopTimer();
        return *editorPtr;
    }

    // The interval the window's timer ran at as it opened; 0 had it not run.
    int timerIntervalWhenOpened() const                      { return timerInterval; }

    VantrelAudioProcessorEditor& editor() const              { return *editorPtr; }
    VantrelAudioProcessorEditor::View view() const           { return editorPtr->view(); }

    //==========================================================================
    // The children, found in the window's component tree.
    juce::TextButton& button (const juce::String& text) const
    {
        for (auto* c : editorPtr->getChildren())
            if (auto* b = dynamic_cast<juce::TextButton*> (c); b != nullptr && b->getButtonText() == text)
                return *b;
        throw std::runtime_error ("no button " + text.toStdString());
    }

    juce::TextButton& keyButton (int key) const              { return button (vantrel::NOTE_DISPLAY[key]); }
    juce::Label& label (Label which) const                   { return nth<juce::Label> ((int) which); }
    juce::TextEditor& frequencyBox() const                   { return nth<juce::TextEditor> (0); }
    QuickCard& card (int i) const                            { return nth<QuickCard> (i); }
    SpectrumDisplay& curve (int i) const                     { return nth<SpectrumDisplay> (i); }

    //==========================================================================
    // What a user and a host do.

    // A button's click arrives as a message, as the mouse's would.
    void click (juce::Button& b)
    {
        b.triggerClick();
        pumpMessages();
    }

    // Puts the window on the screen as a host shows it (needs a display).
    void showOnDesktop (juce::Point<int> topLeft = {})
    {
        editorPtr->setTopLeftPosition (topLeft);
        editorPtr->addToDesktop (0);
        editorPtr->setVisible (true);
        editorPtr->toFront (true);
        pumpMessages (150);
    }

    // Mouse input through the window on the screen, routed to whatever lies
    // under the point as the system's would be.
    void pointerAt (juce::Point<int> p, juce::ModifierKeys buttons = {})
    {
        editorPtr->getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p.toFloat(), buttons,
                                                juce::MouseInputSource::defaultPressure,
                                                juce::MouseInputSource::defaultOrientation,
                                                juce::Time::currentTimeMillis());
    }

    void clickThroughWindow (juce::Point<int> p)
    {
        pointerAt (p, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
        pointerAt (p);
        pumpMessages (50);
    }

    // A press of the mouse on the window itself (links, footer tones).
    void clickAt (juce::Point<int> p)                        { editorPtr->mouseDown (mouseAt (*editorPtr, p)); }
    void moveMouseTo (juce::Point<int> p)                    { editorPtr->mouseMove (mouseAt (*editorPtr, p)); }

    // Types each character at the caret and lets the box deliver its change
    // message (it posts it).
    void type (const juce::String& chars)
    {
        for (auto c : chars)
        {
            frequencyBox().insertTextAtCaret (juce::String::charToString (c));
            pumpMessages();
        }
    }

    void press (const juce::KeyPress& key)
    {
        frequencyBox().keyPressed (key);
        pumpMessages();
    }

    void tick (int count = 1)
    {
        for (int i = 0; i < count; ++i)
            editorPtr->timerCallback();
    }

    void letTimerRun()                                       { editorPtr->startTimer (timerInterval); }

    // A spectrum frame from the audio thread, waiting for the next tick.
    template <typename Levels>
    void sendFrame (const Levels& levels)
    {
        std::copy (std::begin (levels), std::end (levels), processor.spectrumLevels.begin());
        processor.spectrumReady = true;
    }

    // A frame that differs from the last one, as during playback.
    void sendMovingFrame()
    {
        ++frames;
        for (size_t i = 0; i < processor.spectrumLevels.size(); ++i)
            processor.spectrumLevels[i] = 0.5f + 0.4f * std::sin (0.07f * (float) i + 0.9f * (float) frames);
        processor.spectrumReady = true;
    }

    // Delivers the messages, timer callbacks and X events that arrive within
    // the given time, the way a VST3 host on Linux runs a plug-in's: it waits
    // on the descriptors JUCE registers and hands each ready one back to JUCE.
    // (MessageManager::runDispatchLoopUntil would need modal loops compiled
    // into the plug-in.)
    static void pumpMessages (int milliseconds = 5)
    {
        const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;
        for (;;)
        {
            const auto left = end - juce::Time::getMillisecondCounterHiRes();
            if (left <= 0)
                return;

            std::vector<pollfd> descriptors;
            for (auto fd : juce::LinuxEventLoopInternal::getRegisteredFds())
                descriptors.push_back ({ fd, POLLIN, 0 });

            if (poll (descriptors.data(), (nfds_t) descriptors.size(), (int) std::ceil (left)) <= 0)
                continue;

            for (const auto& d : descriptors)
                if (d.revents != 0)
                    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (d.fd);
        }
    }

    //==========================================================================
    // Pictures.
    juce::Image paintWhole() const                           { return paint (*editorPtr); }

    static juce::Image paint (juce::Component& component, juce::Image::PixelFormat format = juce::Image::ARGB)
    {
        juce::Image image (format, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, true);
        return image;
    }

    VantrelAudioProcessor processor;

private:
    template <typename ComponentType>
    ComponentType& nth (int index) const
    {
        for (auto* c : editorPtr->getChildren())
            if (auto* typed = dynamic_cast<ComponentType*> (c); typed != nullptr && index-- == 0)
                return *typed;
        throw std::runtime_error ("no such child");
    }

    Background background;
    std::unique_ptr<VantrelAudioProcessorEditor> editorPtr;
    int timerInterval = 0;
    int frames = 0;
};

// What a window shows when only the regions the editor asks to have repainted
// are drawn again, painted the way JUCE's window on Linux paints them: one
// image spanning the regions' bounds, its origin at their top-left corner,
// painted under a clip cut to the regions and copied onto the window's
// picture. (Where that origin lies changes how a few edges are antialiased;
// ARCHITECTURE.md says where.) The image starts filled with a colour the
// editor never paints, so a pixel left out shows.
class RepaintedScreen
{
public:
    explicit RepaintedScreen (EditorHarness& h) : harness (h)
    {
        recorder = &RepaintRecorder::attachTo (h.editor());
        showWhole();
    }

    // A window that has just opened or changed size shows all of it.
    void showWhole()
    {
        shown = harness.paintWhole();
        recorder->requested.clear();
    }

    void resize (int w, int h)
    {
        harness.editor().setSize (w, h);
        showWhole();
    }

    // Draws what was asked for since the last update; returns that region.
    juce::RectangleList<int> update()
    {
        auto region = recorder->requested;
        recorder->requested.clear();
        region.clipTo (shown.getBounds());
        const auto area = region.getBounds();
        if (area.isEmpty())
            return region;

        juce::Image part (shown.getFormat(), area.getWidth(), area.getHeight(), false);
        part.clear (part.getBounds(), juce::Colours::magenta);
        {
            auto clip = region;
            clip.offsetAll (-area.getX(), -area.getY());
            juce::LowLevelGraphicsSoftwareRenderer context (part, -area.getPosition(), clip);
            juce::Graphics g (context);
            harness.editor().paintEntireComponent (g, true);
        }

        for (const auto& r : region)
        {
            const juce::Image::BitmapData from (part, r.getX() - area.getX(), r.getY() - area.getY(),
                                                r.getWidth(), r.getHeight(), juce::Image::BitmapData::readOnly);
            juce::Image::BitmapData to (shown, r.getX(), r.getY(), r.getWidth(), r.getHeight(),
                                        juce::Image::BitmapData::writeOnly);
            for (int y = 0; y < r.getHeight(); ++y)
                std::memcpy (to.getLinePointer (y), from.getLinePointer (y), (size_t) (r.getWidth() * to.pixelStride));
        }
        return region;
    }

    const juce::Image& picture() const                       { return shown; }

private:
    EditorHarness& harness;
    RepaintRecorder* recorder = nullptr;      // owned by the editor
    juce::Image shown;
};
