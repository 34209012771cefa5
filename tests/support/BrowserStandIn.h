#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

// Stands in for the desktop's browser: an xdg-open first on the PATH that
// notes each address it is asked to open, so that a link is followed through
// JUCE exactly as on a user's desktop and no real browser starts.
class BrowserStandIn
{
public:
    BrowserStandIn()
    {
        folder.createDirectory();
        const auto script = folder.getChildFile ("xdg-open");
        script.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log.getFullPathName() + "'\n", false, false, "\n");
        script.setExecutePermission (true);

        if (const char* path = std::getenv ("PATH"))
            oldPath = path;
        setenv ("PATH", (folder.getFullPathName() + ":" + oldPath).toRawUTF8(), 1);
    }

    ~BrowserStandIn()
    {
        setenv ("PATH", oldPath.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    // The addresses opened so far, once there are at least 'count' of them
    // or after a few seconds. Each is opened by a process of its own.
    juce::StringArray addressesOnceThereAre (int count) const
    {
        auto lines = addressesSoFar();
        for (int waited = 0; lines.size() < count && waited < 3000; waited += 10)
        {
            juce::Thread::sleep (10);
            lines = addressesSoFar();
        }
        return lines;
    }

    juce::StringArray addressesSoFar() const
    {
        auto lines = juce::StringArray::fromLines (log.loadFileAsString());
        lines.removeEmptyStrings();
        return lines;
    }

private:
    juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("browser", {}) };
    juce::File log { folder.getChildFile ("opened.txt") };
    juce::String oldPath;
};
