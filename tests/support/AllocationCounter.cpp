/*
 * Replaces the global operator new and delete so that each unaligned allocation goes through
 * malloc, counted only while the calling thread's flag is on; ScopedAllocationCount zeroes the
 * thread's count and raises the flag, and its destructor lowers it. Nested counters share one
 * count.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
    thread_local bool counting = false;
    thread_local size_t allocations = 0;

    void* allocate (size_t size)
    {
        if (counting)
            ++allocations;

        // A zero-byte request asks malloc for one byte, so a null result means failure and throws
        // rather than passing as success.
        if (void* p = std::malloc (size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }
}

void* operator new (size_t size) { return allocate (size); }
void* operator new[] (size_t size) { return allocate (size); }
// The nothrow forms count the same way but return null instead of throwing.
void* operator new (size_t size, const std::nothrow_t&) noexcept { return counting ? (++allocations, std::malloc (size == 0 ? 1 : size)) : std::malloc (size == 0 ? 1 : size); }
void* operator new[] (size_t size, const std::nothrow_t&) noexcept { return counting ? (++allocations, std::malloc (size == 0 ? 1 : size)) : std::malloc (size == 0 ? 1 : size); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, size_t) noexcept { std::free (p); }
void operator delete[] (void* p, size_t) noexcept { std::free (p); }

namespace vantrel::test
{
    ScopedAllocationCount::ScopedAllocationCount() { allocations = 0; counting = true; }
    ScopedAllocationCount::~ScopedAllocationCount() { counting = false; }
    size_t ScopedAllocationCount::count() const { return allocations; }
}
