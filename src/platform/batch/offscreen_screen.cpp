#include "platform/batch/offscreen_screen.h"

#include <algorithm>
#include <string_view>

#include "app/start_up.h"
#include "platform/headless/snapshot.h"

namespace zentab {
namespace {

constexpr std::string_view kKeyPrompts[] = {"Press any key to continue", "(R)ecalculate   or   (M)ain menu"};

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::optional<std::string> OneKeyBackend::take_key() {
  std::optional<std::string> key = std::move(key_);
  key_.reset();
  return key;
}

OffscreenScreen::OffscreenScreen(DisplayMode mode, std::string key)
    : backend(std::move(key)),
      console(std::make_unique<Console>(backend, std::vector<DisplayMode>{mode})),
      session(std::make_unique<SessionState>()) {
  start_up(*session);
  session->display_mode = mode;
  setup_display(*console, *session);
}

std::vector<std::string> shown_lines(const Display& display, int first_column) {
  std::vector<std::string> lines;
  for (const std::string& row : snapshot_text(display)) {
    const std::string_view shown = std::string_view(row).substr(
        std::min(row.size(), static_cast<std::size_t>(std::max(first_column, 1) - 1)));
    const std::string_view words = trimmed(shown);
    if (words.empty() ||
        std::find(std::begin(kKeyPrompts), std::end(kKeyPrompts), words) != std::end(kKeyPrompts)) {
      continue;
    }
    lines.emplace_back(shown.substr(0, shown.find_last_not_of(' ') + 1));
  }
  return lines;
}

}  // namespace zentab
