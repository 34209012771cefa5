// processBlock is real-time safe: no heap allocation, no mutex, no system call.
//
// Allocation: operator new is counted by the test support; malloc and friends
// are interposed here, because the framework allocates through them too.
// Mutexes: pthread_mutex_* and pthread_rwlock_* are interposed here. An
// uncontended mutex never enters the kernel, so the system-call check alone
// would not see one.
// System calls: a forked child runs the audio path in seccomp strict mode,
// where anything but read, write, exit and sigreturn kills it. A lock that has
// to wait (futex, sched_yield) is a system call, so this also proves that no
// lock of any kind ever blocks. The one lock-like thing left is inside JUCE's
// fallback FFT engine, which wraps each transform in a juce::SpinLock: one
// compare-and-swap on a flag only the audio thread touches, so it never waits.
#include "AllocationCounter.h"
#include "VantrelAudioProcessor.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <linux/seccomp.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
 #define VANTREL_SANITIZED 1
#elif defined(__has_feature)
 #if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
  #define VANTREL_SANITIZED 1
 #endif
#endif

#ifndef VANTREL_SANITIZED
 #define VANTREL_SANITIZED 0
#endif

namespace
{
    // Per thread, so other threads of the test process do not count.
    thread_local bool probing = false;
    thread_local int mallocCalls = 0;
    thread_local int mutexCalls = 0;

    class RealtimeProbe
    {
    public:
        RealtimeProbe()  { mallocCalls = 0; mutexCalls = 0; probing = true; }
        ~RealtimeProbe() { probing = false; }
        int mallocs() const { return mallocCalls; }
        int mutexLocks() const { return mutexCalls; }
    };
}

// Sanitizer runtimes interpose these themselves; there the probe counts nothing
// and the tests that rely on it are skipped.
#if ! VANTREL_SANITIZED
extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);

    void* malloc (size_t size)                     { if (probing) ++mallocCalls; return __libc_malloc (size); }
    void* calloc (size_t n, size_t size)           { if (probing) ++mallocCalls; return __libc_calloc (n, size); }
    void* realloc (void* p, size_t size)           { if (probing) ++mallocCalls; return __libc_realloc (p, size); }
    void* memalign (size_t align, size_t size)     { if (probing) ++mallocCalls; return __libc_memalign (align, size); }
    void* aligned_alloc (size_t align, size_t size) { if (probing) ++mallocCalls; return __libc_memalign (align, size); }

    int posix_memalign (void** out, size_t align, size_t size)
    {
        if (probing)
            ++mallocCalls;

        if (align < sizeof (void*) || (align & (align - 1)) != 0)
            return EINVAL;

        *out = __libc_memalign (align, size);
        return *out != nullptr ? 0 : ENOMEM;
    }

   #define VANTREL_FORWARD_LOCK(name, Arg)                                              \
    int name (Arg* lock)                                                                \
    {                                                                                   \
        static auto real = reinterpret_cast<int (*) (Arg*)> (dlsym (RTLD_NEXT, #name)); \
        if (probing)                                                                    \
            ++mutexCalls;                                                               \
        return real (lock);                                                             \
    }

    VANTREL_FORWARD_LOCK (pthread_mutex_lock, pthread_mutex_t)
    VANTREL_FORWARD_LOCK (pthread_mutex_trylock, pthread_mutex_t)
    VANTREL_FORWARD_LOCK (pthread_rwlock_rdlock, pthread_rwlock_t)
    VANTREL_FORWARD_LOCK (pthread_rwlock_wrlock, pthread_rwlock_t)
    VANTREL_FORWARD_LOCK (pthread_rwlock_tryrdlock, pthread_rwlock_t)
    VANTREL_FORWARD_LOCK (pthread_rwlock_trywrlock, pthread_rwlock_t)
    VANTREL_FORWARD_LOCK (pthread_spin_lock, pthread_spinlock_t)
   #undef VANTREL_FORWARD_LOCK
}
#endif

namespace
{
    using Set = juce::AudioChannelSet;

    // Everything the audio path needs, built before the part under test runs.
    struct AudioRig
    {
        AudioRig (Set in, Set out)
        {
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (in);
            layout.outputBuses.add (out);
            processor.setBusesLayout (layout);
            processor.prepareToPlay (48000.0, 4097);

            juce::Random random (7);
            for (int c = 0; c < buffer.getNumChannels(); ++c)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);

            // Odd sizes cross the FIFO boundary in every position.
            for (int size : { 1, 64, 250, 512, 2047, 2048, 2049, 4096, 4097 })
                views.emplace_back (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), size);
        }

        // Several frames for every block size; the reader takes a frame after
        // every other call, so some frames wait and later ones are dropped.
        // Returns the number of frames taken.
        int run()
        {
            int frames = 0;

            for (auto& view : views)
                for (int call = 0; call < 6 * 2048 / view.getNumSamples() + 4; ++call)
                {
                    processor.processBlock (view, midi);

                    if (call % 2 == 1 && processor.spectrumReady.load())
                    {
                        std::copy (processor.spectrumLevels.begin(), processor.spectrumLevels.end(), taken.begin());
                        processor.spectrumReady.store (false);
                        ++frames;
                    }
                }

            return frames;
        }

        VantrelAudioProcessor processor;
        juce::AudioBuffer<float> buffer { 2, 4097 };
        std::vector<juce::AudioBuffer<float>> views;
        juce::MidiBuffer midi;
        std::array<float, vantrel::spectrum::numLevels> taken {};
    };

    const std::pair<Set, Set> layouts[] = { { Set::stereo(), Set::stereo() }, { Set::mono(), Set::stereo() } };

    // Runs body in a forked child in seccomp strict mode; returns the wait status.
    template <typename Body>
    int runUnderStrictSeccomp (Body&& body)
    {
        const pid_t pid = fork();

        if (pid == 0)
        {
            if (prctl (PR_SET_SECCOMP, SECCOMP_MODE_STRICT) != 0)
                _exit (2);

            const int code = body();
            syscall (SYS_exit, code);   // exit_group is not allowed in strict mode
        }

        int status = 0;
        waitpid (pid, &status, 0);
        return status;
    }

    std::string describe (int status)
    {
        if (WIFSIGNALED (status))
            return "killed by signal " + std::to_string (WTERMSIG (status)) + " (a system call)";
        return "exit code " + std::to_string (WEXITSTATUS (status));
    }
}

TEST (Realtime, ProcessBlockAllocatesNothing)
{
    for (auto [in, out] : layouts)
    {
        AudioRig rig (in, out);
        rig.run();   // the bin table and anything lazy are built by now

        vantrel::test::ScopedAllocationCount newCalls;
        RealtimeProbe probe;
        const int frames = rig.run();

        EXPECT_GT (frames, 10);
        EXPECT_EQ (newCalls.count(), 0u) << in.getDescription();
        EXPECT_EQ (probe.mallocs(), 0) << in.getDescription();
    }
}

TEST (Realtime, ProcessBlockTakesNoMutex)
{
    if (VANTREL_SANITIZED)
        GTEST_SKIP() << "the sanitizer runtime owns the pthread functions";

    for (auto [in, out] : layouts)
    {
        AudioRig rig (in, out);
        rig.run();

        RealtimeProbe probe;
        rig.run();
        EXPECT_EQ (probe.mutexLocks(), 0) << in.getDescription();
    }
}

TEST (Realtime, ProbesSeeWhatTheyAreMeantToSee)
{
    if (VANTREL_SANITIZED)
        GTEST_SKIP() << "the sanitizer runtime owns malloc and the pthread functions";

    RealtimeProbe probe;
    void* volatile p = std::malloc (16);
    std::free (p);

    std::mutex stdMutex;
    stdMutex.lock();
    stdMutex.unlock();
    juce::CriticalSection juceLock;
    juceLock.enter();
    juceLock.exit();

    EXPECT_EQ (probe.mallocs(), 1);
    EXPECT_EQ (probe.mutexLocks(), 2);

    // A forbidden call in the child is seen as such.
    const int status = runUnderStrictSeccomp ([] { return (int) syscall (SYS_getpid) > 0 ? 0 : 1; });
    EXPECT_TRUE (WIFSIGNALED (status) && WTERMSIG (status) == SIGKILL) << describe (status);
}

TEST (Realtime, ProcessBlockMakesNoSystemCall)
{
    if (VANTREL_SANITIZED)
        GTEST_SKIP() << "sanitizer runtimes make system calls of their own";

    for (auto [in, out] : layouts)
    {
        AudioRig rig (in, out);
        rig.run();

        const int status = runUnderStrictSeccomp ([&] { return rig.run() > 10 ? 0 : 3; });
        EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0) << in.getDescription() << ": " << describe (status);
    }
}
