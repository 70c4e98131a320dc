/*
 * Turns the build's product list into the installer's configuration in two passes that share one
 * error list. ParseProductList checks the text alone and keeps the sound lines; BuildInstallConfig
 * then asks the caller's lookup for sizes and creates the object. Both carry on after a bad line,
 * so that one run reports as many mistakes as it can, and a single error from either pass leaves
 * the config null.
 */
#include "install/list_tool/product_list.h"

#include <limits>
#include <set>
#include <sstream>

#include "platform/dos_path.h"

namespace qvl {

namespace {

// 2,147,483,647, the largest value that the int32_t casts below can take unchanged.
constexpr uint64_t kLargestSize = std::numeric_limits<int32_t>::max();

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

ProductList ParseProductList(std::string_view text, std::string_view listName) {
  ProductList list;
  std::set<std::string> targets;
  const auto error = [&](int line, std::string message) {
    list.errors.push_back(ListError{std::string(listName), line, std::move(message)});
  };
  int lineNumber = 0;
  size_t start = 0;
  while (start < text.size()) {
    // Without a final newline find returns npos, which min turns into the end of the text; start
    // then lies past the end and the loop stops.
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::vector<std::string> words = Words(line);
    if (words.empty() || words[0].starts_with('#')) continue;
    if (words.size() > 2) {
      error(lineNumber, "expected a file name and at most one target name");
      continue;
    }
    ProductFile file{words[0], words.size() == 2 ? words[1] : words[0], lineNumber};
    bool sound = true;
    // A line with one word has equal names, and checking the name once keeps a bad one from being
    // reported twice.
    std::vector<std::string> names{file.sourceName};
    if (file.targetName != file.sourceName) names.push_back(file.targetName);
    for (const std::string& name : names) {
      if (!IsPlainDosFileName(name)) {
        error(lineNumber, "\"" + name + "\" is not a plain DOS file name (8.3, no path)");
        sound = false;
      }
    }
    if (!sound) continue;
    // Compared in capitals, so "qvlmgr" after "QVLMGR" is a duplicate, while the stored name keeps
    // its own case.
    if (!targets.insert(platform::DosUpper(file.targetName)).second) {
      error(lineNumber, file.targetName + " is installed twice");
      continue;
    }
    list.files.push_back(std::move(file));
  }
  // Reported only when no line has already failed; the number is that of the last line read, or 0
  // for an empty text.
  if (list.files.empty() && list.errors.empty()) error(lineNumber, "no files are listed");
  return list;
}

BuiltInstallConfig BuildInstallConfig(const ProductList& list, std::string_view listName,
                                      const FileSizeLookup& sizeOf) {
  BuiltInstallConfig built;
  const auto error = [&](int line, std::string message) {
    built.errors.push_back(ListError{std::string(listName), line, std::move(message)});
  };
  // The parser's errors come first and block the config at the end, yet the sizes of the sound
  // lines are still looked up.
  built.errors = list.errors;
  if (list.files.size() > static_cast<size_t>(tv::TCollection::kMaxCollectionSize)) {
    error(list.files.back().line, "more files than INSTALL.CFG can list");
    return built;
  }
  auto files = std::make_unique<TInstallFileList>();
  uint64_t total = 0;
  for (const ProductFile& file : list.files) {
    platform::Result<uint64_t> size = sizeOf(file.sourceName);
    if (!size) {
      error(file.line, file.sourceName + ": " + std::string(platform::DosErrorText(size.error())));
      continue;
    }
    total += *size;
    // The sum is tested as well as the size: 2,000,000,000 and 200,000,000 each fit, but their
    // total of 2,200,000,000 does not, so the second file is reported.
    if (*size > kLargestSize || total > kLargestSize) {
      error(file.line, file.sourceName + ": too large for INSTALL.CFG's 32-bit sizes");
      continue;
    }
    files->Insert(std::make_unique<TInstallFileEntry>(file.sourceName, file.targetName,
                                                      static_cast<int32_t>(*size)));
  }
  if (!built.errors.empty()) return built;
  const auto count = static_cast<uint16_t>(files->Count());
  built.config =
      std::make_unique<TInstallConfig>(count, static_cast<int32_t>(total), std::move(files));
  return built;
}

}  // namespace qvl
