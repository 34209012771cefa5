#pragma once

#include <cstddef>

// Counts heap allocations made by the calling thread while a
// ScopedAllocationCount is alive.
namespace vantrel::test
{
    class ScopedAllocationCount
    {
    public:
        ScopedAllocationCount();
        ~ScopedAllocationCount();
        size_t count() const;
    };
}
