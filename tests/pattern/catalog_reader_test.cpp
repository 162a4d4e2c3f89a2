/*
 * Tests read_catalog_file, which reads a text file line by line and keeps each line whose last
 * three characters are 860 in the 1-based entries of a CatalogList, tracked by next_free_slot. The
 * returned CatalogRead tells how opening went, any fault while reading, and whether the file held
 * line feeds only. Fixture files are written into a temporary FixtureDir before each read.
 */
#include "pattern/catalog_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pattern/fixture_files.h"

namespace zentab {
namespace {

using Lines = std::vector<std::string>;

// Collects slots 1 to count(); slot 0 is never read, and a count of 0 or less gives an empty list.
Lines retained(const CatalogList& catalog) {
  Lines lines;
  for (int slot = 1; slot <= catalog.count(); ++slot) lines.push_back(catalog.entries[slot]);
  return lines;
}

class ReadCatalog : public ::testing::Test {
 protected:
  void read(const Lines& lines) { read_catalog_file(dir_.write_lines("TEMP.DAT", lines), catalog_); }

  testing::FixtureDir dir_;
  CatalogList catalog_;
};

// Only the ending decides: a trailing space or 8600 is refused, while a leading space, a bare 860
// and X.860 are kept.
TEST_F(ReadCatalog, RetainsExactlyTheLinesEndingIn860) {
  read({"KRN-512 FILES", "S3-512V.860", "S3-512V.860 ", "", "S4-512H.850", " S5-512V.860", "860",
        "S8-512V.8600", "X.860"});
  EXPECT_EQ(retained(catalog_), (Lines{"S3-512V.860", " S5-512V.860", "860", "X.860"}));
}

TEST_F(ReadCatalog, NoRetainedLineGivesAnEmptyList) {
  read({"README", "S6ZENTAB.DAT"});
  EXPECT_EQ(catalog_.next_free_slot, 1);
  EXPECT_EQ(catalog_.count(), 0);
}

TEST_F(ReadCatalog, EachReadReplacesTheCount) {
  read({"A1.860", "B2.860", "C3.860", "D4.860"});
  read({"E5.860"});
  EXPECT_EQ(retained(catalog_), (Lines{"E5.860"}));
}

// Here F1 to F100 fill the list, so kCatalogSlots is 100 and the twenty retained lines after them
// are not stored.
TEST_F(ReadCatalog, StopsOnceTheListIsFull) {
  Lines lines;
  for (int i = 1; i <= kCatalogSlots + 20; ++i) {
    lines.push_back("F" + std::to_string(i) + ".860");
    lines.push_back("not retained");
  }
  read(lines);
  ASSERT_EQ(catalog_.count(), kCatalogSlots);
  EXPECT_EQ(catalog_.entries[1], "F1.860");
  EXPECT_EQ(catalog_.entries[kCatalogSlots], "F100.860");
}

TEST_F(ReadCatalog, FullListThenOneMoreLineNeedsNoSlotBeyond) {
  Lines lines;
  for (int i = 1; i <= kCatalogSlots; ++i) lines.push_back("F" + std::to_string(i) + ".860");
  lines.push_back("TRAILER");
  read(lines);
  EXPECT_EQ(catalog_.count(), kCatalogSlots);
  EXPECT_EQ(catalog_.entries[kCatalogSlots], "F100.860");
}

// A fresh list reads as next_free_slot 0 after the failed open, while a list filled by an earlier
// read keeps its entries.
TEST_F(ReadCatalog, MissingFileKeepsTheListOfTheLastRead) {
  const auto missing = dir_.path() / "MISSING.DAT";
  read_catalog_file(missing, catalog_);
  EXPECT_EQ(catalog_.next_free_slot, 0);  // never opened: no entries
  EXPECT_LE(catalog_.count(), 0);

  read({"A1.860", "B2.860"});
  read_catalog_file(missing, catalog_);
  EXPECT_EQ(retained(catalog_), (Lines{"A1.860", "B2.860"}));
}

// What the screen needs to tell the user why a list is short or empty.
TEST_F(ReadCatalog, SaysWhatCutTheReadingShort) {
  const CatalogRead folder = read_catalog_file(dir_.path(), catalog_);
  EXPECT_EQ(folder.open, OpenOutcome::NotRegularFile);
  EXPECT_LE(catalog_.count(), 0);

  // A line feed alone never ends a line, so this file is one line ending in a line feed, which
  // does not end in 860.
  const CatalogRead lf_only = read_catalog_file(dir_.write("TEMP.DAT", "A1.860\nB2.860\n"), catalog_);
  EXPECT_EQ(lf_only.open, OpenOutcome::Opened);
  EXPECT_TRUE(lf_only.line_feeds_only);
  EXPECT_EQ(catalog_.count(), 0);

  // The entries before an overlong line stay, as with any failure while reading.
  const CatalogRead overlong = read_catalog_file(
      dir_.write("TEMP.DAT", "A1.860\r\n" + std::string(kLongestLine + 1, 'x') + "\r\nB2.860\r\n"), catalog_);
  EXPECT_EQ(overlong.fault, ReadFault::LineTooLong);
  EXPECT_FALSE(overlong.line_feeds_only);
  EXPECT_EQ(retained(catalog_), Lines{"A1.860"});

  const CatalogRead plain = read_catalog_file(dir_.write_lines("TEMP.DAT", {"A1.860"}), catalog_);
  EXPECT_EQ(plain.open, OpenOutcome::Opened);
  EXPECT_EQ(plain.fault, ReadFault::None);
  EXPECT_FALSE(plain.line_feeds_only);
}

TEST(ReadCatalogByName, ReadsTempDatFromTheCurrentDirectory) {
  testing::FixtureDir dir;
  // A lone carriage return ends a line just as a CR LF pair does.
  dir.write("TEMP.DAT", "S3-512V.860\rS4-512V.860\nS5-512V.860\r\n");
  testing::InDirectory inside(dir.path());
  CatalogList catalog;
  read_catalog_file(kCatalogFileName, catalog);
  // The line feed alone does not end a line, so the middle line is not retained on its own.
  EXPECT_EQ(retained(catalog), (Lines{"S3-512V.860", "S4-512V.860\nS5-512V.860"}));
}

}  // namespace
}  // namespace zentab
