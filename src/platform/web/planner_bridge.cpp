// The planner's functions as the page's script calls them (page/planner.js):
// texts in, texts out, each result copied into memory the script frees.
// They never wait, so the page may call them while the classic program
// waits for a key.

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/web/planner_answers.h"

namespace {

// Files the user opens in the planner, apart from the bundled ones.
constexpr const char* kOpenedFolder = "/planner-files";

char* handed_over(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

nlohmann::json request_of(const char* request) {
  return nlohmann::json::parse(request, nullptr, /*allow_exceptions=*/false);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* planner_answers(const char* request) {
  const nlohmann::json parsed = request_of(request);
  if (!parsed.is_object()) return handed_over(R"({"errors":{"request":"not a JSON object"}})");
  return handed_over(zentab::planner_answers(parsed).dump());
}

EMSCRIPTEN_KEEPALIVE char* planner_outputs(const char* request) {
  return handed_over(zentab::planner_outputs(request_of(request)).dump());
}

EMSCRIPTEN_KEEPALIVE char* planner_tables(const char* request) {
  return handed_over(zentab::planner_tables(request_of(request)).dump());
}

EMSCRIPTEN_KEEPALIVE char* planner_profile(const char* request) {
  return handed_over(zentab::planner_profile(request_of(request)).dump());
}

EMSCRIPTEN_KEEPALIVE char* planner_convert(const char* request) {
  return handed_over(zentab::planner_convert(request_of(request)).dump());
}

EMSCRIPTEN_KEEPALIVE char* planner_patterns() { return handed_over(zentab::planner_patterns("/").dump()); }

EMSCRIPTEN_KEEPALIVE char* planner_pattern(const char* path) {
  return handed_over(zentab::planner_pattern(path).dump());
}

// Stores the bytes of a file the user opened under its own name in the
// planner's folder and reads it; the answer holds its `path` when it could
// be stored.
EMSCRIPTEN_KEEPALIVE char* planner_open_file(const char* name, const char* bytes, int size) {
  std::error_code error;
  std::filesystem::create_directories(kOpenedFolder, error);
  std::string file_name = std::filesystem::path(name).filename().string();
  if (file_name.empty() || file_name == "." || file_name == "..") file_name = "PATTERN";
  const std::string path = std::string(kOpenedFolder) + "/" + file_name;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes, size);
  file.close();
  if (!file) return handed_over(nlohmann::json{{"error", file_name + " could not be stored."}}.dump());
  nlohmann::json answer = zentab::planner_pattern(path);
  answer["path"] = path;
  return handed_over(answer.dump());
}

EMSCRIPTEN_KEEPALIVE char* planner_plot_svg(const char* request) {
  return handed_over(zentab::planner_plot_svg(request_of(request)));
}

// 640 x 480 RGBA pixels, or null when the pattern cannot be read.
EMSCRIPTEN_KEEPALIVE char* planner_plot_rgba(const char* request) {
  const std::string rgba = zentab::planner_plot_rgba(request_of(request));
  if (rgba.empty()) return nullptr;
  char* copy = static_cast<char*>(std::malloc(rgba.size()));
  if (copy != nullptr) std::memcpy(copy, rgba.data(), rgba.size());
  return copy;
}

}  // extern "C"
