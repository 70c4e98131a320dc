// The plain form nearly every terminal gives its numeric capabilities ("\E[%i%p1%d;%p2%dH"):
// literal text, "%%", and parameters printed in decimal, raised by one after an "%i". A
// capability of that form is expanded here exactly as tparm would expand it, without tparm's
// parsing and formatting on every call (a new cursor position costs a few expansions while
// the frame's moves are weighed). Any other form (conditions, arithmetic, characters, widths)
// is not taken, and is left to tparm.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class ParameterTemplate {
 public:
  // The template of `capability`; none when it uses more than the plain form (a second "%i"
  // included), or a parameter beyond the first `parameters` (tparm would read one that was
  // never passed).
  static std::optional<ParameterTemplate> Of(std::string_view capability, int parameters);

  // Appends the expansion with the parameters p1 and p2.
  void AppendTo(std::string& out, int p1, int p2 = 0) const;

 private:
  struct Piece {
    std::string text;   // written before the parameter
    int parameter = 0;  // 1 or 2; 0 for the text after the last parameter
    int raised = 0;     // 1 after the "%i"
  };
  std::vector<Piece> pieces_;
};

}  // namespace tv
