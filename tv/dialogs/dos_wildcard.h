// DOS wildcard matching of file names: a pattern and a name are each split into a name part
// and an extension at the last dot, and the parts are matched one against the other the way
// DOS matches 8.3 names: '?' stands for any one character or for none at the end of a part,
// '*' for the rest of its part (what follows it in that part is ignored), other characters
// match without regard to letter case. "*.*" therefore matches every name, also one without
// an extension, while "*" and "*." match only names without one.
#pragma once

#include <string_view>

namespace tv {

bool MatchesDosWildcard(std::string_view pattern, std::string_view name);

// True when the text holds a '*' or a '?'.
bool HasWildcards(std::string_view text);

}  // namespace tv
