#include "platform/web/browser_backend.h"

// The only file that talks to the page's script (page.js, as Module.zentabPage).
// The program runs under Asyncify: wait_for_input unwinds the program's stack,
// lets the browser run its event loop, and resumes the program where it
// stopped, so the screens keep their plain polling loops.

#include <emscripten.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/shared/frame_rgb.h"
#include "platform/web/screen_text.h"

namespace zentab {
namespace {

// Longest KeyboardEvent.key name taken; longer names are no keys the program knows.
constexpr int kKeyNameCapacity = 64;
// Longest file name taken from the page, in bytes.
constexpr int kFileNameCapacity = 256;
// Where files opened on the page go, apart from the program's own.
constexpr const char* kOpenedFolder = "opened";

// clang-format off
EM_JS(void, page_show, (const std::uint8_t* rgba, int width_px, int height_px), {
  Module.zentabPage.show(HEAPU8.subarray(rgba, rgba + width_px * height_px * 4), width_px, height_px);
});

EM_JS(void, page_report, (const char* message), {
  Module.zentabPage.report(UTF8ToString(message));
});

EM_JS(void, page_set_text, (const char* text), {
  Module.zentabPage.setText(UTF8ToString(text));
});

// The oldest key event the page has collected: its name into `key`, and
// 1 for Ctrl plus 2 for Alt as the result; -1 when there is none.
EM_JS(int, page_take_event, (char* key, int capacity), {
  const event = Module.zentabPage.takeEvent();
  if (!event) return -1;
  stringToUTF8(event.key, key, capacity);
  return (event.ctrl ? 1 : 0) | (event.alt ? 2 : 0);
});

// The entry caret as a rectangle in canvas pixels; hidden when `width_px` is 0.
EM_JS(void, page_set_caret, (int x_px, int y_px, int width_px, int height_px, int r, int g, int b), {
  Module.zentabPage.setCaret(x_px, y_px, width_px, height_px, "rgb(" + r + "," + g + "," + b + ")");
});

// A pattern file opened on the page: its name into `name` and its size as
// the result, -1 when none waits; page_take_pattern then copies its bytes.
EM_JS(int, page_pattern_size, (char* name, int capacity), {
  const pattern = Module.zentabPage.openedPattern();
  if (!pattern) return -1;
  stringToUTF8(pattern.name, name, capacity);
  return pattern.bytes.length;
});

EM_JS(void, page_take_pattern, (std::uint8_t* bytes), {
  HEAPU8.set(Module.zentabPage.takeOpenedPattern().bytes, bytes);
});

EM_ASYNC_JS(void, page_wait_for_input, (double timeout_ms), {
  await Module.zentabPage.waitForInput(timeout_ms);
});
// clang-format on

std::vector<std::uint8_t> frame_rgba(const Display& display) {
  const std::vector<Rgb> rgb = frame_rgb(display);
  std::vector<std::uint8_t> rgba;
  rgba.reserve(rgb.size() * 4);
  for (const Rgb& pixel : rgb) rgba.insert(rgba.end(), {pixel.r, pixel.g, pixel.b, 0xFF});
  return rgba;
}

// Insert mode marks the bottom eighth of the cell, overwrite mode its lower
// half, as the PC's text cursor did.
void show_caret(const Display& display, const std::optional<EntryCaret>& caret) {
  if (!caret) {
    page_set_caret(0, 0, 0, 0, 0, 0, 0);
    return;
  }
  const ModeInfo& mode = display.mode();
  const int height_px = caret->inserting ? std::max(1, mode.cell_height_px / 8) : mode.cell_height_px / 2;
  const Rgb colour = display.rgb(display.map_colour(caret->colour));
  page_set_caret((caret->column - 1) * mode.cell_width_px, caret->row * mode.cell_height_px - height_px,
                 mode.cell_width_px, height_px, colour.r, colour.g, colour.b);
}

}  // namespace

void report_on_page(const std::string& message) { page_report(message.c_str()); }

BrowserBackend::BrowserBackend(KeyScript script)
    : start_ms_(emscripten_get_now()), input_(std::move(script), 0) {
  // A run started again must not show the caret of the entry the last one left.
  page_set_caret(0, 0, 0, 0, 0, 0, 0);
}

void BrowserBackend::present(const Display& display) {
  std::array<Rgb, 16> palette;
  for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = display.rgb(static_cast<std::uint8_t>(i));
  // The program presents whenever it waits; an unchanged picture costs only this comparison.
  if (display.width_px() * display.height_px() == static_cast<int>(shown_pixels_.size()) &&
      display.width_px() == shown_width_px_ && palette == shown_palette_ &&
      display.pixels() == shown_pixels_) {
    return;
  }
  const std::vector<std::uint8_t> rgba = frame_rgba(display);
  page_show(rgba.data(), display.width_px(), display.height_px());
  shown_palette_ = palette;
  shown_pixels_ = display.pixels();
  shown_width_px_ = display.width_px();
}

std::optional<std::string> BrowserBackend::take_key() {
  read_page_events();
  return input_.take(now_seconds());
}

void BrowserBackend::idle(const Display& display) {
  show_waiting(display);
  read_page_events();
  wait_for_input(-1);
}

bool BrowserBackend::pause(const Display& display, double seconds) {
  show_waiting(display);
  // Whatever the page has collected so far was pressed before the pause began.
  read_page_events();
  const std::uint64_t presses_before = input_.presses(now_seconds());
  const bool unlimited = seconds <= 0;
  const double end_s = now_seconds() + seconds;
  for (;;) {
    read_page_events();
    const double now_s = now_seconds();
    if (input_.presses(now_s) != presses_before) return true;
    if (!unlimited && now_s >= end_s) return false;
    wait_for_input(unlimited ? -1 : end_s);
  }
}

void BrowserBackend::set_entry_caret(const std::optional<EntryCaret>& caret) {
  caret_ = caret;
  // Leaving an entry hides the caret at once: the run may end, or start
  // again, before it next waits.
  if (!caret && shown_caret_) {
    page_set_caret(0, 0, 0, 0, 0, 0, 0);
    shown_caret_ = std::nullopt;
  }
}

double BrowserBackend::now_seconds() { return (emscripten_get_now() - start_ms_) / 1000.0; }

void BrowserBackend::program_ended(const Display& display, int /*exit_status*/) {
  show_waiting(display);
}

std::optional<std::string> BrowserBackend::take_opened_pattern() { return std::exchange(opened_pattern_, std::nullopt); }

void BrowserBackend::read_page_events() {
  store_opened_pattern();
  char key[kKeyNameCapacity];
  for (int flags = page_take_event(key, kKeyNameCapacity); flags >= 0;
       flags = page_take_event(key, kKeyNameCapacity)) {
    input_.press(key, (flags & 1) != 0, (flags & 2) != 0, now_seconds());
  }
}

void BrowserBackend::store_opened_pattern() {
  char name[kFileNameCapacity];
  const int size = page_pattern_size(name, kFileNameCapacity);
  if (size < 0) return;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  page_take_pattern(bytes.data());
  // The name alone, in a folder of its own: a file named like one of the
  // program's own (TEMP.DAT, S6-512V.860) never takes its place.
  std::string file_name = std::filesystem::path(name).filename().string();
  if (file_name.empty() || file_name == "." || file_name == "..") file_name = "PATTERN";
  std::error_code ignored;
  std::filesystem::create_directories(kOpenedFolder, ignored);
  const std::filesystem::path path = std::filesystem::path(kOpenedFolder) / file_name;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) {
    report_on_page("The file " + file_name + " could not be stored.");
    return;
  }
  opened_pattern_ = path.string();
  throw RunAborted{0};
}

void BrowserBackend::show_waiting(const Display& display) {
  present(display);
  if (caret_ != shown_caret_) {
    show_caret(display, caret_);
    shown_caret_ = caret_;
  }
  std::string text = screen_text(display);
  if (text == shown_text_) return;
  page_set_text(text.c_str());
  shown_text_ = std::move(text);
}

void BrowserBackend::wait_for_input(double until_s) {
  if (const std::optional<double> script_s = input_.next_script_arrival_s()) {
    until_s = until_s < 0 ? *script_s : std::min(until_s, *script_s);
  }
  const double timeout_ms = until_s < 0 ? -1 : std::max(0.0, (until_s - now_seconds()) * 1000.0);
  page_wait_for_input(timeout_ms);
}

}  // namespace zentab
