// The benchmarks' own main: Google Benchmark's report as usual (--benchmark_format, --benchmark_out
// and the rest work as they always do), then the medians again, each with its share of the 25 ms
// a tick may take: after the table, or on standard error when standard output carries JSON or CSV.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double TickMilliseconds = 25;

class TickShareReporter final : public benchmark::BenchmarkReporter {
  public:
    // Reports through `display`, the reporter the flags ask for.
    explicit TickShareReporter(benchmark::BenchmarkReporter* display)
        : display_(display),
          summary_(dynamic_cast<benchmark::ConsoleReporter*>(display) != nullptr ? stdout
                                                                                 : stderr) {}

    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }

    void ReportRuns(const std::vector<Run>& runs) override {
        display_->ReportRuns(runs);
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
        display_->Finalize();
        if (medians_.empty())
            return;
        std::fflush(stdout);
        std::fprintf(summary_,
                     "\nMedian CPU time of each benchmark, and its share of a %g ms tick:\n",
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
                std::fprintf(
                    summary_,
                    "  %-28s %10.4f ms a tick  %6.2f %%  %10.0f ticks/s (%g ticks in %.0f ms)\n",
                    name.c_str(), perTick, 100 * perTick / TickMilliseconds, 1000 / perTick,
                    ticks->second.value, ms);
            } else {
                std::fprintf(summary_, "  %-28s %10.4f ms         %6.2f %%\n", name.c_str(), ms,
                             100 * ms / TickMilliseconds);
            }
            const auto share = run.counters.find("of_worst_tick_%");
            const auto tick = run.counters.find("worst_tick_ms");
            if (share != run.counters.end() && tick != run.counters.end()) {
                // Timed beside the whole worst-load tick in the same run: its share of that.
                std::fprintf(summary_, "  %-28s %10.4f ms         %6.2f %% of it\n",
                             "  the worst tick beside it", tick->second.value, share->second.value);
            }
        }
    }

  private:
    std::unique_ptr<benchmark::BenchmarkReporter> display_;
    std::FILE* summary_;
    std::vector<Run> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TickShareReporter reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
