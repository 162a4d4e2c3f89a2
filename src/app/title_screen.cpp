#include "app/title_screen.h"

#include <string>

#include "app/help_screen.h"
#include "screen/keyboard.h"
#include "screen/screen_colours.h"
#include "screen/text_ops.h"

namespace zentab {

namespace {

constexpr char kCreditLine[] = "Written for the radio engineers of THE HALVARD CO.";
constexpr char kNoticeLine[] = "Copyright (c) 1990 THE HALVARD CO.  All rights reserved.";
constexpr char kBuildBanner[] = "Build 1.0.0 - flat-terrain downtilt coverage and pattern plots";
constexpr char kMenuLine[] = "(C)alculate range  (D)isplay patterns  (H)elp   (Q)uit program";
constexpr int kBannerSeconds = 3;

struct TitleRows {
  int name, subject, notice, menu;
};
constexpr ByLayout<TitleRows> kTitleRows{{7, 8, 28, 24}, {6, 7, 23, 21}};

void write_at(TextScreen& text, int row, int column, const std::string& line) {
  text.locate(row, column);
  text.print_line(line);
}

void draw_frames(GraphicsSurface& graphics, const SessionState& session) {
  const float hw = session.world_half_width;
  const float hh = session.world_half_height;
  // Each corner is rounded to single precision before it is passed on.
  auto corner = [](double factor, float half) { return static_cast<float>(factor * half); };
  graphics.draw_line({-hw + 1, hh - 1}, {hw - 1, -hh + 1}, GraphicsSurface::kCurrentColour, true);
  graphics.draw_line({corner(-0.5, hw), corner(0.4, hh)}, {corner(0.5, hw), corner(0.66, hh)},
                     kFrameColour, true);
  graphics.draw_line({corner(-0.52, hw), corner(0.37, hh)}, {corner(0.52, hw), corner(0.69, hh)},
                     kFrameColour, true);
}

void write_explanation(TextScreen& text, const SessionState& session) {
  constexpr int kColumn = 8;
  const std::string indent = blanks(21);
  write_at(text, 12, kColumn, "This program calculates the distance at which the major lobe");
  write_at(text, 13, kColumn, "of an antenna reaches ground level, assuming flat terrain.");
  write_at(text, 14, kColumn, "Variables are:");
  set_screen_colour(text, session.display_mode, 10);
  write_at(text, 15, kColumn, indent + "Antenna Vertical Beamwidth");
  set_screen_colour(text, session.display_mode, 9);
  write_at(text, 16, kColumn, indent + "Antenna Beamtilt");
  set_screen_colour(text, session.display_mode, 12);
  write_at(text, 17, kColumn, indent + "Antenna HAAT");
  set_screen_colour(text, session.display_mode, kTextColour);
  write_at(text, 18, kColumn, "The program also calculates the distance in miles for major lobe");
  write_at(text, 19, kColumn, "grazing and the radio horizon.");
}

// Shown once per run; a key pressed during the pause ends it and stays queued.
void show_build_banner(Console& console, SessionState& session, int row) {
  console.text.print_line(kBuildBanner);
  console.keyboard.wait_seconds(kBannerSeconds);
  session.banner_shown = true;
  write_at(console.text, row, 2, blanks(78));
}

void draw_title(Console& console, SessionState& session) {
  TextScreen& text = console.text;
  const TitleRows& rows = kTitleRows[session.display_mode];

  text.clear_screen();
  draw_frames(console.graphics, session);
  write_at(text, 1, 37, "ZENTAB");
  write_at(text, 2, 29, "DOWNTILT PROGRAM VER. 1.0");
  write_at(text, 3, 19, kCreditLine);
  write_at(text, rows.name, 27, "THE HALVARD CO.");
  write_at(text, rows.subject, 24, "DOWNTILT ANTENNA PATTERN PLOTTER");
  write_at(text, rows.notice, 7, kNoticeLine);
  write_explanation(text, session);

  text.locate(rows.menu, 5);
  set_screen_colour(text, session.display_mode, kHighlightColour);
  if (!session.banner_shown) show_build_banner(console, session, rows.menu);
  text.locate(rows.menu, 10);
  set_screen_colour(text, session.display_mode, kHighlightColour);
  text.print_line(kMenuLine);
  set_screen_colour(text, session.display_mode, kTextColour);
}

}  // namespace

NextScreen show_title_screen(Console& console, SessionState& session) {
  draw_title(console, session);
  for (;;) {
    const std::string key = upper_case(console.keyboard.wait_key());
    if (key == char_text(kEscape) || key == "Q") {
      console.text.set_display_mode(DisplayMode::Mode0);
      console.text.clear_screen();
      return exit_with(0);
    }
    if (key == "C") {
      session.pattern_file_name = "S6ZENTAB.DAT";
      return go_to(ScreenId::CalculatePlot);
    }
    if (key == "D") {
      session.app_mode = AppMode::Display;
      return go_to(ScreenId::DisplayPatterns);
    }
    if (key == "H") {
      show_help_screen(console);
      return go_to(ScreenId::Title);
    }
  }
}

}  // namespace zentab
