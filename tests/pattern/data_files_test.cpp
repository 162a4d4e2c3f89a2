#include "pattern/data_files.h"

#include <gtest/gtest.h>

#include "pattern/fixture_files.h"

namespace zentab {
namespace {

// The current directory holds HERE.DAT, BOTH.DAT and a broken link; the
// installed folder holds THERE.DAT and BOTH.DAT.
class FindDataFile : public ::testing::Test {
 protected:
  FindDataFile() {
    std::filesystem::create_directories(here_dir_.path() / "sub");
    here_dir_.write("HERE.DAT", "");
    here_dir_.write("BOTH.DAT", "");
    std::filesystem::create_symlink("/nonexistent/zentab", here_dir_.path() / "LINK.DAT");
    std::filesystem::create_directories(installed_.path() / "sub");
    installed_.write("THERE.DAT", "");
    installed_.write("BOTH.DAT", "");
    installed_.write("LINK.DAT", "");
    installed_.write("sub/NESTED.DAT", "");
  }

  testing::FixtureDir here_dir_;
  testing::FixtureDir installed_;
  testing::InDirectory inside_{here_dir_.path()};
};

TEST_F(FindDataFile, TheCurrentDirectoryComesFirstThenTheInstalledFolder) {
  const std::filesystem::path installed = installed_.path();
  const struct {
    std::string name;
    std::filesystem::path found;
  } cases[] = {
      {"HERE.DAT", "HERE.DAT"},
      {"BOTH.DAT", "BOTH.DAT"},
      {"LINK.DAT", "LINK.DAT"},  // broken here, but here: its problem is the one to report
      {"THERE.DAT", installed / "THERE.DAT"},
      {"sub/NESTED.DAT", installed / "sub/NESTED.DAT"},
      {"NOWHERE.DAT", "NOWHERE.DAT"},
      {"", ""},
      {(installed / "THERE.DAT").string(), installed / "THERE.DAT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(find_data_file(c.name, installed), c.found);
  }
}

TEST_F(FindDataFile, WithoutAnInstalledFolderNamesAreUsedAsTheyAre) {
  for (const char* name : {"HERE.DAT", "THERE.DAT", "NOWHERE.DAT"}) {
    EXPECT_EQ(find_data_file(name, {}), name);
  }
}

}  // namespace
}  // namespace zentab
