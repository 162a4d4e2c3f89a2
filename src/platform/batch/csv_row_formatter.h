#pragma once

// The result rows of a many-site run written as CSV on a thread of their
// own, so that formatting the numbers overlaps reading and computing the
// next rows. Rows come in batches through a short queue: the text goes out
// in the order the rows came, and memory stays within a few batches however
// many rows there are.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/batch/coverage_report.h"
#include "platform/batch/shortest_number.h"

namespace zentab {

class CsvRowFormatter {
 public:
  // `write` is called on the formatter's thread, in order, until finish().
  CsvRowFormatter(RecordShape shape, std::function<void(std::string_view)> write);
  ~CsvRowFormatter();
  CsvRowFormatter(const CsvRowFormatter&) = delete;
  CsvRowFormatter& operator=(const CsvRowFormatter&) = delete;

  // One row: the copied columns, already CSV with a comma after each, then
  // the record's fields.
  void add(std::string_view copied, const CoverageRecord& record);
  // Writes every row added and stops the thread.
  void finish();

 private:
  struct Batch {
    std::string copied;
    std::vector<std::uint32_t> copied_ends;
    std::vector<CoverageRecord> records;
  };
  void hand_on();
  void format_rows();

  RecordShape shape_;
  std::function<void(std::string_view)> write_;
  std::unique_ptr<Batch> filling_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::unique_ptr<Batch>> full_;   // waiting to be formatted, oldest first
  std::vector<std::unique_ptr<Batch>> spare_;  // formatted, to be filled again
  bool finishing_ = false;
  bool finished_ = false;
  std::thread thread_;
};

}  // namespace zentab
