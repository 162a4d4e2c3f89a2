// calc and aim over a CSV of many sites: good rows written in order with the
// single-site command's fields and digits, bad rows reported and skipped,
// columns copied through, patterns read once, stdin, jsonl, and the line
// reader's bounds.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/batch/batch_run.h"
#include "platform/batch/csv_lines.h"
#include "platform/batch/many_sites.h"
#include "support/scratch_directory.h"

namespace zentab {
namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// A vertical pattern of the program's own format, tilt 6 from its name.
std::string own_format_pattern() {
  std::string text = "Test antenna\r\n850\r\n0\r\n10\r\nA lobe\r\n\r\nV\r\n";
  char line[32];
  for (int a = 0; a < 360; a += 5) {
    const int below = a > 180 ? a - 360 : a;
    std::snprintf(line, sizeof line, "%6.1f%12.1f\r\n", static_cast<double>(a), -std::min(40.0, 0.5 * (below - 6) * (below - 6)));
    text += line;
  }
  return text;
}

class ManySitesRun : public ::testing::Test {
 protected:
  std::filesystem::path write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = scratch.path() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  BatchRequest sites_request(BatchCommand command, const std::string& sites, const std::string& format = "text") {
    BatchRequest request;
    request.command = command;
    request.sites = sites;
    request.format = format;
    return request;
  }
  std::string single_site_row(const char* haat, const char* beamwidth, const char* tilt) {
    return lines_of(run_batch_command(coverage_request(BatchCommand::Calc, haat, beamwidth, tilt, "csv")).out).at(1);
  }
  ScratchDirectory scratch;
};

TEST_F(ManySitesRun, GoodRowsAreWrittenInOrderAndBadRowsReported) {
  write("S6.DAT", own_format_pattern());
  std::filesystem::create_directory(scratch.path() / "sub");
  const std::filesystem::path sites = write("sub/../sites.csv",
                                            "name,haat,beamwidth,tilt,pattern,note\n"
                                            "A,1000,7,-8,,\"north, hill\"\n"
                                            "B,abc,7,-8,,\n"
                                            "C, 300 ,7,0,,\"say \"\"hi\"\"\"\n"
                                            "D,300,,,S6.DAT,\n"
                                            "E,300,,,missing.DAT,\n"
                                            "F,1000,7\n"
                                            "\n"
                                            "G,1000,7,-20,,\n"
                                            "H,150,7,-3,,\"open\n");
  const BatchOutcome outcome = run_batch_command(sites_request(BatchCommand::Calc, sites.string()));
  EXPECT_EQ(outcome.exit_status, 1);
  const std::vector<std::string> rows = lines_of(outcome.out);
  ASSERT_EQ(rows.size(), 4u) << outcome.out;
  EXPECT_EQ(rows[0], "name,note,haat_ft,beamwidth_deg,beamtilt_deg,radio_horizon_mi,lower_point_mi,major_lobe_mi,"
                     "upper_point_ft,upper_point_mi,lobe_to_horizon_deg,upper_ray_above_horizon");
  // The same fields and digits as calc of one site, the other columns in front.
  EXPECT_EQ(rows[1], "A,\"north, hill\"," + single_site_row("1000", "7", "-8"));
  EXPECT_EQ(rows[2], "C,\"say \"\"hi\"\"\"," + single_site_row("300", "7", "0"));
  // The pattern's beamwidth and its name's tilt.
  EXPECT_TRUE(rows[3].starts_with("D,,300,")) << rows[3];
  EXPECT_NE(rows[3].find(",-6,"), std::string::npos) << rows[3];
  const std::string name = sites.string();
  EXPECT_EQ(outcome.err, name + ":3: haat: 'abc' is not a number\n" +
                             name + ":6: pattern: " + (sites.parent_path() / "missing.DAT").string() +
                             " cannot be opened (No such file or directory).\n" +
                             name + ":7: the row has 3 fields, the header 6\n" +
                             name + ":9: tilt: the beamtilt lies from -15 to 1 degrees\n" +
                             name + ":10: a quoted field is not closed\n");
}

TEST_F(ManySitesRun, AllGoodRowsExitZeroAndAimWritesItsFields) {
  const std::filesystem::path sites = write("aim.csv", "site,haat,beamwidth,distance,rx_height\r\nx,1000,7,10,\r\ny,300,7,3,5\r\n");
  const BatchOutcome outcome = run_batch_command(sites_request(BatchCommand::Aim, sites.string(), "csv"));
  EXPECT_EQ(outcome.exit_status, 0) << outcome.err;
  const std::vector<std::string> rows = lines_of(outcome.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[0].starts_with("site,ray,distance_mi,haat_ft,rx_height_ft,beamwidth_deg,beamtilt_deg,")) << rows[0];
  EXPECT_TRUE(rows[1].starts_with("x,upper,10,1000,0,7,")) << rows[1];
  EXPECT_TRUE(rows[2].starts_with("y,upper,3,300,5,7,")) << rows[2];
}

TEST_F(ManySitesRun, ReadsStandardInputAndWritesJsonLines) {
  const std::filesystem::path sites = write("in.csv", "haat,beamwidth,tilt,id\n1000,7,-8,one\n1000,7,0,two\n");
  const int saved = ::dup(STDIN_FILENO);
  const int file = ::open(sites.c_str(), O_RDONLY);
  ASSERT_GE(file, 0);
  ::dup2(file, STDIN_FILENO);
  ::close(file);
  BatchRequest request = sites_request(BatchCommand::Calc, "-", "JSONL");
  request.format = "jsonl";
  request.units = "metric";
  const BatchOutcome outcome = run_batch_command(request);
  ::dup2(saved, STDIN_FILENO);
  ::close(saved);
  EXPECT_EQ(outcome.exit_status, 0) << outcome.err;
  const std::vector<std::string> rows = lines_of(outcome.out);
  ASSERT_EQ(rows.size(), 2u);
  const nlohmann::ordered_json first = nlohmann::ordered_json::parse(rows[0]);
  EXPECT_EQ(first.begin().key(), "id");
  EXPECT_EQ(first.at("id"), "one");
  EXPECT_EQ(first.at("haat_m").dump(), "1000");
  const nlohmann::ordered_json second = nlohmann::ordered_json::parse(rows[1]);
  EXPECT_TRUE(second.at("upper_point_km").is_null());
  EXPECT_TRUE(second.at("upper_ray_above_horizon").get<bool>());
}

TEST_F(ManySitesRun, RefusesInputItCannotUse) {
  const struct {
    std::string sites;
    std::string message;
  } cases[] = {
      {scratch.path().string(), scratch.path().string() + " is not a regular file or a pipe"},
      {(scratch.path() / "none.csv").string(), (scratch.path() / "none.csv").string() + " cannot be opened"},
      {write("no_tilt.csv", "haat,beamwidth\n1000,7\n").string(),
       (scratch.path() / "no_tilt.csv").string() + ":1: the header row has no tilt column"},
      {write("empty.csv", "").string(), (scratch.path() / "empty.csv").string() + ": no header row"},
  };
  for (const auto& c : cases) {
    const BatchOutcome outcome = run_batch_command(sites_request(BatchCommand::Calc, c.sites));
    EXPECT_EQ(outcome.exit_status, 1) << c.sites;
    EXPECT_EQ(outcome.out.find("haat_ft"), std::string::npos);
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
  }
}

TEST_F(ManySitesRun, PatternIsReadOnceHoweverManyRowsNameIt) {
  write("S6.DAT", own_format_pattern());
  std::string out;
  std::ostringstream err;
  ManySitesOptions options;
  options.pattern_folder = scratch.path();
  options.file_label = "sites.csv";
  ManySites sites(options, [&](std::string_view piece) { out.append(piece); }, err);
  sites.take({1, "haat,tilt,pattern"});
  sites.take({2, "300,-2,S6.DAT"});
  // Gone after its first row: the second row still has it.
  std::filesystem::remove(scratch.path() / "S6.DAT");
  sites.take({3, "500,-3,S6.DAT"});
  sites.finish();
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(sites.rows_done(), 2);
  EXPECT_EQ(lines_of(out).size(), 3u);
}

TEST(ManySitesRows, ComeOutInInputOrderAcrossManyBatches) {
  // Far more rows than one batch of the formatting thread holds, good and
  // bad mixed: every good row once, in order.
  std::string out;
  std::ostringstream err;
  ManySites sites(ManySitesOptions{}, [&](std::string_view piece) { out.append(piece); }, err);
  sites.take({1, "id,haat,beamwidth,tilt"});
  constexpr int kRows = 30000;
  for (int i = 0; i < kRows; ++i) {
    const std::string row = std::to_string(i) + "," + (i % 1000 == 999 ? "x" : std::to_string(100 + i % 3000)) + ",7,-3";
    sites.take({i + 2, row});
  }
  sites.finish();
  EXPECT_EQ(sites.bad_rows(), kRows / 1000);
  const std::vector<std::string> rows = lines_of(out);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(sites.rows_done() + 1));
  int expected = 0;
  for (std::size_t i = 1; i < rows.size(); ++i, ++expected) {
    if (expected % 1000 == 999) ++expected;
    ASSERT_TRUE(rows[i].starts_with(std::to_string(expected) + "," + std::to_string(100 + expected % 3000) + ",7,-3,"))
        << rows[i];
  }
}

TEST(CsvLines, CutAtLineEndsWhateverTheChunks) {
  const std::string text = "a,b\r\n\"x,\"\"y\"\"\",z\n\nlast";
  std::vector<std::string> whole;
  CsvLineSplitter at_once([&](const CsvLine& line) { whole.emplace_back(line.text); });
  at_once.feed(text);
  at_once.finish();
  EXPECT_EQ(whole, (std::vector<std::string>{"a,b", "\"x,\"\"y\"\"\",z", "", "last"}));

  std::vector<std::string> bytewise;
  CsvLineSplitter byte_by_byte([&](const CsvLine& line) { bytewise.emplace_back(line.text); });
  for (const char c : text) byte_by_byte.feed(std::string_view(&c, 1));
  byte_by_byte.finish();
  EXPECT_EQ(bytewise, whole);

  std::vector<std::string> fields;
  ASSERT_TRUE(split_csv_line(whole[1], fields));
  EXPECT_EQ(fields, (std::vector<std::string>{"x,\"y\"", "z"}));
  ASSERT_TRUE(split_csv_line("", fields));
  EXPECT_EQ(fields, (std::vector<std::string>{""}));
  EXPECT_FALSE(split_csv_line("a,\"b", fields));
}

TEST(CsvLines, ALineBeyondTheBoundIsCountedNotKept) {
  std::vector<CsvLine> lines;
  std::vector<std::string> texts;
  CsvLineSplitter splitter([&](const CsvLine& line) {
    lines.push_back(line);
    texts.emplace_back(line.text);
  });
  splitter.feed("short\n");
  splitter.feed(std::string(kLongestCsvLine + 10, 'x'));
  splitter.feed(std::string(kLongestCsvLine, 'y') + "\nafter\n");
  splitter.feed(std::string(kLongestCsvLine, 'z') + "\r\n");
  splitter.finish();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_FALSE(lines[0].too_long);
  EXPECT_TRUE(lines[1].too_long);
  EXPECT_EQ(texts[1], "");
  EXPECT_EQ(lines[2].number, 3);
  EXPECT_EQ(texts[2], "after");
  // The longest line is kept, its CR dropped.
  EXPECT_FALSE(lines[3].too_long);
  EXPECT_EQ(texts[3].size(), kLongestCsvLine);
}

}  // namespace
}  // namespace zentab
