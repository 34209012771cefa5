#include "Ratios.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <unistd.h>
#include <map>

namespace
{
    // The console output as usual, plus the declared ratios at the end.
    class RatioReporter final : public benchmark::ConsoleReporter
    {
    public:
        RatioReporter()
            : ConsoleReporter (isatty (fileno (stdout)) ? OO_ColorTabular : OO_Tabular) {}

        void ReportRuns (const std::vector<Run>& runs) override
        {
            // With repetitions, the fastest one: on a shared machine the noise
            // only ever adds time.
            for (const auto& run : runs)
            {
                if (run.run_type != Run::RT_Iteration || run.error_occurred)
                    continue;

                auto name = run.run_name.function_name;
                if (! run.run_name.args.empty())
                    name += "/" + run.run_name.args;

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

                if (a == cpuSeconds.end() || b == cpuSeconds.end() || b->second <= 0.0)
                {
                    std::printf ("  %s: not measured in this run\n", ratio.label.c_str());
                    continue;
                }

                const double value = a->second / b->second;

                if (ratio.bar > 0.0)
                    std::printf ("  %s: %.2fx (bar %.2fx)%s\n", ratio.label.c_str(), value, ratio.bar,
                                 value <= ratio.bar ? "" : "  ABOVE THE BAR");
                else
                    std::printf ("  %s: %.3gx\n", ratio.label.c_str(), value);
            }

            std::fflush (stdout);
        }

    private:
        std::map<std::string, double> cpuSeconds;
    };
}

// JUCE installs its X error handler only for JUCEApplications; without one,
// the first real window under Xvfb ends the process on a harmless BadAtom.
static int ignoreXErrors (Display*, XErrorEvent*) { return 0; }

int main (int argc, char** argv)
{
    XSetErrorHandler (ignoreXErrors);
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
