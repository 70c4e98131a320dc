// How a PC text attribute shows on a terminal (its rendition: bold, reverse, underline and two
// colours), and the escape sequences that change the terminal from one rendition to another,
// sending only what differs.
//
// Three colour models, after what the terminal has:
// - Sixteen colours of the terminal's own: the PC's sixteen foregrounds and backgrounds.
// - Eight colours: a bright foreground is the colour in bold; a bright background loses its
//   brightness.
// - No colours (monochrome): the monochrome adapter's meanings, a lit background is reverse,
//   a bright foreground bold, blue on black underlined.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tv/terminal/terminal_capabilities.h"

namespace tv {

enum class ColourModel { Sixteen, Eight, Monochrome };

// The model a terminal's capabilities allow.
ColourModel ColourModelOf(const TerminalCapabilities& caps);

struct Rendition {
  bool bold = false;
  bool reverse = false;
  bool underline = false;
  int8_t foreground = -1;  // 0..15 in the PC's order; -1 the terminal's default
  int8_t background = -1;
  bool operator==(const Rendition&) const = default;
};

Rendition RenditionOf(uint8_t attr, ColourModel model);

class RenditionEncoder {
 public:
  RenditionEncoder(const TerminalCapabilities& caps, ColourModel model);

  ColourModel model() const { return model_; }

  // Appends what changes the terminal from `from` to `to`.
  void Change(const Rendition& from, const Rendition& to, std::string& out) const;
  // Appends what sets `to` whatever the terminal had before.
  void Set(const Rendition& to, std::string& out) const;
  // The terminal's plain rendition, its default colours included (sgr0, and op after it).
  const std::string& Reset() const { return reset_; }

 private:
  void AppendColours(const Rendition& from, const Rendition& to, bool known,
                     std::string& out) const;

  ColourModel model_;
  std::string reset_;
  std::array<std::string, 8> setAttributes_;  // sgr by bold | reverse << 1 | underline << 2
  std::string bold_;
  std::string reverse_;
  std::string underline_;
  std::array<std::string, 16> foregrounds_;  // by PC colour
  std::array<std::string, 16> backgrounds_;
};

}  // namespace tv
