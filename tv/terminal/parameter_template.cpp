/*
 * Parses a capability once into pieces, each a literal text and the parameter that follows it,
 * giving up at the first sequence it does not take. AppendTo then only walks the pieces:
 * "\E[%i%p1%d;%p2%dH" with 4 and 9 becomes "\E[5;10H".
 */
#include "tv/terminal/parameter_template.h"

#include <algorithm>
#include <charconv>

namespace tv {

std::optional<ParameterTemplate> ParameterTemplate::Of(std::string_view capability,
                                                       int parameters) {
  ParameterTemplate result;
  Piece piece;
  int raised = 0;
  for (size_t i = 0; i < capability.size(); ++i) {
    if (capability[i] != '%') {
      piece.text += capability[i];
      continue;
    }
    const std::string_view rest = capability.substr(i + 1);
    if (rest.starts_with('%')) {
      piece.text += '%';
      i += 1;
    } else if (rest.starts_with('i') && raised == 0) {
      raised = 1;
      i += 1;
    } else if (rest.size() >= 4 && rest[0] == 'p' && rest[1] >= '1' &&
               rest[1] < static_cast<char>('1' + std::min(parameters, 2)) &&
               rest.substr(2, 2) == "%d") {
      piece.parameter = rest[1] - '0';
      // Kept per piece, since a parameter printed before the "%i" is not raised.
      piece.raised = raised;
      result.pieces_.push_back(std::move(piece));
      piece = Piece();
      // Stops on the final 'd' of the five characters; the loop's own step moves past it.
      i += 4;
    } else {
      return std::nullopt;
    }
  }
  result.pieces_.push_back(std::move(piece));
  return result;
}

void ParameterTemplate::AppendTo(std::string& out, int p1, int p2) const {
  for (const Piece& piece : pieces_) {
    out += piece.text;
    if (piece.parameter == 0) continue;
    // An int takes at most 11 characters, sign included, so the conversion cannot run out of room.
    char digits[16];
    const int value = (piece.parameter == 1 ? p1 : p2) + piece.raised;
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
  }
}

}  // namespace tv
