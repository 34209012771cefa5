#pragma once

#include <array>

// Pure arithmetic of the spectrum display: which FFT bin each display position
// shows and how a bin magnitude becomes a 0..1 level. No JUCE objects, so the
// tests and the benchmark call it directly.
namespace vantrel::spectrum
{
    constexpr int fftOrder = 11;
    constexpr int fftSize = 1 << fftOrder;        // 2048
    constexpr int numLevels = 256;
    constexpr int highestBin = fftSize / 2;       // 1024
    constexpr float axisSkew = 0.2f;
    constexpr float floorDb = -100.0f;

    // 20 * log10(2048) in single precision: the magnitude of a full-scale DC
    // block after the normalised Hann window.
    constexpr float referenceDb = 66.22659f;

    // Bin index read by display position i (0..255), from the skewed axis.
    int binForPosition (int position) noexcept;

    // The whole position -> bin table, computed once.
    const std::array<int, numLevels>& binTable() noexcept;

    // Level 0..1 of one bin magnitude. Zero, negative and NaN magnitudes give 0,
    // an infinite one gives 1.
    float levelForMagnitude (float magnitude) noexcept;
}
