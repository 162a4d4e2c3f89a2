#include "platform/window/sdl_backend.h"

// The only file that sees SDL. Keys are queued in poll_key form as their
// events are read; the picture is uploaded as RGB at the mode's own
// resolution, with the entry caret painted into that copy (never into the
// display), and scaled by the renderer into a 4:3 rectangle. Between events
// the process sleeps in SDL's wait, woken only by the window system, the end
// of a pause or the caret's next blink.

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/shared/frame_rgb.h"
#include "screen/display.h"
#include "screen/keyboard.h"

namespace zentab {
namespace {

constexpr const char* kNoDisplay =
    "no display found (is DISPLAY set?); use --headless to run without a window";

// The PC's text cursor is on for 16 frames and off for 16, at 60 frames a second.
constexpr std::uint64_t kCaretBlinkHalfMs = 267;

// The picture's 4:3 shape in its smallest whole size.
constexpr int kBaseWidthPx = 640;
constexpr int kBaseHeightPx = 480;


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

// Alt+Enter belongs to the window, as in PC emulators; the program never sees it.
bool is_fullscreen_toggle(const SDL_Keysym& keysym) {
  return (keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER) && (keysym.mod & KMOD_ALT) != 0 &&
         (keysym.mod & KMOD_CTRL) == 0;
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

// Fullscreen shows the picture at a whole multiple of 640 x 480 when one
// fits, so that every emulated pixel is as wide as its neighbours.
SDL_Rect fullscreen_rect(int width_px, int height_px) {
  const int scale = std::min(width_px / kBaseWidthPx, height_px / kBaseHeightPx);
  if (scale < 1) return letterbox(width_px, height_px);
  const int w = kBaseWidthPx * scale;
  const int h = kBaseHeightPx * scale;
  return {(width_px - w) / 2, (height_px - h) / 2, w, h};
}

// A 4:3 window of up to 1280 x 960 that fits on the desktop.
SDL_Point initial_window_size() {
  int width = 1280;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    width = std::min({width, usable.w * 9 / 10, usable.h * 9 / 10 * 4 / 3});
  }
  width = std::max(width, kBaseWidthPx);
  return {width, width * 3 / 4};
}

// Marks the caret's cell as the PC's text cursor does: two scan lines near the
// bottom of the cell while typing inserts, the lower half while it overwrites.
void draw_caret(std::vector<Rgb>& rgb, const Display& display, const EntryCaret& caret) {
  const ModeInfo& mode = display.mode();
  if (caret.row < 1 || caret.row > mode.rows || caret.column < 1 || caret.column > mode.columns) return;
  const int cell_height = mode.cell_height_px;
  const int underline_top = cell_height * 13 / 16;  // lines 13-14 of 16, 11-12 of 14, 6-7 of 8
  const int bottom = std::min(underline_top + 2, cell_height);
  const int top = caret.inserting ? underline_top : cell_height / 2;
  const Rgb colour = display.rgb(display.map_colour(caret.colour));
  const int x0 = (caret.column - 1) * mode.cell_width_px;
  const int y0 = (caret.row - 1) * cell_height;
  for (int y = y0 + top; y < y0 + bottom; ++y) {
    for (int x = x0; x < x0 + mode.cell_width_px; ++x) {
      rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(mode.width_px) + static_cast<std::size_t>(x)] =
          colour;
    }
  }
}

// SDL objects are given back by their holders, in the reverse order of making.
struct SdlDestroy {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
template <typename T>
using SdlHandle = std::unique_ptr<T, SdlDestroy>;

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

// SDL's video, running for as long as this is held. A driver the user names
// in SDL_VIDEODRIVER is used as asked, dummy and offscreen included;
// otherwise only a window system will do, since SDL would fall back to an
// invisible window that no key can ever reach.
class SdlVideo {
 public:
  SdlVideo() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && *asked != '\0') {
      if (SDL_Init(SDL_INIT_VIDEO) != 0) fail("cannot start SDL video");
      return;
    }
    struct WindowSystem {
      const char* driver;
      const char* variable;  // names the display; unset when there is none
    };
    // X11 first, as SDL itself prefers it.
    for (const WindowSystem& system : {WindowSystem{"x11", "DISPLAY"}, WindowSystem{"wayland", "WAYLAND_DISPLAY"}}) {
      const char* display = SDL_getenv(system.variable);
      if (display == nullptr || *display == '\0') continue;
      SDL_SetHint(SDL_HINT_VIDEODRIVER, system.driver);
      if (SDL_Init(SDL_INIT_VIDEO) == 0) return;
    }
    SDL_Quit();
    throw std::runtime_error(kNoDisplay);
  }
  ~SdlVideo() { SDL_Quit(); }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

}  // namespace

struct SdlBackend::Window {
  SdlVideo video;  // first made, last given back
  SdlHandle<SDL_Window> window;
  SdlHandle<SDL_Renderer> renderer;
  SdlHandle<SDL_Texture> texture;
  int texture_width_px = 0;
  int texture_height_px = 0;
  // What the window shows, so that an unchanged picture is not presented again.
  std::array<Rgb, 16> shown_palette{};
  std::vector<std::uint8_t> shown_pixels;
  std::optional<EntryCaret> shown_caret;  // nothing while the caret is blinked off
  bool needs_redraw = true;               // exposed, resized or switched to or from fullscreen
  bool fullscreen = false;
  std::optional<EntryCaret> caret;
  std::uint64_t caret_since_ms = 0;  // the caret blinks on from here
  std::deque<std::string> keys;
  std::uint64_t start_ms = 0;

  Window() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    const SDL_Point size = initial_window_size();
    window.reset(SDL_CreateWindow("ZENTAB", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) fail("cannot open a window");
    renderer.reset(SDL_CreateRenderer(window.get(), -1, 0));
    if (!renderer) fail("cannot draw in the window");
    SDL_StartTextInput();
    start_ms = SDL_GetTicks64();
  }

  void toggle_fullscreen() {
    const Uint32 flags = fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window.get(), flags) == 0) fullscreen = !fullscreen;
    needs_redraw = true;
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
        if (is_fullscreen_toggle(event.key.keysym)) {
          if (event.key.repeat == 0) toggle_fullscreen();
          return false;
        }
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

  void set_caret(const std::optional<EntryCaret>& wanted) {
    if (wanted == caret) return;
    caret = wanted;
    caret_since_ms = SDL_GetTicks64();
  }

  // The caret as it shows at `now_ms`: nothing while blinked off.
  std::optional<EntryCaret> caret_at(std::uint64_t now_ms) const {
    if (!caret || (now_ms - caret_since_ms) / kCaretBlinkHalfMs % 2 != 0) return std::nullopt;
    return caret;
  }

  // Sleeps until an event comes, and returns it, or until `deadline_ms`
  // (0: none) or the caret's next blink, returning nothing.
  std::optional<SDL_Event> wait_event(std::uint64_t deadline_ms) {
    const std::uint64_t now_ms = SDL_GetTicks64();
    std::uint64_t until_ms = deadline_ms;
    if (caret) {
      const std::uint64_t blink_ms = now_ms + kCaretBlinkHalfMs - (now_ms - caret_since_ms) % kCaretBlinkHalfMs;
      until_ms = until_ms == 0 ? blink_ms : std::min(until_ms, blink_ms);
    }
    SDL_Event event;
    int got = 0;
    if (until_ms == 0) {
      got = SDL_WaitEvent(&event);
    } else if (until_ms > now_ms) {
      got = SDL_WaitEventTimeout(&event, static_cast<int>(until_ms - now_ms));
    }
    if (got == 0) return std::nullopt;
    return event;
  }

  void show(const Display& display) {
    std::array<Rgb, 16> palette;
    for (std::size_t i = 0; i < palette.size(); ++i) {
      palette[i] = display.rgb(static_cast<std::uint8_t>(i));
    }
    const std::optional<EntryCaret> overlay = caret_at(SDL_GetTicks64());
    const int width_px = display.width_px();
    const int height_px = display.height_px();
    const bool same_size = width_px == texture_width_px && height_px == texture_height_px;
    // Every wait redraws; an unchanged picture costs only this comparison.
    if (same_size && !needs_redraw && overlay == shown_caret && palette == shown_palette &&
        display.pixels() == shown_pixels) {
      return;
    }

    if (!same_size) {
      texture.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                      width_px, height_px));
      texture_width_px = texture ? width_px : 0;
      texture_height_px = texture ? height_px : 0;
    }
    if (texture) {
      static_assert(sizeof(Rgb) == 3, "the picture is uploaded as packed RGB bytes");
      std::vector<Rgb> rgb = frame_rgb(display);
      if (overlay) draw_caret(rgb, display, *overlay);
      SDL_UpdateTexture(texture.get(), nullptr, rgb.data(), width_px * 3);
    }

    int output_width_px = 0;
    int output_height_px = 0;
    SDL_GetRendererOutputSize(renderer.get(), &output_width_px, &output_height_px);
    const SDL_Rect target = fullscreen ? fullscreen_rect(output_width_px, output_height_px)
                                       : letterbox(output_width_px, output_height_px);
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
    if (texture) SDL_RenderCopy(renderer.get(), texture.get(), nullptr, &target);
    SDL_RenderPresent(renderer.get());
    shown_palette = palette;
    shown_pixels = display.pixels();
    shown_caret = overlay;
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
  if (const std::optional<SDL_Event> event = window_->wait_event(0)) {
    window_->handle(*event);
    window_->drain();
  }
}

bool SdlBackend::pause(const Display& display, double seconds) {
  // Whatever is already waiting was pressed before the pause began.
  window_->drain();
  window_->show(display);
  const bool unlimited = seconds <= 0;
  const std::uint64_t end_ms =
      unlimited ? 0 : SDL_GetTicks64() + std::max<std::uint64_t>(1, static_cast<std::uint64_t>(seconds * 1000.0));
  while (unlimited || SDL_GetTicks64() < end_ms) {
    const std::optional<SDL_Event> event = window_->wait_event(end_ms);
    // The key's text, which SDL sends as a separate event, is queued by the next take_key.
    if (event && window_->handle(*event)) return true;
    window_->show(display);
  }
  return false;
}

void SdlBackend::set_entry_caret(const std::optional<EntryCaret>& caret) { window_->set_caret(caret); }

double SdlBackend::now_seconds() {
  return static_cast<double>(SDL_GetTicks64() - window_->start_ms) / 1000.0;
}

void SdlBackend::program_ended(const Display& display, int /*exit_status*/) {
  window_->set_caret(std::nullopt);
  window_->show(display);
}

}  // namespace zentab

// The window module's entry point: the program opens the window through it,
// so that runs without a window never load SDL.
extern "C" __attribute__((visibility("default"))) zentab::Backend* zentab_open_window() {
  return new zentab::SdlBackend();
}
