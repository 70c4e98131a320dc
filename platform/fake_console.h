// A console for tests: everything written is kept in one string, the bell as "\a", colour
// changes as "<color F,B>" and clearing as "<clear-eol>".
#pragma once

#include <string>

#include "platform/console.h"

namespace platform {

class FakeConsole : public Console {
 public:
  void Write(std::string_view text) override { output_ += text; }
  void Bell() override { output_ += '\a'; }
  void SetColor(int foreground, int background) override;
  void ClearToEndOfLine() override { output_ += "<clear-eol>"; }

  const std::string& output() const { return output_; }
  void Clear() { output_.clear(); }

 private:
  std::string output_;
};

}  // namespace platform
