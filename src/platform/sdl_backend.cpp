#include "platform/sdl_backend.h"

// The only file that sees SDL. Keys are queued in poll_key form as their
// events are read; the picture is uploaded as RGB at the mode's own
// resolution and scaled by the renderer into a 4:3 rectangle.

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/frame_rgb.h"
#include "screen/display.h"
#include "screen/keyboard.h"

namespace zentab {
namespace {

// How long idle() waits for an event: short enough that a key shows at once,
// long enough that polling does not keep a core busy.
constexpr int kIdleWaitMs = 15;


// The poll_key form of a key that has no printable character, if it is one.
std::optional<std::string> special_key(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return std::string(1, kEnter);
    case SDLK_ESCAPE: return std::string(1, kEscape);
    case SDLK_BACKSPACE: return std::string(1, kBackspace);
    case SDLK_TAB: return std::string(1, kTab);
    case SDLK_UP: return scan_key(scan::kUp);
    case SDLK_DOWN: return scan_key(scan::kDown);
    case SDLK_LEFT: return scan_key(scan::kLeft);
    case SDLK_RIGHT: return scan_key(scan::kRight);
    case SDLK_HOME: return scan_key(scan::kHome);
    case SDLK_END: return scan_key(scan::kEnd);
    case SDLK_PAGEUP: return scan_key(scan::kPageUp);
    case SDLK_PAGEDOWN: return scan_key(scan::kPageDown);
    case SDLK_INSERT: return scan_key(scan::kInsert);
    case SDLK_DELETE: return scan_key(scan::kDelete);
    case SDLK_F11: return scan_key(scan::kF11);
    case SDLK_F12: return scan_key(scan::kF12);
    default: break;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return scan_key(scan::kF1 + (sym - SDLK_F1));
  return std::nullopt;
}

// Ctrl with a letter gives the control code, as on the PC; SDL sends no text for it.
std::optional<std::string> control_key(const SDL_Keysym& keysym) {
  const bool ctrl = (keysym.mod & KMOD_CTRL) != 0;
  const bool alt = (keysym.mod & KMOD_ALT) != 0;
  if (ctrl && !alt && keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) {
    return std::string(1, static_cast<char>(keysym.sym - SDLK_a + 1));
  }
  return std::nullopt;
}

// The 4:3 rectangle, as large as fits and centred, that the picture is shown in.
SDL_Rect letterbox(int width_px, int height_px) {
  SDL_Rect rect{0, 0, width_px, height_px};
  if (width_px * 3 > height_px * 4) {
    rect.w = height_px * 4 / 3;
    rect.x = (width_px - rect.w) / 2;
  } else {
    rect.h = width_px * 3 / 4;
    rect.y = (height_px - rect.h) / 2;
  }
  return rect;
}

// A 4:3 window of up to 1280 x 960 that fits on the desktop.
SDL_Point initial_window_size() {
  int width = 1280;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    width = std::min({width, usable.w * 9 / 10, usable.h * 9 / 10 * 4 / 3});
  }
  width = std::max(width, 640);
  return {width, width * 3 / 4};
}

}  // namespace

struct SdlBackend::Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int texture_width_px = 0;
  int texture_height_px = 0;
  // The picture last shown, so that an unchanged one is not uploaded again.
  std::array<Rgb, 16> shown_palette;
  std::vector<std::uint8_t> shown_pixels;
  bool needs_redraw = true;  // the window was exposed or resized
  std::deque<std::string> keys;
  std::uint64_t start_ms = 0;

  Window() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) fail("cannot start SDL video");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    const SDL_Point size = initial_window_size();
    window = SDL_CreateWindow("ZENTAB", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                              size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) fail("cannot open a window");
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) fail("cannot draw in the window");
    SDL_StartTextInput();
    start_ms = SDL_GetTicks64();
  }

  ~Window() { release(); }

  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void release() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    SDL_Quit();
  }

  [[noreturn]] void fail(const std::string& what) {
    const std::string message = what + ": " + SDL_GetError();
    release();
    throw std::runtime_error(message);
  }

  // Reads one event: queues the key it carries, and tells whether it was a
  // key press of any kind, modifiers included. Closing the window ends the run.
  bool handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT: throw RunAborted{0};
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) throw RunAborted{0};
        needs_redraw = true;
        return false;
      case SDL_KEYDOWN:
        if (auto key = special_key(event.key.keysym.sym)) {
          keys.push_back(std::move(*key));
        } else if (auto control = control_key(event.key.keysym)) {
          keys.push_back(std::move(*control));
        }
        return true;
      case SDL_TEXTINPUT:
        // Characters outside ASCII have no code the program knows.
        for (const char* c = event.text.text; *c != '\0'; ++c) {
          const auto code = static_cast<unsigned char>(*c);
          if (code >= 32 && code < 127) keys.push_back(std::string(1, *c));
        }
        return false;
      default: return false;
    }
  }

  // Reads every event already waiting; tells whether one was a key press.
  // SDL_PollEvent would stop early at SDL's internal poll marker and leave a
  // waiting event for the next call, so the queue is read directly.
  bool drain() {
    bool pressed = false;
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      pressed = handle(event) || pressed;
    }
    return pressed;
  }

  void show(const Display& display) {
    std::array<Rgb, 16> palette;
    for (std::size_t i = 0; i < palette.size(); ++i) {
      palette[i] = display.rgb(static_cast<std::uint8_t>(i));
    }
    const int width_px = display.width_px();
    const int height_px = display.height_px();
    const bool same_size = width_px == texture_width_px && height_px == texture_height_px;
    // Polling redraws often; an unchanged picture costs only this comparison.
    if (same_size && !needs_redraw && palette == shown_palette && display.pixels() == shown_pixels) {
      return;
    }

    if (!same_size) {
      if (texture != nullptr) SDL_DestroyTexture(texture);
      texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                  width_px, height_px);
      texture_width_px = texture == nullptr ? 0 : width_px;
      texture_height_px = texture == nullptr ? 0 : height_px;
    }
    if (texture != nullptr) {
      static_assert(sizeof(Rgb) == 3, "the picture is uploaded as packed RGB bytes");
      const std::vector<Rgb> rgb = frame_rgb(display);
      SDL_UpdateTexture(texture, nullptr, rgb.data(), width_px * 3);
    }

    int output_width_px = 0;
    int output_height_px = 0;
    SDL_GetRendererOutputSize(renderer, &output_width_px, &output_height_px);
    const SDL_Rect target = letterbox(output_width_px, output_height_px);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (texture != nullptr) SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_RenderPresent(renderer);
    shown_palette = palette;
    shown_pixels = display.pixels();
    needs_redraw = false;
  }
};

SdlBackend::SdlBackend() : window_(std::make_unique<Window>()) {}

SdlBackend::~SdlBackend() = default;

void SdlBackend::present(const Display& display) { window_->show(display); }

std::optional<std::string> SdlBackend::take_key() {
  window_->drain();
  if (window_->keys.empty()) return std::nullopt;
  std::string key = std::move(window_->keys.front());
  window_->keys.pop_front();
  return key;
}

void SdlBackend::idle(const Display& display) {
  window_->show(display);
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, kIdleWaitMs) != 0) {
    window_->handle(event);
    window_->drain();
  }
}

bool SdlBackend::pause(const Display& display, double seconds) {
  // Whatever is already waiting was pressed before the pause began.
  window_->drain();
  window_->show(display);
  const bool unlimited = seconds <= 0;
  const std::uint64_t end_ms =
      SDL_GetTicks64() + static_cast<std::uint64_t>(unlimited ? 0.0 : seconds * 1000.0);
  while (true) {
    int wait_ms = 100;
    if (!unlimited) {
      const std::uint64_t now_ms = SDL_GetTicks64();
      if (now_ms >= end_ms) return false;
      wait_ms = static_cast<int>(std::min<std::uint64_t>(end_ms - now_ms, 100));
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, wait_ms) != 0 && window_->handle(event)) {
      // The key's text, which SDL sends as a separate event, is queued by the next take_key.
      return true;
    }
    if (window_->needs_redraw) window_->show(display);
  }
}

double SdlBackend::now_seconds() {
  return static_cast<double>(SDL_GetTicks64() - window_->start_ms) / 1000.0;
}

void SdlBackend::program_ended(const Display& display, int /*exit_status*/) {
  window_->show(display);
}

}  // namespace zentab
