#include "platform/batch/csv_row_formatter.h"

#include <pthread.h>

#include <algorithm>

namespace zentab {
namespace {

constexpr std::size_t kRowsPerBatch = 4096;
// Batches filled but not yet formatted, at the most.
constexpr std::size_t kBatchesQueued = 4;
// Text is handed on in pieces of about this size.
constexpr std::size_t kOutputPiece = 1 << 16;

}  // namespace

CsvRowFormatter::CsvRowFormatter(RecordShape shape, std::function<void(std::string_view)> write)
    : shape_(shape), write_(std::move(write)), filling_(std::make_unique<Batch>()) {
  thread_ = std::thread([this] { format_rows(); });
}

CsvRowFormatter::~CsvRowFormatter() { finish(); }

void CsvRowFormatter::add(std::string_view copied, const CoverageRecord& record) {
  filling_->copied.append(copied);
  filling_->copied_ends.push_back(static_cast<std::uint32_t>(filling_->copied.size()));
  filling_->records.push_back(record);
  if (filling_->records.size() >= kRowsPerBatch) hand_on();
}

void CsvRowFormatter::hand_on() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [&] { return full_.size() < kBatchesQueued; });
  full_.push_back(std::move(filling_));
  if (!spare_.empty()) {
    filling_ = std::move(spare_.back());
    spare_.pop_back();
  } else {
    filling_ = std::make_unique<Batch>();
  }
  changed_.notify_all();
}

void CsvRowFormatter::finish() {
  if (finished_) return;
  finished_ = true;
  if (!filling_->records.empty()) hand_on();
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    finishing_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void CsvRowFormatter::format_rows() {
  // Named, so that profilers and process lists tell it from the reading thread.
  pthread_setname_np(pthread_self(), "zentab-rows");
  // Only this thread formats, so the cache needs no lock.
  auto recurring = std::make_unique<ShortestTextCache>();
  std::string text;
  text.reserve(kOutputPiece + 4096);
  while (true) {
    std::unique_ptr<Batch> batch;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [&] { return !full_.empty() || finishing_; });
      if (full_.empty()) break;
      batch = std::move(full_.front());
      full_.erase(full_.begin());
      changed_.notify_all();
    }
    std::uint32_t start = 0;
    for (std::size_t i = 0; i < batch->records.size(); ++i) {
      text.append(batch->copied, start, batch->copied_ends[i] - start);
      start = batch->copied_ends[i];
      append_coverage_csv(text, shape_, batch->records[i], recurring.get());
      text += '\n';
      if (text.size() >= kOutputPiece) {
        write_(text);
        text.clear();
      }
    }
    batch->copied.clear();
    batch->copied_ends.clear();
    batch->records.clear();
    const std::lock_guard<std::mutex> lock(mutex_);
    spare_.push_back(std::move(batch));
  }
  if (!text.empty()) write_(text);
}

}  // namespace zentab
