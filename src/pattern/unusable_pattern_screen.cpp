// What the user sees when a pattern file turns out to be unusable.

#include "session/session_state.h"
#include "pattern/unusable_pattern_screen.h"
#include "screen/console.h"
#include "screen/text_ops.h"

namespace zentab {
namespace {

constexpr int kMessageRow = 11;
constexpr int kContinueRow = 22;  // as on the help and product screens, inside every layout
constexpr int kContinueColumn = 28;
constexpr int kShownNameLength = 32;  // with "..." and the longest reason, 80 columns
constexpr int kColumns = 80;

const char* reason_text(LoadOutcome outcome) {
  switch (outcome) {
    case LoadOutcome::CannotOpen:
      return " cannot be opened.";
    case LoadOutcome::IncompleteHeader:
      return " is not a complete pattern file.";
    case LoadOutcome::BadHeaderNumber:
      return " has a bad number in its header.";
    case LoadOutcome::NoSampleAngle:
      return " holds no pattern samples.";
    case LoadOutcome::Usable:
      break;
  }
  return "";
}

}  // namespace

std::string unusable_pattern_text(const std::string& file_name, LoadOutcome outcome) {
  if (outcome == LoadOutcome::Usable) return {};
  std::string shown = take_left(file_name, kShownNameLength);
  if (shown.size() < file_name.size()) shown += "...";
  return "Pattern file " + shown + reason_text(outcome);
}

std::optional<NextScreen> load_pattern_or_report(Console& console, SessionState& state) {
  const LoadOutcome outcome = load_pattern_file(state.pattern_file_name, state.pattern);
  if (outcome == LoadOutcome::Usable) return std::nullopt;

  TextScreen& text = console.text;
  const std::string message = unusable_pattern_text(state.pattern_file_name, outcome);
  text.clear_screen();
  text.locate(kMessageRow, (kColumns - static_cast<int>(message.size())) / 2 + 1);
  text.print_text(message);
  text.locate(kContinueRow, kContinueColumn);
  text.print_text("Press any key to continue");
  console.keyboard.wait_key();

  if (state.app_mode == AppMode::Display) return go_to(ScreenId::PatternCatalog);
  return go_to(ScreenId::SetupDisplay);
}

}  // namespace zentab
