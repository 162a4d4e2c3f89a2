#include "platform/window/window_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace zentab {

namespace {

// Beside the program in the build tree; PREFIX/lib/zentab for PREFIX/bin/zentab once installed.
std::filesystem::path module_path() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  const std::filesystem::path beside = folder / ZENTAB_WINDOW_MODULE;
  if (std::filesystem::exists(beside, error)) return beside;
  return (folder / ".." / ZENTAB_WINDOW_MODULE_INSTALL_DIR / ZENTAB_WINDOW_MODULE).lexically_normal();
}

}  // namespace

std::unique_ptr<Backend> open_window_backend() {
  const std::filesystem::path module = module_path();
  // The module stays loaded for the rest of the run: the backend's code lives in it.
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) throw std::runtime_error(std::string("cannot load the window module: ") + dlerror());
  using OpenWindow = Backend* (*)();
  const auto open = reinterpret_cast<OpenWindow>(dlsym(handle, "zentab_open_window"));
  if (open == nullptr) throw std::runtime_error("the window module " + module.string() + " has no entry point");
  return std::unique_ptr<Backend>(open());
}

}  // namespace zentab
