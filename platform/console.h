// Standard output as the plain text screen: the lines written before and after the
// full-screen interface, the bell, and the banner colours.
#pragma once

#include <string_view>

namespace platform {

class Console {
 public:
  virtual ~Console() = default;
  virtual void Write(std::string_view text) = 0;
  // Writes the BEL character.
  virtual void Bell() = 0;
  // PC text colours 0..15.
  virtual void SetColor(int foreground, int background) = 0;
  virtual void ClearToEndOfLine() = 0;
};

}  // namespace platform
