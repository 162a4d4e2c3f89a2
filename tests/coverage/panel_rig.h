#pragma once

// A console in one display mode, prepared as the pattern plot leaves it for
// the coverage screens (the plot's world window, colour 15), with a session
// as start-up leaves it, and a way to write the rows a screen should show.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "session/screen_flow.h"
#include "session/session_state.h"
#include "support/fake_backend.h"
#include "screen/console.h"
#include "screen/screen_colours.h"

namespace zentab::testing {

struct PanelRig {
  explicit PanelRig(DisplayMode mode) : console(keys, {mode}) {
    console.text.set_display_mode(mode);
    console.graphics.set_window(0, 80, 200, -80);
    if (sets_colours(mode)) console.text.set_colour(15);
    session.pi = kProgramPi;
    session.result_pattern = "####.##";
    session.display_mode = mode;
  }

  // Runs a screen until it hands control on, or until the keys run out
  // (then std::nullopt, as a screen that still waits for a key).
  template <typename Screen>
  auto run(Screen screen) -> std::optional<decltype(screen(std::declval<Console&>(), std::declval<SessionState&>()))> {
    try {
      return screen(console, session);
    } catch (const RunAborted&) {
      return std::nullopt;
    }
  }

  const Display& display() const { return console.display; }

  FakeBackend keys;
  Console console;
  SessionState session;
};

// An 80-column row with texts placed at given columns (from 1), e.g.
// row_with({{32, "Radio Horizon:"}, {46, "  44.72"}}).
struct Placed {
  int column;
  std::string_view text;
};
inline std::string row_with(std::initializer_list<Placed> pieces) {
  std::string row(80, ' ');
  for (const Placed& piece : pieces) row.replace(static_cast<std::size_t>(piece.column - 1), piece.text.size(), piece.text);
  return row;
}

inline std::string blank_row() { return std::string(80, ' '); }

// Columns first..last (from 1) of a row.
inline std::string columns(const std::string& row, int first, int last) {
  return row.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

}  // namespace zentab::testing
