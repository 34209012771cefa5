#include "SpectrumMapping.h"

#include <algorithm>
#include <cmath>

namespace vantrel::spectrum
{
    int binForPosition (int position) noexcept
    {
        // Single precision throughout, so the table matches the display axis
        // bit for bit wherever it is computed.
        const float fraction = 1.0f - (float) position / (float) numLevels;
        const float skewed = 1.0f - std::exp (std::log (fraction) * axisSkew);
        const int bin = (int) (skewed * (float) highestBin);
        return std::clamp (bin, 0, highestBin);
    }

    const std::array<int, numLevels>& binTable() noexcept
    {
        static const std::array<int, numLevels> table = []
        {
            std::array<int, numLevels> t {};
            for (int i = 0; i < numLevels; ++i)
                t[(size_t) i] = binForPosition (i);
            return t;
        }();
        return table;
    }

    float levelForMagnitude (float magnitude) noexcept
    {
        // "m > 0" is false for NaN, which therefore lands on the floor.
        const float gainDb = magnitude > 0.0f ? std::max (20.0f * std::log10 (magnitude), floorDb)
                                              : floorDb;
        const float db = gainDb - referenceDb;
        return (std::min (std::max (db, floorDb), 0.0f) - floorDb) / -floorDb;
    }
}
