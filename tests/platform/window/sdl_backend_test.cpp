// The window backend on SDL's dummy video driver: key events are pushed into
// SDL's queue as the keyboard would deliver them.

#include "platform/window/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "screen/display.h"
#include "screen/keyboard.h"
#include "support/run_aborted.h"

namespace zentab {
namespace {

void push_key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  event.key.keysym.mod = mod;
  SDL_PushEvent(&event);
}

void push_text(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  SDL_strlcpy(event.text.text, text, sizeof event.text.text);
  SDL_PushEvent(&event);
}

void push_type(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
}

class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    backend = std::make_unique<SdlBackend>();
    display.enter_mode(DisplayMode::Mode12);
    backend->present(display);
    // Drop whatever the window itself announced on opening.
    while (backend->take_key()) {
    }
  }

  std::unique_ptr<SdlBackend> backend;
  Display display{{DisplayMode::Mode12}};
};


TEST_F(SdlBackendTest, KeysWithoutCharactersGiveTheirPcCodes) {
  const std::pair<SDL_Keycode, std::string> cases[] = {
      {SDLK_RETURN, "\r"},   {SDLK_KP_ENTER, "\r"}, {SDLK_ESCAPE, "\x1b"},  {SDLK_BACKSPACE, "\b"},
      {SDLK_TAB, "\t"},      {SDLK_UP, scan_key(72)},   {SDLK_DOWN, scan_key(80)},  {SDLK_LEFT, scan_key(75)},
      {SDLK_RIGHT, scan_key(77)}, {SDLK_HOME, scan_key(71)}, {SDLK_END, scan_key(79)},  {SDLK_PAGEUP, scan_key(73)},
      {SDLK_PAGEDOWN, scan_key(81)}, {SDLK_INSERT, scan_key(82)}, {SDLK_DELETE, scan_key(83)},
      {SDLK_F1, scan_key(59)},   {SDLK_F10, scan_key(68)},  {SDLK_F11, scan_key(133)},  {SDLK_F12, scan_key(134)},
  };
  for (const auto& [sym, expected] : cases) {
    push_key(sym);
    EXPECT_EQ(backend->take_key(), expected) << SDL_GetKeyName(sym);
    EXPECT_EQ(backend->take_key(), std::nullopt) << SDL_GetKeyName(sym);
  }
}

TEST_F(SdlBackendTest, PrintableKeysComeFromTheirTextAsTyped) {
  push_key(SDLK_a, KMOD_SHIFT);  // the key itself queues nothing; its text does
  push_text("A");
  push_key(SDLK_1);
  push_text("1");
  push_text("\xc3\xa9");  // no code the program knows
  EXPECT_EQ(backend->take_key(), "A");
  EXPECT_EQ(backend->take_key(), "1");
  EXPECT_EQ(backend->take_key(), std::nullopt);
}

TEST_F(SdlBackendTest, ModifiersAloneQueueNothingAndCtrlLetterGivesAControlCode) {
  push_key(SDLK_LSHIFT);
  push_key(SDLK_RCTRL);
  EXPECT_EQ(backend->take_key(), std::nullopt);
  push_key(SDLK_c, KMOD_LCTRL);
  EXPECT_EQ(backend->take_key(), "\x03");
}

TEST_F(SdlBackendTest, AltEnterTogglesFullscreenWithoutReachingTheProgram) {
  const std::pair<Uint16, std::optional<std::string>> cases[] = {
      {KMOD_LALT, std::nullopt}, {KMOD_RALT, std::nullopt}, {KMOD_LSHIFT, "\r"}, {KMOD_NONE, "\r"}};
  for (const auto& [mod, expected] : cases) {
    for (SDL_Keycode sym : {SDLK_RETURN, SDLK_KP_ENTER}) {
      push_key(sym, mod);
      EXPECT_EQ(backend->take_key(), expected) << SDL_GetKeyName(sym) << " with modifiers " << mod;
      EXPECT_EQ(backend->take_key(), std::nullopt);
    }
  }
}

TEST_F(SdlBackendTest, PauseIsNotEndedByKeysPressedBeforeIt) {
  push_key(SDLK_ESCAPE);
  EXPECT_FALSE(backend->pause(display, 0.05));
  EXPECT_EQ(backend->take_key(), "\x1b");
}

TEST_F(SdlBackendTest, ModifierPressedDuringPauseEndsIt) {
  std::thread presser([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    push_key(SDLK_LSHIFT);
  });
  const bool ended_early = backend->pause(display, 0);
  presser.join();
  EXPECT_TRUE(ended_early);
  EXPECT_EQ(backend->take_key(), std::nullopt);
}

TEST_F(SdlBackendTest, KeyThatEndsPauseStaysQueued) {
  std::thread presser([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    push_key(SDLK_q);
    push_text("q");
  });
  const bool ended_early = backend->pause(display, 0);
  presser.join();
  EXPECT_TRUE(ended_early);
  EXPECT_EQ(backend->take_key(), "q");
}

TEST_F(SdlBackendTest, ClosingTheWindowEndsTheRunWithStatus0) {
  push_type(SDL_QUIT);
  EXPECT_EQ(aborted_status([&] { backend->idle(display); }), 0);
  push_type(SDL_QUIT);
  EXPECT_EQ(aborted_status([&] { backend->take_key(); }), 0);
}

}  // namespace
}  // namespace zentab
