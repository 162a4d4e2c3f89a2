// Writing the picture of a pattern plot as a PNG: the indexed-colour file the
// snapshots and `zentab plot` write, side by side with the 8-bit RGB file of
// libpng's default settings that they wrote before. Compare the two times
// (and the file sizes in the counters) in one run.

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "app/start_up.h"
#include "pattern/pattern_loader.h"
#include "pattern/pattern_plot.h"
#include "platform/shared/frame_rgb.h"
#include "platform/shared/png_writer.h"
#include "screen/backend.h"
#include "screen/console.h"
#include "session/session_state.h"

namespace {

using namespace zentab;

class NoInput final : public Backend {
 public:
  void present(const Display&) override {}
  std::optional<std::string> take_key() override { return std::nullopt; }
  void idle(const Display&) override {}
  bool pause(const Display&, double) override { return false; }
  double now_seconds() override { return 0; }
  void program_ended(const Display&, int) override {}
};

// The Display patterns plot of S6-512V.860 in mode 12.
struct PlottedScreen {
  PlottedScreen() : console(backend, {DisplayMode::Mode12}), session(std::make_unique<SessionState>()) {
    start_up(*session);
    setup_display(console, *session);
    session->app_mode = AppMode::Display;
    session->pattern_file_name = "S6-512V.860";
    load_pattern_file(std::filesystem::path(ZENTAB_SOURCE_DIR) / "data" / "S6-512V.860", session->pattern);
    plot_pattern(console, *session);
  }
  NoInput backend;
  Console console;
  std::unique_ptr<SessionState> session;
};

const std::filesystem::path kOutput = std::filesystem::temp_directory_path() / "zentab_png_bench.png";

void BM_IndexedPng(benchmark::State& state) {
  PlottedScreen screen;
  for (auto _ : state) benchmark::DoNotOptimize(write_display_png(kOutput, screen.console.display));
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(kOutput));
}
BENCHMARK(BM_IndexedPng)->Unit(benchmark::kMillisecond);

void BM_RgbPngAsBefore(benchmark::State& state) {
  PlottedScreen screen;
  const Display& display = screen.console.display;
  for (auto _ : state) {
    const std::vector<Rgb> pixels = frame_rgb(display);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(display.width_px());
    image.height = static_cast<png_uint_32>(display.height_px());
    image.format = PNG_FORMAT_RGB;
    benchmark::DoNotOptimize(png_image_write_to_file(&image, kOutput.c_str(), 0, pixels.data(), display.width_px() * 3, nullptr));
    png_image_free(&image);
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(kOutput));
}
BENCHMARK(BM_RgbPngAsBefore)->Unit(benchmark::kMillisecond);

}  // namespace
