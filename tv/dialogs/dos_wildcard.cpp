#include "tv/dialogs/dos_wildcard.h"

namespace tv {

namespace {

struct NameParts {
  std::string_view base;
  std::string_view extension;
};

NameParts Split(std::string_view name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// One part against one part. DOS pads both to their full width with blanks, which '?'
// matches and a letter does not; comparing up to the longer of the two does the same for
// parts of any length.
bool PartMatches(std::string_view pattern, std::string_view part) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char wanted = pattern[i];
    if (wanted == '*') return true;
    if (wanted == '?') continue;
    if (i >= part.size() || UpperAscii(wanted) != UpperAscii(part[i])) return false;
  }
  return part.size() <= pattern.size();
}

}  // namespace

bool MatchesDosWildcard(std::string_view pattern, std::string_view name) {
  const NameParts wanted = Split(pattern);
  const NameParts given = Split(name);
  return PartMatches(wanted.base, given.base) && PartMatches(wanted.extension, given.extension);
}

bool HasWildcards(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

}  // namespace tv
