#pragma once

// Small files written for one test into a fresh folder that is removed again
// afterwards, and a guard that runs a test inside such a folder.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace zentab::testing {

class FixtureDir {
 public:
  FixtureDir() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() / ("zentab_pattern_" + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~FixtureDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  FixtureDir(const FixtureDir&) = delete;
  FixtureDir& operator=(const FixtureDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes the bytes exactly as given.
  std::filesystem::path write(const std::string& name, std::string_view bytes) const {
    const auto file = path_ / name;
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  }

  // Writes the lines, each ended by a carriage return and a line feed.
  std::filesystem::path write_lines(const std::string& name, const std::vector<std::string>& lines) const {
    std::string bytes;
    for (const auto& line : lines) bytes += line + "\r\n";
    return write(name, bytes);
  }

 private:
  std::filesystem::path path_;
};

// Makes `dir` the current directory for the guard's lifetime.
class InDirectory {
 public:
  explicit InDirectory(const std::filesystem::path& dir) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InDirectory() { std::filesystem::current_path(previous_); }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

// How many files this process has open (Linux), to show that readers close theirs.
inline int open_file_count() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

}  // namespace zentab::testing
