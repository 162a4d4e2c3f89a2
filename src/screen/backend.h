#pragma once

#include <optional>
#include <string>

namespace zentab {

class Display;

// Raised when the run must stop from outside the screen flow: the window was
// closed, or a headless key script ran out while the program waited for a key.
struct RunAborted {
  int exit_status;
};

// Where typed text goes while a line is being edited: the cell, whether
// typing inserts or overwrites, and the colour the typing is echoed in.
struct EntryCaret {
  int row = 1;
  int column = 1;
  bool inserting = true;
  int colour = 15;
  friend bool operator==(const EntryCaret&, const EntryCaret&) = default;
};

// What a platform provides: pixels out, keys and time in. The core never
// knows which backend runs it.
class Backend {
 public:
  virtual ~Backend() = default;

  // Shows the display's picture as it stands now.
  virtual void present(const Display& display) = 0;

  // Called each time the program reads the keyboard for a key (a poll, and so
  // every step of line entry), before take_key; a timed pause is not such a
  // read. Headless runs record their snapshots here, at their place in the
  // key stream. May throw RunAborted.
  virtual void reading_key(const Display& /*display*/) {}

  // Takes the oldest key that has arrived by now, in poll_key form: one
  // character, or code 0 followed by the scan code. Modifier presses are not keys.
  virtual std::optional<std::string> take_key() = 0;

  // Called when the program polled and found no key: the place to wait briefly
  // for input (window) or to advance the virtual clock (headless). May throw RunAborted.
  virtual void idle(const Display& display) = 0;

  // Pauses up to `seconds` (0: without limit). Returns early, with true, when a
  // key or modifier is pressed during the pause; keys that had arrived before it
  // do not end it. A key that ends it stays queued for take_key.
  virtual bool pause(const Display& display, double seconds) = 0;

  // Where the entry caret is while a line is edited, or nothing once the line
  // is done. A front end may mark it over the picture; it is never part of
  // the display's pixels, so backends without a visible caret ignore it.
  virtual void set_entry_caret(const std::optional<EntryCaret>& /*caret*/) {}

  // Seconds since the run began.
  virtual double now_seconds() = 0;

  // The program ends by itself with this status (last chance to record the screen).
  virtual void program_ended(const Display& display, int exit_status) = 0;
};

}  // namespace zentab
