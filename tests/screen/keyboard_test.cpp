/*
 * Tests a keyboard reader driven by a scripted fake backend that delivers keys at set clock times
 * and records idle calls, presents and caret states. poll_key answers at once, while wait_key and
 * wait_seconds move the fake clock to the next due key or to the time limit. read_line writes a
 * prompt at the text cursor, echoes and edits keys, and returns the cleaned entry, asking again
 * after a refused line. A waiting call throws RunAborted once the backend has no keys left.
 */
#include "screen/keyboard.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fake_backend.h"
#include "screen/screen_probe.h"

namespace zentab {
namespace {

using testing::FakeBackend;
using testing::row_text;

// Members are built in declaration order, so the display exists before the text screen over it,
// and the backend and screen exist before the keyboard.
class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(screen.set_display_mode(DisplayMode::Mode12)); }

  // Appends the carriage return that ends the entry, so one call reads exactly this text.
  std::string enter(const std::string& typed, const std::string& prompt = "Value:") {
    backend.type_text(typed + "\r");
    return keyboard.read_line(prompt);
  }

  FakeBackend backend;
  Display display{{DisplayMode::Mode12, DisplayMode::Mode9, DisplayMode::Mode2}};
  TextScreen screen{display};
  Keyboard keyboard{backend, screen};
};

// The key is due only at 5.0, so poll_key returns empty text after one idle call instead of
// advancing the clock.
TEST_F(KeyboardTest, PollKeyWithNothingTypedReturnsAtOnceAndLetsTheBackendIdle) {
  backend.key_at(5.0, "x");
  EXPECT_EQ(keyboard.poll_key(), "");
  EXPECT_EQ(backend.idle_calls(), 1);
  EXPECT_GE(backend.presents(), 1) << "the backend shows the screen while the program waits";
}

// A plain key is its character, Enter and Escape are their control codes, and an extended key is
// two characters, NUL then the scan code (72 for up). No idle call is made while a key is waiting.
TEST_F(KeyboardTest, PollKeyForms) {
  backend.type({"a", std::string(1, kEnter), std::string(1, kEscape), scan_key(scan::kUp)});
  EXPECT_EQ(keyboard.poll_key(), "a");
  EXPECT_EQ(keyboard.poll_key(), "\r");
  EXPECT_EQ(keyboard.poll_key(), "\x1b");
  const std::string up = keyboard.poll_key();
  ASSERT_EQ(up.size(), 2u);
  EXPECT_EQ(up[0], '\0');
  EXPECT_EQ(up[1], 72);
  EXPECT_EQ(backend.idle_calls(), 0);
}

TEST_F(KeyboardTest, PollKeyDoesNotEcho) {
  backend.type({"z"});
  EXPECT_EQ(keyboard.poll_key(), "z");
  EXPECT_EQ(row_text(display, 1), "");
}

TEST_F(KeyboardTest, WaitKeyWaitsForTheNextKey) {
  backend.key_at(2.5, "k");
  EXPECT_EQ(keyboard.wait_key(), "k");
  EXPECT_DOUBLE_EQ(backend.clock_s(), 2.5);
}

// The prompt starts at column 32, after 31 blanks; Enter leaves the cursor at the start of the
// next row.
TEST_F(KeyboardTest, ReadLineEchoesAfterThePromptAndEndsTheLine) {
  screen.locate(8, 32);
  EXPECT_EQ(enter("1500", "Enter the HAAT(ft)-or <ENTER> for table:"), "1500");
  EXPECT_EQ(row_text(display, 8), std::string(31, ' ') + "Enter the HAAT(ft)-or <ENTER> for table:1500");
  EXPECT_EQ(screen.cursor(), (Cursor{9, 1}));
}

TEST_F(KeyboardTest, ReadLineEchoesInTheCurrentColour) {
  screen.set_colour(11);
  screen.locate(3, 1);
  EXPECT_EQ(enter("7", ">"), "7");
  EXPECT_EQ(display.cell(3, 2).code, '7');
  EXPECT_EQ(display.cell(3, 2).colour, 11);
}

TEST_F(KeyboardTest, LeadingBlanksAndTrailingSpacesAreDropped) {
  screen.locate(5, 1);
  EXPECT_EQ(enter("  12 "), "12");
}

TEST_F(KeyboardTest, EmptyLineGivesEmptyText) {
  screen.locate(5, 1);
  EXPECT_EQ(enter(""), "");
  EXPECT_EQ(screen.cursor(), (Cursor{6, 1}));
}

TEST_F(KeyboardTest, QuotedEntryKeepsTheComma) {
  screen.locate(5, 1);
  EXPECT_EQ(enter("\"1,5\""), "1,5");
}

// Unlike an unquoted entry, everything after the opening quote is kept, trailing blanks included.
TEST_F(KeyboardTest, QuoteWithoutCloseRunsToTheEndOfTheLine) {
  screen.locate(5, 1);
  EXPECT_EQ(enter("  \"a, b  "), "a, b  ");
}

// The second prompt is written at column 1 below the message, not at the first prompt's column 5,
// and only the second entry is returned.
TEST_F(KeyboardTest, CommaAsksAgainBelowTheMessage) {
  screen.locate(10, 5);
  backend.type_text("12,5\r");
  backend.type_text("7\r");
  EXPECT_EQ(keyboard.read_line("HAAT:"), "7");
  EXPECT_EQ(row_text(display, 10), "    HAAT:12,5");
  EXPECT_EQ(row_text(display, 11), "Redo from start");
  EXPECT_EQ(row_text(display, 12), "HAAT:7");
  EXPECT_EQ(screen.cursor(), (Cursor{13, 1}));
}

// Text after a closing quote refuses the line; blanks there do not.
TEST_F(KeyboardTest, TextAfterTheClosingQuoteIsRefused) {
  screen.locate(2, 1);
  backend.type_text("\"ab\"c\r\"ab\"  \r");
  EXPECT_EQ(keyboard.read_line("?"), "ab");
  EXPECT_EQ(row_text(display, 3), "Redo from start");
}

TEST_F(KeyboardTest, BlanksAfterACommaStillRefuseTheLine) {
  screen.locate(2, 1);
  backend.type_text("5,\r5\r");
  EXPECT_EQ(keyboard.read_line(""), "5");
  EXPECT_EQ(row_text(display, 3), "Redo from start");
}

TEST_F(KeyboardTest, BackspaceRemovesTheCharacterBeforeTheCursor) {
  screen.locate(4, 1);
  backend.type({"1", "2", "3", std::string(1, kBackspace), "4", "\r"});
  EXPECT_EQ(keyboard.read_line(":"), "124");
  EXPECT_EQ(row_text(display, 4), ":124");
}

TEST_F(KeyboardTest, BackspaceBlanksTheFreedCell) {
  screen.locate(4, 1);
  backend.type({"9", "9", std::string(1, kBackspace), std::string(1, kBackspace), "\r"});
  EXPECT_EQ(keyboard.read_line(":"), "");
  EXPECT_EQ(row_text(display, 4), ":");
}

// Entry starts in insert mode: "b" goes in before "c". Insert switches to overwrite, so "X"
// replaces "b", then switches back to insert for "Y". Right stops at the end of the entry.
TEST_F(KeyboardTest, LeftRightHomeEndDeleteAndInsert) {
  screen.locate(4, 1);
  backend.type({"a", "c", scan_key(scan::kLeft), "b",          // abc
                scan_key(scan::kHome), "<",                      // <abc
                scan_key(scan::kEnd), ">",                       // <abc>
                scan_key(scan::kHome), scan_key(scan::kDelete),  // abc>
                scan_key(scan::kRight), scan_key(scan::kInsert), "X",  // aXc>
                scan_key(scan::kInsert), "Y",                    // aXYc>
                scan_key(scan::kRight), scan_key(scan::kRight), scan_key(scan::kRight), "!",  // aXYc>!
                "\r"});
  EXPECT_EQ(keyboard.read_line(":"), "aXYc>!");
  EXPECT_EQ(row_text(display, 4), ":aXYc>!");
}

TEST_F(KeyboardTest, EscapeEmptiesTheEntry) {
  screen.locate(4, 1);
  backend.type({"4", "5", std::string(1, kEscape), "6", "\r"});
  EXPECT_EQ(keyboard.read_line(":"), "6");
  EXPECT_EQ(row_text(display, 4), ":6");
}

// "prompt:" fills columns 71 to 77, so only three characters fit at 78 to 80; later keys are
// dropped and nothing wraps onto row 7.
TEST_F(KeyboardTest, EchoStopsAtColumn80) {
  screen.locate(6, 71);
  backend.type_text("123456789ABCDEF\r");
  EXPECT_EQ(keyboard.read_line("prompt:"), "123");
  EXPECT_EQ(row_text(display, 6).substr(70), "prompt:123");
  EXPECT_EQ(row_text(display, 7), "");
}

TEST_F(KeyboardTest, PromptFillingTheRowMovesTheEchoDown) {
  screen.locate(6, 1);
  backend.type_text("42\r");
  EXPECT_EQ(keyboard.read_line(std::string(80, '-')), "42");
  EXPECT_EQ(row_text(display, 7), "42");
  EXPECT_EQ(screen.cursor(), (Cursor{8, 1}));
}

// The entry stays on the last row, and the cursor lands on row 29, column 1, rather than past the
// bottom.
TEST_F(KeyboardTest, EntryOnTheLastRowScrollsTheRowsAbove) {
  screen.locate(30, 1);
  backend.type_text("3\r");
  EXPECT_EQ(keyboard.read_line("Last:"), "3");
  EXPECT_EQ(row_text(display, 30), "Last:3");
  EXPECT_EQ(screen.cursor(), (Cursor{29, 1}));
}

// The caret follows the editing position and the insert state, in the echo's
// colour, stays in the last column of a full row, and is gone once the line is done.
TEST_F(KeyboardTest, CaretFollowsTheEntryAndGoesWhenItEnds) {
  // The two-character prompt ends at 77, so the caret starts at 78 inserting. 1 and 2 move it to
  // 80, Left to 79, Insert turns inserting off, and End returns it to 80. Then 3 fills column 80
  // and 4 and 5 find no room, so no further state follows until Enter clears the caret.
  screen.set_colour(11);
  screen.locate(4, 76);
  backend.type({"1", "2", scan_key(scan::kLeft), scan_key(scan::kInsert), scan_key(scan::kEnd), "3", "4",
                "5", "\r"});
  EXPECT_EQ(keyboard.read_line("::"), "123");
  const auto caret = [](int column, bool inserting) {
    return std::optional<EntryCaret>(EntryCaret{4, column, inserting, 11});
  };
  const std::vector<std::optional<EntryCaret>> expected{
      caret(78, true), caret(79, true),  caret(80, true), caret(79, true),  caret(79, false),
      caret(80, false), std::nullopt};
  EXPECT_EQ(backend.carets(), expected);
}

// "7" has no Enter after it, so the read runs out of keys and throws; the caret must be cleared on
// that path too.
TEST_F(KeyboardTest, CaretGoesWhenTheRunEndsDuringAnEntry) {
  backend.type_text("7");
  EXPECT_THROW(keyboard.read_line("?"), RunAborted);
  ASSERT_FALSE(backend.carets().empty());
  EXPECT_EQ(backend.carets().back(), std::nullopt);
  EXPECT_EQ(backend.carets().size(), 3u) << "at the prompt, after the 7, then gone";
}

TEST_F(KeyboardTest, KeysTypedAheadAreReadInOrder) {
  backend.type_text("1\r2\r");
  screen.locate(1, 1);
  EXPECT_EQ(keyboard.read_line("a"), "1");
  EXPECT_EQ(keyboard.read_line("b"), "2");
  EXPECT_EQ(row_text(display, 2), "b2");
}

// The wait ends when the key arrives at 1.0 and leaves the key in the queue.
TEST_F(KeyboardTest, WaitSecondsEndsEarlyOnAKeyThatStaysQueued) {
  backend.key_at(1.0, "q");
  keyboard.wait_seconds(3);
  EXPECT_DOUBLE_EQ(backend.clock_s(), 1.0);
  EXPECT_EQ(keyboard.poll_key(), "q");
}

// Only a key arriving during the wait ends it; one queued before is left for poll_key.
TEST_F(KeyboardTest, WaitSecondsIsNotEndedByAKeyAlreadyQueued) {
  backend.type({"early"});
  keyboard.wait_seconds(3);
  EXPECT_DOUBLE_EQ(backend.clock_s(), 3.0);
  EXPECT_EQ(keyboard.poll_key(), "early");
}

// A key with empty text ends the wait at 2.0 but puts nothing in the queue, so the next poll
// returns "n".
TEST_F(KeyboardTest, WaitSecondsEndedByAModifierQueuesNothing) {
  backend.key_at(2.0, "");
  keyboard.wait_seconds(3);
  EXPECT_DOUBLE_EQ(backend.clock_s(), 2.0);
  backend.key_at(2.0, "n");
  EXPECT_EQ(keyboard.poll_key(), "n");
}

TEST_F(KeyboardTest, WaitSecondsRunsItsTimeWithoutKeys) {
  backend.key_at(10.0, "x");
  keyboard.wait_seconds(3);
  EXPECT_DOUBLE_EQ(backend.clock_s(), 3.0);
}

// Zero seconds sets no time limit: the clock runs on to the key at 100.
TEST_F(KeyboardTest, WaitZeroSecondsWaitsForAKeyOnly) {
  backend.key_at(100.0, "x");
  keyboard.wait_seconds(0);
  EXPECT_DOUBLE_EQ(backend.clock_s(), 100.0);
  EXPECT_EQ(keyboard.poll_key(), "x");
}

TEST_F(KeyboardTest, WaitingWithoutAnyMoreKeysEndsTheRun) {
  EXPECT_THROW(keyboard.wait_key(), RunAborted);
  EXPECT_THROW(keyboard.read_line("?"), RunAborted);
}

}  // namespace
}  // namespace zentab
