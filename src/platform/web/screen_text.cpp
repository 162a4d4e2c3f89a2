#include "platform/web/screen_text.h"

#include "screen/text_dump.h"

namespace zentab {

std::string screen_text(const Display& display) {
  std::string text;
  for (const std::string& row : snapshot_text(display)) {
    text += row;
    text += '\n';
  }
  return text;
}

}  // namespace zentab
