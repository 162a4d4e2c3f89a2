// What the user sees when a pattern file turns out to be unusable.

#include "session/session_state.h"
#include "pattern/unusable_pattern_screen.h"
#include "pattern/data_files.h"
#include "screen/console.h"
#include "screen/text_ops.h"
#include "pattern/any_pattern_loader.h"

#include <algorithm>
#include <string_view>

namespace zentab {
namespace {

constexpr int kMessageRow = 11;
constexpr int kHintRow = 13;
constexpr int kContinueRow = 22;  // as on the help and product screens, inside every layout
constexpr int kContinueColumn = 28;
constexpr std::size_t kShownNameLength = 32;  // longer names are cut and get "..."
constexpr std::size_t kColumns = 80;
constexpr std::string_view kLead = "Pattern file ";
constexpr std::string_view kCut = "...";

}  // namespace

std::string_view unusable_pattern_reason(LoadOutcome outcome) {
  switch (outcome) {
    case LoadOutcome::CannotOpen:
      return " cannot be opened.";
    case LoadOutcome::IncompleteHeader:
      return " is not a complete pattern file.";
    case LoadOutcome::BadHeaderNumber:
      return " has a bad number in its header.";
    case LoadOutcome::NoSampleAngle:
      return " holds no pattern samples.";
    case LoadOutcome::NotRegularFile:
      return kNotRegularFileReason;
    case LoadOutcome::LineTooLong:
      return kLineTooLongReason;
    case LoadOutcome::TooLarge:
      return kTooLargeReason;
    case LoadOutcome::LineFeedsOnly:
      return kLineFeedsOnlyReason;
    case LoadOutcome::TooManySamples:
      return " has more than 3000 samples.";
    case LoadOutcome::BadSharedFormat:
      return " is not a usable maker's pattern file.";
    case LoadOutcome::Usable:
      break;
  }
  return "";
}

namespace {

void print_centred(TextScreen& text, int row, const std::string& line) {
  text.locate(row, static_cast<int>((kColumns - line.size()) / 2 + 1));
  text.print_text(line);
}

}  // namespace

std::string unusable_pattern_text(const std::string& file_name, LoadOutcome outcome) {
  if (outcome == LoadOutcome::Usable) return {};
  const std::string reason(unusable_pattern_reason(outcome));
  // The whole line stays within one row, whatever the reason.
  const std::size_t room = std::min(kShownNameLength, kColumns - kLead.size() - kCut.size() - reason.size());
  std::string shown = take_left(file_name, static_cast<int>(room));
  if (shown.size() < file_name.size()) shown += kCut;
  return std::string(kLead) + shown + reason;
}

std::string unusable_pattern_hint(LoadOutcome outcome) {
  if (outcome == LoadOutcome::LineFeedsOnly) return std::string(kCrLfHint);
  return {};
}

std::optional<NextScreen> load_pattern_or_report(Console& console, SessionState& state) {
  // Calculate range plots the file named on the command line, if any.
  const bool chosen_file = state.app_mode == AppMode::Calculate && !state.calculate_pattern_file.empty();
  const std::filesystem::path file =
      chosen_file ? state.calculate_pattern_file : find_data_file(state.pattern_file_name, state.installed_data_dir);
  const AnyPatternLoad load = load_any_pattern_file(file, state.pattern, state.stated_beamtilt);
  const LoadOutcome outcome = load.outcome;
  if (outcome == LoadOutcome::Usable) return std::nullopt;

  TextScreen& text = console.text;
  const std::string message = unusable_pattern_text(state.pattern_file_name, outcome);
  text.clear_screen();
  print_centred(text, kMessageRow, message);
  // A refused shared-format file names its line and fault under the message.
  const std::string hint = load.detail.empty() ? unusable_pattern_hint(outcome)
                                               : take_left(load.detail, static_cast<int>(kColumns) - 2);
  if (!hint.empty()) print_centred(text, kHintRow, hint);
  text.locate(kContinueRow, kContinueColumn);
  text.print_text("Press any key to continue");
  console.keyboard.wait_key();

  if (state.app_mode == AppMode::Display) return go_to(ScreenId::PatternCatalog);
  return go_to(ScreenId::SetupDisplay);
}

}  // namespace zentab
