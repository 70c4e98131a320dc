/*
 * Splits DOS names into parts, resolves dots, compares names and joins parts again, all as text
 * without looking at a disk. ParseDosPath keeps dots as written; WalkComponents applies them to a
 * directory.
 */
#include "platform/dos_path.h"

#include <cctype>

namespace platform {

namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

Result<DosPath> ParseDosPath(std::string_view name) {
  if (name.empty()) return DosError::PathNotFound;
  DosPath path;
  // The prefix is removed here, so that a colon found later is an error.
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
    path.drive = UpperAscii(name[0]);
    name.remove_prefix(2);
  }
  // "C:X" has a drive but is not rooted; "C:\X" is both.
  path.rooted = !name.empty() && IsSeparator(name.front());
  std::string component;
  for (char c : name) {
    if (c == '\0' || c == ':') return DosError::PathNotFound;
    if (IsSeparator(c)) {
      // Empty parts are dropped, so doubled or trailing separators add nothing: "A\\B\" gives A
      // and B.
      if (!component.empty()) path.components.push_back(std::move(component));
      component.clear();
    } else {
      component.push_back(c);
    }
  }
  if (!component.empty()) path.components.push_back(std::move(component));
  return path;
}

void WalkComponents(std::vector<std::string>& directory,
                    const std::vector<std::string>& components) {
  for (const std::string& component : components) {
    if (component == ".") continue;
    if (component == "..") {
      if (!directory.empty()) directory.pop_back();
      continue;
    }
    directory.push_back(component);
  }
}

bool SameDosName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Only a to z are folded; other bytes must match exactly.
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

std::string DosUpper(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = UpperAscii(c);
  return upper;
}

std::string DriveForm(char drive, const std::vector<std::string>& components) {
  std::string form{drive, ':', '\\'};
  // No components leave just the root, "C:\".
  for (size_t i = 0; i < components.size(); ++i) {
    if (i > 0) form += '\\';
    form += components[i];
  }
  return form;
}

}  // namespace platform
