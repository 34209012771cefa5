#pragma once

// The twelve major keys are numbered 0 (C) to 11 (B), and -1 stands for no
// key. The processor, its state block and the editor all keep keys to this
// one rule, so it lives here, with no JUCE in it: callable from any thread.
namespace vantrel
{
    constexpr int numKeys = 12;

    constexpr bool isKey (int key) noexcept { return key >= 0 && key < numKeys; }

    // The key itself, or -1 for anything outside 0..11.
    constexpr int keyOrNone (int key) noexcept { return isKey (key) ? key : -1; }
}
