// The number styles beside snprintf on the same values. The formatters work
// from the exact decimal expansion of each float in their own arithmetic, so
// this shows what that costs against the C library (which does the same
// exact conversion, but rounds halves to even). After the usual table the
// program prints each pair's time ratio; below 1 means faster than snprintf.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "screen/number_format.h"

namespace {

// Values of the kinds the screens show: distances in miles, heights in feet,
// angles, small fractions, and a few that overflow their field.
std::array<float, 64> make_values() {
  std::array<float, 64> values{};
  float x = 0.37f;
  for (std::size_t i = 0; i < values.size(); ++i) {
    x = x * 1.61f + 0.013f;
    if (x > 2.0e5f) x = x / 1.7e5f;
    values[i] = (i % 5 == 0) ? -x : x;
  }
  values[7] = 12345678.0f;
  values[19] = 9999.996f;
  values[33] = 0.125f;
  values[50] = 2.675f;
  return values;
}

const std::array<float, 64> kValues = make_values();

void format_using_field(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    std::string field = zentab::format_using("####.##", kValues[i++ % kValues.size()]);
    benchmark::DoNotOptimize(field);
  }
}
BENCHMARK(format_using_field);

void snprintf_fixed(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%7.2f", kValues[i++ % kValues.size()]);
    std::string field(buffer, static_cast<std::size_t>(length));
    benchmark::DoNotOptimize(field);
  }
}
BENCHMARK(snprintf_fixed);

void format_plain_text(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = zentab::format_plain(kValues[i++ % kValues.size()]);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(format_plain_text);

void snprintf_general(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.7G ", kValues[i++ % kValues.size()]);
    std::string text(buffer, static_cast<std::size_t>(length));
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(snprintf_general);

// Shows the usual table and keeps each benchmark's time for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so a saved log stays plain text.
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        nanoseconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
  }

  void print_ratio(const std::string& ours, const std::string& library) const {
    const auto a = nanoseconds_.find(ours);
    const auto b = nanoseconds_.find(library);
    if (a == nanoseconds_.end() || b == nanoseconds_.end() || b->second <= 0) return;
    std::printf("%-18s / %-16s = %.2f\n", ours.c_str(), library.c_str(), a->second / b->second);
  }

 private:
  std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\nTime ratios (ours / C library):\n");
  reporter.print_ratio("format_using_field", "snprintf_fixed");
  reporter.print_ratio("format_plain_text", "snprintf_general");
  return 0;
}
