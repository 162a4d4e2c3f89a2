#pragma once

// A table of files that one of the makers' readers must refuse, each with
// the line and the cause the refusal must name.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "pattern/maker_pattern.h"

namespace zentab::testing {

struct RefusedCase {
  const char* name;
  std::string text;
  int line;  // 0 for the file as a whole
  const char* error;
};

// The fixture of a table of RefusedCase for the reader `Read`.
template <MakerRead (*Read)(std::string_view)>
class RefusedBy : public ::testing::TestWithParam<RefusedCase> {
 protected:
  static void expect_refusal() {
    const RefusedCase& c = GetParam();
    const MakerRead read = Read(c.text);
    EXPECT_FALSE(read.pattern);
    EXPECT_EQ(read.line, c.line);
    EXPECT_EQ(read.error, c.error);
  }
};

inline std::string refused_case_name(const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; }

}  // namespace zentab::testing
