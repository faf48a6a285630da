// The benchmarks' own main: Google Benchmark's table as usual, then the medians again, each with
// its share of the 25 ms a tick may take.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double TickMilliseconds = 25;

class TickShareReporter final : public benchmark::ConsoleReporter {
  public:
    explicit TickShareReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_.push_back(run);
            else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
                medians_.push_back(run);  // a single run is its own median
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        if (medians_.empty())
            return;
        std::printf("\nMedian CPU time of each benchmark, and its share of a %g ms tick:\n",
                    TickMilliseconds);
        for (const Run& run : medians_) {
            const double ms =
                run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            const auto ticks = run.counters.find("ticks");
            if (ticks != run.counters.end() && ticks->second.value > 0) {
                // A run of many ticks: per tick, and ticks per second.
                const double perTick = ms / ticks->second.value;
                std::printf(
                    "  %-28s %10.4f ms a tick  %6.2f %%  %10.0f ticks/s (%g ticks in %.0f ms)\n",
                    name.c_str(), perTick, 100 * perTick / TickMilliseconds, 1000 / perTick,
                    ticks->second.value, ms);
            } else {
                std::printf("  %-28s %10.4f ms         %6.2f %%\n", name.c_str(), ms,
                            100 * ms / TickMilliseconds);
            }
        }
    }

  private:
    std::vector<Run> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Colours only for a terminal, so that a saved report stays plain text.
    TickShareReporter reporter(isatty(fileno(stdout)) ? TickShareReporter::OO_ColorTabular
                                                      : TickShareReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
