#include "platform/shared/command_line.h"

#include <CLI/CLI.hpp>

#include <ostream>
#include <system_error>

#include "platform/shared/message_text.h"

namespace zentab {
namespace {

constexpr const char* kDescription =
    "ZENTAB plans the coverage of a land-mobile base-station antenna whose main beam\n"
    "is tilted below the horizon. Without options it runs in a window.";

constexpr const char* kFooter = R"(Key script (--keys):
  Characters stand for their keys; newlines are ignored. Named keys:
  {Enter} {Esc} {Backspace} {Tab} {Up} {Down} {Left} {Right} {Home} {End}
  {Ins} {Del} {PgUp} {PgDn} {F1} to {F12}. {Shift} (also {Ctrl}, {Alt}) is a
  modifier pressed alone: it ends a pause and types nothing. {{ is a literal {.
  All keys are typed ahead at time 0; {wait S} makes the keys after it arrive
  S seconds (virtual, may be fractional) after the keys before it.
  {snap NAME} records the screen the first time the program reads a key
  after every key before the snap has been consumed, even when the next key
  is already typed (a timed pause is no read). @FILE reads the script from FILE.

Snapshots (--snapshots, default the current directory):
  NAME.txt     the text grid, one line of 80 characters per row
  NAME.colors  the colour of each character as a hex digit, '.' where none
  NAME.png     the screen at the mode's own resolution
  "end" is written when the script runs out while the program waits for a key,
  "exit" when the program ends by itself. Each file is replaced whole. A snap
  asked for again at the same place in the keys, of the same screen, is
  written once; a run writes at most 10000 snapshots and 128 MiB of them.

Exit status:
  0  every orderly end of the program, and a window closed
  1  no display found, a snapshot that cannot be written, or another failure
     of the run (the message says why)
  2  a bad command line or key script, or more snapshots than a run writes
  3  a headless run whose key script ran out
  Batch commands: see zentab COMMAND --help.)";

// Enough for any of the parser's messages about values cut to kLongestShownValue.
constexpr std::size_t kLongestParserMessage = 300;

void report(std::ostream& err, const std::string& message) {
  err << "zentab: " << message << "\nRun 'zentab --help' for the options.\n";
}

// Batch commands beside the window and headless runs. Their values stay text
// here; the command checks them itself and names the one that is wrong.
struct BatchOptions {
  BatchRequest request;
  std::vector<std::pair<CLI::App*, BatchCommand>> commands;
};

void add_value(CLI::App& command, const char* name, std::optional<std::string>& value, const char* help,
               const char* unit, bool required) {
  command.add_option_function<std::string>(name, [&value](const std::string& text) { value = text; }, help)
      ->type_name(unit)
      ->required(required);
}

// Choices are taken in any case and stored as written here.
void add_format(CLI::App& command, std::string& format, std::vector<std::string> choices) {
  command.add_option("--format", format, "Output: " + CLI::detail::join(choices, ", "))
      ->type_name("FORMAT")
      ->transform(CLI::IsMember(choices, CLI::ignore_case))
      ->capture_default_str();
}

void add_plane(CLI::App& command, std::string& plane, bool required) {
  command.add_option("--plane", plane, "Plane of a .msi or .pln file: V (vertical) or H (horizontal)")
      ->type_name("V|H")
      ->transform(CLI::IsMember({"V", "H"}, CLI::ignore_case))
      ->required(required)
      ->capture_default_str();
}

constexpr const char* kUnitsHelp =
    "Units: us (heights in ft, distances in mi) or metric (m and km); the metric heights table has "
    "50, 100, 150, 200, 250, 300, 400, 500, 600, 800, 1000 and 1200 m";

void add_units(CLI::App& command, std::string& units) {
  command.add_option("--units", units, kUnitsHelp)
      ->type_name("UNITS")
      ->transform(CLI::IsMember({"us", "metric"}, CLI::ignore_case))
      ->capture_default_str();
}

void add_rx_height(CLI::App& command, std::optional<std::string>& rx_height) {
  add_value(command, "--rx-height", rx_height,
            "Receiver height above the ground (ft or m), below the antenna; rays are followed down to it (default 0)",
            "HEIGHT", false);
}

// calc and aim over the rows of a CSV instead of one site.
void add_sites(CLI::App& command, BatchRequest& r, const char* value_column) {
  command.add_option("--sites", r.sites,
                     std::string("CSV of many sites ('-' for stdin): a header row naming haat, beamwidth, ") +
                         value_column +
                         ", optional rx_height and pattern (relative to the CSV's folder); other columns are "
                         "copied in front. One output row per good row; bad rows are reported and skipped (status 1)")
      ->type_name("FILE");
  command.add_option("--output", r.output, "Write the data to FILE instead of stdout")->type_name("FILE");
}

void add_batch_commands(CLI::App& app, BatchOptions& batch) {
  BatchRequest& r = batch.request;
  CLI::App* calc = app.add_subcommand("calc", "One coverage result, as the results panel shows it, or one a row of --sites");
  add_value(*calc, "--haat", r.haat, "Antenna height above average terrain (ft or m)", "HEIGHT", false);
  add_value(*calc, "--beamwidth", r.beamwidth, "Vertical half-power beamwidth (default: the pattern's)", "DEG",
            false);
  add_value(*calc, "--tilt", r.tilt, "Beamtilt, negative below the horizon (default: the pattern's)", "DEG", false);
  calc->add_option("--pattern", r.pattern, "A pattern file whose beamwidth and tilt to take")->type_name("FILE");
  add_rx_height(*calc, r.rx_height);
  add_units(*calc, r.units);
  add_sites(*calc, r, "tilt");
  add_format(*calc, r.format, {"text", "csv", "json", "jsonl"});
  batch.commands.emplace_back(calc, BatchCommand::Calc);

  CLI::App* heights = app.add_subcommand("heights", "The heights table: the twelve standard heights");
  add_value(*heights, "--beamwidth", r.beamwidth, "Vertical half-power beamwidth", "DEG", true);
  add_value(*heights, "--tilt", r.tilt, "Beamtilt, negative below the horizon", "DEG", true);
  add_rx_height(*heights, r.rx_height);
  add_units(*heights, r.units);
  add_format(*heights, r.format, {"text", "csv", "json"});
  batch.commands.emplace_back(heights, BatchCommand::Heights);

  CLI::App* tilts = app.add_subcommand("tilts", "The beamtilt table: 0 down to -10 degrees in steps of 0.5");
  add_value(*tilts, "--haat", r.haat, "Antenna height above average terrain (ft or m)", "HEIGHT", true);
  add_value(*tilts, "--beamwidth", r.beamwidth, "Vertical half-power beamwidth", "DEG", true);
  add_rx_height(*tilts, r.rx_height);
  add_units(*tilts, r.units);
  add_format(*tilts, r.format, {"text", "csv", "json"});
  batch.commands.emplace_back(tilts, BatchCommand::Tilts);

  CLI::App* aim = app.add_subcommand(
      "aim", "The beamtilt that puts a ray at a distance, and the coverage result at that tilt");
  add_value(*aim, "--haat", r.haat, "Antenna height above average terrain (ft or m)", "HEIGHT", false);
  add_value(*aim, "--beamwidth", r.beamwidth, "Vertical half-power beamwidth (default: the pattern's)", "DEG", false);
  add_value(*aim, "--distance", r.distance, "Where the ray is to come down (mi or km)", "DIST", false);
  aim->add_option("--ray", r.ray, "The ray to aim: upper (the -3 dB edge), lobe or lower")
      ->type_name("RAY")
      ->transform(CLI::IsMember({"upper", "lobe", "lower"}, CLI::ignore_case))
      ->capture_default_str();
  aim->add_option("--pattern", r.pattern, "A pattern file whose beamwidth to take")->type_name("FILE");
  add_rx_height(*aim, r.rx_height);
  add_units(*aim, r.units);
  add_sites(*aim, r, "distance");
  add_format(*aim, r.format, {"text", "csv", "json", "jsonl"});
  batch.commands.emplace_back(aim, BatchCommand::Aim);

  CLI::App* profile = app.add_subcommand(
      "profile", "The relative level along the ground from a vertical pattern, with its peak, -3 and -10 dB "
                 "points and nulls");
  profile->add_option("--pattern", r.pattern, "The pattern file (its vertical plane)")->type_name("FILE")->required();
  add_value(*profile, "--haat", r.haat, "Antenna height above average terrain (ft or m)", "HEIGHT", true);
  add_value(*profile, "--tilt", r.tilt, "Mechanical downtilt added to the pattern's, negative down (default 0)",
            "DEG", false);
  add_rx_height(*profile, r.rx_height);
  add_value(*profile, "--to", r.to, "How far to go (mi or km; default the radio horizon)", "DIST", false);
  add_value(*profile, "--step", r.step, "Spacing of the points (default a round step, about 200 points)", "DIST",
            false);
  profile->add_option("--loss", r.loss, "Path loss: free (20 log d) or plane (plane earth, 40 log d)")
      ->type_name("LOSS")
      ->transform(CLI::IsMember({"free", "plane"}, CLI::ignore_case))
      ->capture_default_str();
  add_units(*profile, r.units);
  add_format(*profile, r.format, {"text", "csv", "json", "png", "svg"});
  profile->add_option("--output", r.output, "The file to write (required for png and svg)")->type_name("FILE");
  batch.commands.emplace_back(profile, BatchCommand::Profile);

  CLI::App* plot = app.add_subcommand("plot", "The pattern plot of a file, as a PNG or SVG picture");
  plot->add_option("PATTERN", r.pattern, "The pattern file (the program's own format, .msi, .pln, .adf or .nsm)")
      ->type_name("FILE")
      ->required();
  plot->add_option("--output", r.output, "The picture to write: FILE.png or FILE.svg; - for standard output")
      ->type_name("FILE")
      ->required();
  plot->add_option("--mode", r.mode, "Display mode whose resolution, palette and layout the plot has")
      ->type_name("MODE")
      ->check(CLI::IsMember({"12", "9", "2"}))
      ->capture_default_str();
  plot->add_flag("--calculate", r.calculate, "Draw it as Calculate range does (beam labels, no header)");
  plot->add_option("--format", r.format, "png or svg (default: by the name's ending, .png or .svg)")
      ->type_name("FORMAT")
      ->check(CLI::IsMember({"png", "svg"}));
  add_plane(*plot, r.plane, false);
  batch.commands.emplace_back(plot, BatchCommand::Plot);

  CLI::App* info = app.add_subcommand("info", "What a pattern file holds and what it measures");
  info->add_option("PATTERN", r.pattern, "The pattern file (the program's own format, .msi, .pln, .adf or .nsm)")
      ->type_name("FILE")
      ->required();
  add_format(*info, r.format, {"text", "json"});
  add_plane(*info, r.plane, false);
  batch.commands.emplace_back(info, BatchCommand::Info);

  CLI::App* convert = app.add_subcommand("convert", "A maker's pattern (.msi, .pln, .adf, .nsm) in the program's own file format");
  convert->add_option("PATTERN", r.pattern, "The .msi, .pln, .adf or .nsm file")->type_name("FILE")->required();
  add_plane(*convert, r.plane, true);
  convert->add_option("--output", r.output, "The pattern file to write; - for standard output")
      ->type_name("FILE")
      ->required();
  batch.commands.emplace_back(convert, BatchCommand::Convert);

  for (const auto& [command, kind] : batch.commands) {
    command->footer(
        "Data go to stdout, messages to stderr, one line each. Exit status: 0; 1 for a\n"
        "pattern file that cannot be used, an output file or standard output that\n"
        "cannot be written, or a bad row of --sites; 2 for a bad or missing option value.");
  }

}

// The batch command the command line named, if any.
std::optional<BatchRequest> chosen_batch_command(const BatchOptions& batch) {
  for (const auto& [command, kind] : batch.commands) {
    if (command->parsed()) {
      BatchRequest request = batch.request;
      request.command = kind;
      return request;
    }
  }
  return std::nullopt;
}

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The graphics mode whose adapter number is written here, if any.
std::optional<DisplayMode> graphics_mode_named(std::string_view number) {
  for (const ModeInfo& info : kModeTable) {
    if (info.graphics && number == std::to_string(static_cast<int>(info.mode))) return info.mode;
  }
  return std::nullopt;
}

// An option given last, or followed by another option, has lost its value:
// named here, before the parser blames the word after it. Returns the
// option and the batch command it belongs to (empty for the program's own).
struct MissingValue {
  std::string option;
  std::string command;
};

std::optional<MissingValue> option_without_value(CLI::App& app, int argc, const char* const* argv) {
  CLI::App* current = &app;
  std::string command;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--") return std::nullopt;
    if (current == &app) {
      const std::vector<CLI::App*> named =
          app.get_subcommands([&](CLI::App* sub) { return sub->check_name(std::string(word)); });
      if (!named.empty()) {
        current = named.front();
        command = std::string(word);
        continue;
      }
    }
    if (word.substr(0, 2) != "--" || word.find('=') != std::string_view::npos) continue;
    const CLI::Option* option = current->get_option_no_throw(std::string(word));
    if (option == nullptr || option->get_items_expected_min() == 0) continue;
    if (i + 1 == argc || std::string_view(argv[i + 1]).substr(0, 2) == "--") return MissingValue{std::string(word), command};
    ++i;
  }
  return std::nullopt;
}

}  // namespace

ModeListParse parse_mode_list(std::string_view text) {
  std::vector<DisplayMode> modes;
  if (trim_blanks(text).empty()) return {modes, {}};
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view item = trim_blanks(text.substr(0, comma));
    const std::optional<DisplayMode> mode = graphics_mode_named(item);
    if (!mode) {
      return {std::nullopt, "--modes: " + quoted_value(item) +
                                " is not a graphics mode; use a comma-separated list of 12, 9 and 2"};
    }
    modes.push_back(*mode);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return {modes, {}};
}

CommandLine parse_command_line(int argc, const char* const* argv, std::string_view version,
                               std::ostream& out, std::ostream& err) {
  CLI::App app{kDescription, "zentab"};
  app.footer(kFooter);
  app.set_version_flag("--version", "zentab " + std::string(version));

  bool headless = false;
  std::string keys_argument;
  std::string snapshot_dir = ".";
  std::string modes_text = "12,9,2";
  CLI::Option* headless_flag = app.add_flag(
      "--headless", headless, "Run without a window: keys from --keys, screens as snapshots");
  CLI::Option* keys_option =
      app.add_option("--keys", keys_argument, "The key script of a headless run; @FILE reads it from FILE")
          ->type_name("SCRIPT");
  CLI::Option* snapshots_option =
      app.add_option("--snapshots", snapshot_dir, "Directory for the snapshot files of a headless run")
          ->type_name("DIR")
          ->capture_default_str();
  std::string pattern_file;
  CLI::Option* pattern_option =
      app.add_option("--pattern", pattern_file,
                     "A pattern file (the program's own format, .msi, .pln, .adf or .nsm) for Calculate range to plot")
          ->type_name("FILE");
  app.add_option("--modes", modes_text,
                 "Graphics modes the emulated display offers, out of 12, 9, 2 (an empty list offers none)")
      ->type_name("LIST")
      ->capture_default_str();
  headless_flag->needs(keys_option);
  keys_option->needs(headless_flag);
  snapshots_option->needs(headless_flag);
  BatchOptions batch;
  add_batch_commands(app, batch);
  app.require_subcommand(0, 1);

  if (const std::optional<MissingValue> missing = option_without_value(app, argc, argv)) {
    const std::string message = missing->option + " needs a value";
    if (missing->command.empty()) {
      report(err, message);
    } else {
      err << "zentab " << missing->command << ": " << message << '\n';
    }
    return {std::nullopt, std::nullopt, kUsageErrorStatus};
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
      return {std::nullopt, std::nullopt, app.exit(error, out, err)};
    }
    // The parser's message quotes values as they came: one line, escaped, cut.
    const std::string message = printable_message(error.what(), kLongestParserMessage);
    if (const std::optional<BatchRequest> request = chosen_batch_command(batch)) {
      // Batch commands run in scripts: one line, naming what was wrong.
      err << "zentab: " << message << '\n';
    } else {
      report(err, message);
    }
    return {std::nullopt, std::nullopt, kUsageErrorStatus};
  }
  if (std::optional<BatchRequest> request = chosen_batch_command(batch)) {
    if (headless || !app.get_option("--modes")->empty() || pattern_option->count() > 0) {
      err << "zentab: the batch commands take none of the options of a window or headless run\n";
      return {std::nullopt, std::nullopt, kUsageErrorStatus};
    }
    return {std::nullopt, std::move(request), 0};
  }

  RunOptions run;
  run.headless = headless;
  run.pattern_file = pattern_file;

  ModeListParse modes = parse_mode_list(modes_text);
  if (!modes.modes) {
    report(err, modes.error);
    return {std::nullopt, std::nullopt, kUsageErrorStatus};
  }
  run.offered_modes = std::move(*modes.modes);

  if (headless) {
    const KeyScriptText text = key_script_text(keys_argument);
    if (!text.text) {
      report(err, text.error);
      return {std::nullopt, std::nullopt, kUsageErrorStatus};
    }
    KeyScriptParse script = parse_key_script(*text.text);
    if (!script.script) {
      report(err, printable_message(script.error, kLongestParserMessage));
      return {std::nullopt, std::nullopt, kUsageErrorStatus};
    }
    run.script = std::move(*script.script);

    run.snapshot_dir = snapshot_dir;
    std::error_code made;
    std::error_code looked;
    std::filesystem::create_directories(run.snapshot_dir, made);
    if (!std::filesystem::is_directory(run.snapshot_dir, looked)) {
      const std::string why = made ? made.message() : looked ? looked.message() : "Not a directory";
      report(err, "--snapshots: cannot use " + quoted_value(snapshot_dir) + " as the snapshot directory (" + why + ")");
      return {std::nullopt, std::nullopt, kUsageErrorStatus};
    }
  }
  return {std::move(run), std::nullopt, 0};
}

}  // namespace zentab
