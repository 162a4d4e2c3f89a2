// Timings of the display layer's two hot paths: redrawing the whole text
// grid, and drawing lines that must be clipped hard.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "screen/display.h"
#include "screen/graphics_surface.h"
#include "screen/text_screen.h"

namespace {

using zentab::Display;
using zentab::DisplayMode;
using zentab::GraphicsSurface;
using zentab::TextScreen;
using zentab::WorldPoint;

// 30 rows of 80 characters in mode 12, every cell written.
void BM_FullScreenTextRedraw(benchmark::State& state) {
  Display display({DisplayMode::Mode12});
  TextScreen screen(display);
  screen.set_display_mode(DisplayMode::Mode12);
  std::string row(80, ' ');
  for (int i = 0; i < 80; ++i) row[static_cast<std::size_t>(i)] = static_cast<char>(' ' + (i * 7) % 95);
  for (auto _ : state) {
    for (int r = 1; r <= 30; ++r) {
      screen.locate(r, 1);
      screen.print_text(row);
    }
    benchmark::DoNotOptimize(display.pixels().data());
  }
  state.SetItemsProcessed(state.iterations() * 30 * 80);
}
BENCHMARK(BM_FullScreenTextRedraw);

// 10,000 lines between random points far outside the 640 x 480 screen, in the
// plot's world window; most cross the screen, some miss it.
void BM_ClippedLines(benchmark::State& state) {
  Display display({DisplayMode::Mode12});
  TextScreen screen(display);
  screen.set_display_mode(DisplayMode::Mode12);
  GraphicsSurface graphics(screen);
  graphics.set_window(0, -80, 200, 80);

  std::mt19937 random(12345);
  std::uniform_real_distribution<float> x(-2000, 2200);
  std::uniform_real_distribution<float> y(-1600, 1600);
  std::vector<WorldPoint> ends;
  for (int i = 0; i < 10000; ++i) {
    WorldPoint a{x(random), y(random)};
    WorldPoint b{x(random), y(random)};
    // Keep both ends well outside the window on some side.
    if (a.x > -50 && a.x < 250) a.x = a.x < 100 ? -50 - a.x : 250 + a.x;
    if (b.y > -120 && b.y < 120) b.y = b.y < 0 ? -120 + b.y : 120 + b.y;
    ends.push_back(a);
    ends.push_back(b);
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < ends.size(); i += 2) graphics.draw_line(ends[i], ends[i + 1], 14);
    benchmark::DoNotOptimize(display.pixels().data());
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ClippedLines)->Unit(benchmark::kMillisecond);

}  // namespace
