#pragma once

#include <string>
#include <vector>

// Cost ratios printed at the end of a benchmark run, from the CPU times of
// benchmarks measured in the same run. Any bench file can declare its own:
//
//   VANTREL_BENCH_RATIO ("my path vs baseline", "BM_Mine/512", "BM_Baseline", 1.5);
//
// names are as Google Benchmark prints them; a bar of 0 prints the ratio alone.
//
//   VANTREL_BENCH_RATIO_ABOVE ("mine vs baseline", "BM_Mine", "BM_Baseline", "BM_Floor", 0.5);
//
// compares what each costs above a floor that both carry: (mine - floor) /
// (baseline - floor), printed beside the plain ratio.
namespace vantrel::bench
{
    struct Ratio
    {
        std::string label;
        std::string numerator, denominator, floor;
        double bar = 0.0;
    };

    inline std::vector<Ratio>& ratios()
    {
        static std::vector<Ratio> all;
        return all;
    }

    struct RatioRegistration
    {
        RatioRegistration (std::string label, std::string numerator, std::string denominator, double bar = 0.0)
        {
            ratios().push_back ({ std::move (label), std::move (numerator), std::move (denominator), {}, bar });
        }

        RatioRegistration (std::string label, std::string numerator, std::string denominator, std::string floor,
                           double bar)
        {
            ratios().push_back ({ std::move (label), std::move (numerator), std::move (denominator),
                                  std::move (floor), bar });
        }
    };
}

#define VANTREL_BENCH_RATIO_CAT2(a, b) a##b
#define VANTREL_BENCH_RATIO_CAT(a, b) VANTREL_BENCH_RATIO_CAT2 (a, b)
#define VANTREL_BENCH_RATIO(...) \
    static const vantrel::bench::RatioRegistration VANTREL_BENCH_RATIO_CAT (vantrelRatio, __LINE__) { __VA_ARGS__ }
#define VANTREL_BENCH_RATIO_ABOVE(label, numerator, denominator, floor, bar) \
    VANTREL_BENCH_RATIO (label, numerator, denominator, floor, bar)
