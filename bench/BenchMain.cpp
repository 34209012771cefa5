/*
 * Runs the registered benchmarks under a JUCE GUI initialiser and, after the usual console table,
 * prints the ratios declared through vantrel::bench::ratios(). RatioReporter records each
 * benchmark's CPU seconds as runs arrive, keyed by the names the ratios use. Finalize divides
 * those records once every benchmark has finished.
 */
#include "Ratios.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <unistd.h>
#include <map>
#include <string>

namespace
{
    // The console output as usual, plus the declared ratios at the end.
    class RatioReporter final : public benchmark::ConsoleReporter
    {
    public:
        // Colours only when stdout is a terminal, so redirected output carries no escape codes.
        RatioReporter()
            : ConsoleReporter (isatty (fileno (stdout)) ? OO_ColorTabular : OO_Tabular) {}

        void ReportRuns (const std::vector<Run>& runs) override
        {
            // With repetitions, the fastest one: on a shared machine the noise
            // only ever adds time.
            for (const auto& run : runs)
            {
                // Aggregate rows such as mean or median, and failed runs, are skipped; only single
                // runs are compared.
                if (run.run_type != Run::RT_Iteration || run.error_occurred)
                    continue;

                // Keys match the ratio names: BM_ProcessBlock with args 512 becomes
                // BM_ProcessBlock/512.
                auto name = run.run_name.function_name;
                if (! run.run_name.args.empty())
                    name += "/" + run.run_name.args;

                // Per-iteration CPU time in the run's unit, turned into seconds: 2.5 in
                // milliseconds divided by 1000 gives 0.0025.
                const double seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier (run.time_unit);
                const auto known = cpuSeconds.find (name);

                if (known == cpuSeconds.end() || seconds < known->second)
                    cpuSeconds[name] = seconds;
            }

            ConsoleReporter::ReportRuns (runs);
        }

        void Finalize() override
        {
            ConsoleReporter::Finalize();

            if (vantrel::bench::ratios().empty())
                return;

            std::printf ("\nCPU time ratios (same run; the fastest repetition of each):\n");

            for (const auto& ratio : vantrel::bench::ratios())
            {
                const auto a = cpuSeconds.find (ratio.numerator);
                const auto b = cpuSeconds.find (ratio.denominator);
                // end() stands for no floor, so a missing floor only counts as unmeasured when one
                // was named.
                const auto floor = ratio.floor.empty() ? cpuSeconds.end() : cpuSeconds.find (ratio.floor);

                // A zero baseline is reported as unmeasured rather than divided by.
                if (a == cpuSeconds.end() || b == cpuSeconds.end() || b->second <= 0.0
                    || (! ratio.floor.empty() && floor == cpuSeconds.end()))
                {
                    std::printf ("  %s: not measured in this run\n", ratio.label.c_str());
                    continue;
                }

                const double plain = a->second / b->second;

                if (ratio.floor.empty())
                {
                    printRatio (ratio.label + ": ", plain, ratio.bar);
                    continue;
                }

                char prefix[32];
                std::snprintf (prefix, sizeof (prefix), ": %.2fx; above the floor ", plain);

                // The floor's cost is taken off both sides: 3 ms against 5 ms prints 0.60x, and
                // over a 1 ms floor (3 − 1) / (5 − 1) = 0.50x.
                if (b->second > floor->second)
                    printRatio (ratio.label + prefix, (a->second - floor->second) / (b->second - floor->second), ratio.bar);
                else
                    std::printf ("  %s%snot measurable, the baseline costs no more\n", ratio.label.c_str(), prefix);
            }

            std::fflush (stdout);
        }

    private:
        static void printRatio (const std::string& label, double value, double bar)
        {
            // A positive bar makes the line a check, flagged when the value exceeds it; with no
            // bar the value prints to three significant digits.
            if (bar > 0.0)
                std::printf ("  %s%.2fx (bar %.2fx)%s\n", label.c_str(), value, bar, value <= bar ? "" : "  ABOVE THE BAR");
            else
                std::printf ("  %s%.3gx\n", label.c_str(), value);
        }

        // Benchmark name mapped to its fastest CPU seconds in this run.
        std::map<std::string, double> cpuSeconds;
    };
}

// JUCE installs its X error handler only for JUCEApplications; without one,
// the first real window under Xvfb ends the process on a harmless BadAtom.
static int ignoreXErrors (Display*, XErrorEvent*) { return 0; }

int main (int argc, char** argv)
{
    // Installed before the JUCE initialiser, so every X error from then on reaches it.
    XSetErrorHandler (ignoreXErrors);
    // Kept alive for the whole run, so benchmarks can build components and images.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    benchmark::Initialize (&argc, argv);

    // Any argument the library did not consume ends the run with status 1.
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
