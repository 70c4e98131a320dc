/*
 * Turns the stored install list into objects and back, with one checked reader behind both the
 * whole-file decoder and the three Load functions. Reading goes down from configuration to list to
 * entries, and a null from a lower step is passed straight up. The Load functions return only null
 * on failure, while DecodeInstallConfig also hands over the reader's problem text. The Store
 * methods must write their fields in the order the reader takes them.
 */
#include "install/install_config.h"

#include <optional>
#include <span>

#include "config/dos_file_name.h"
#include "core/fixed_string.h"
#include "core/record_file.h"
#include "platform/dos_error.h"
#include "tv/objects/stream_registry.h"

namespace qvl {

namespace {

constexpr size_t kMaxExtensionLength = 3;

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Reads what follows the type numbers of the three types, checking every field; the first
// problem ends the reading and is kept.
class CheckedReader {
 public:
  explicit CheckedReader(tv::TStream& stream) : stream_(stream) {}

  bool TypeNumber(uint16_t expected) {
    const uint16_t number = stream_.ReadWord();
    if (CutShort()) return false;
    if (number == expected) return true;
    return Fail("It Holds Object Type " + std::to_string(number) + " Where " +
                std::to_string(expected) + " Belongs.");
  }

  std::unique_ptr<TInstallConfig> ConfigBody() {
    const uint16_t fileCount = stream_.ReadWord();
    const auto totalBytes = static_cast<int32_t>(stream_.ReadLong());
    std::array<uint8_t, TInstallConfig::kReservedBytes> reserved{};
    stream_.Read(reserved);
    const uint16_t reservedWord = stream_.ReadWord();
    // One check covers the four reads above, and it comes first so that the list's type number is
    // read only from a good stream.
    if (CutShort() || !TypeNumber(TInstallFileList::kTypeNumber)) return nullptr;
    std::unique_ptr<TInstallFileList> files = ListBody();
    if (!files) return nullptr;
    auto config = std::make_unique<TInstallConfig>(fileCount, totalBytes, std::move(files));
    config->reserved = reserved;
    config->reservedWord = reservedWord;
    return config;
  }

  std::unique_ptr<TInstallFileList> ListBody() {
    // The words are taken as signed, so a stored 65535 becomes -1 and is refused below.
    const auto count = static_cast<int16_t>(stream_.ReadWord());
    const auto limit = static_cast<int16_t>(stream_.ReadWord());
    const auto delta = static_cast<int16_t>(stream_.ReadWord());
    if (CutShort()) return nullptr;
    if (count < 0) {
      Fail("Its Count Of Entries Is Negative (" + std::to_string(count) + ").");
      return nullptr;
    }
    if (limit < count) {
      Fail("Its Limit Of " + std::to_string(limit) + " Is Below Its Count Of " +
           std::to_string(count) + ".");
      return nullptr;
    }
    // An entry takes 2 bytes of type number, 13 for each name and 4 for the size, so 3 entries
    // need 96. Testing this first refuses an impossible count before anything is built.
    const uint64_t needed = static_cast<uint64_t>(count) * TInstallFileEntry::kStoredSize;
    if (Remaining() < needed) {
      Fail("Its " + std::to_string(count) + " Entries Do Not Fit Its " +
           std::to_string(stream_.GetSize()) + " Bytes.");
      return nullptr;
    }
    auto list = std::make_unique<TInstallFileList>(limit, delta);
    for (int i = 1; i <= count; ++i) {
      if (!TypeNumber(TInstallFileEntry::kTypeNumber)) return nullptr;
      std::unique_ptr<TInstallFileEntry> entry = EntryBody(i);
      if (!entry) return nullptr;
      list->Insert(std::move(entry));
    }
    return list;
  }

  // Entry `number` counts from 1, as the user is told.
  std::unique_ptr<TInstallFileEntry> EntryBody(int number) {
    std::optional<std::string> source = Name(number);
    if (!source) return nullptr;
    std::optional<std::string> target = Name(number);
    if (!target) return nullptr;
    const auto size = static_cast<int32_t>(stream_.ReadLong());
    if (CutShort()) return nullptr;
    return std::make_unique<TInstallFileEntry>(*source, *target, size);
  }

  // Bytes after the stream's position.
  uint64_t Remaining() {
    // A position past the end gives 0 instead of wrapping round to a huge unsigned number.
    const uint64_t size = stream_.GetSize();
    const uint64_t position = stream_.GetPos();
    return size > position ? size - position : 0;
  }

  // A later failure cannot hide the first one's text. The result is false in every case, so a bool
  // check can return it directly.
  bool Fail(std::string text) {
    if (problem_.empty()) problem_ = std::move(text);
    if (stream_.Ok()) stream_.Error(tv::stReadError, 0);
    return false;
  }

  const std::string& problem() const { return problem_; }

 private:
  // True, with the problem noted, once a read ran past the end or failed.
  bool CutShort() {
    if (stream_.Ok()) return false;
    // A real read error is told apart from simply running out of bytes, for which ReadFailure
    // gives None.
    const platform::DosError failure = ReadFailure(stream_);
    if (failure != platform::DosError::None) {
      Fail("It Cannot Be Read: " + std::string(platform::DosErrorText(failure)) + ".");
    } else {
      Fail("It Is Cut Short.");
    }
    return true;
  }

  // A name fills 13 bytes whatever its length: the length byte, then 12 characters. SETUP.EXE has
  // length 9, so the last 3 characters are read and ignored.
  std::optional<std::string> Name(int number) {
    const uint8_t length = stream_.ReadByte();
    std::array<uint8_t, TInstallFileEntry::kNameCapacity> characters{};
    stream_.Read(characters);
    if (CutShort()) return std::nullopt;
    const std::string entry = "Entry " + std::to_string(number);
    // This must come before the string is built, because a length of 200 would read far past the
    // 12-character array.
    if (length > TInstallFileEntry::kNameCapacity) {
      Fail(entry + " Has A Name Longer Than 12 Characters.");
      return std::nullopt;
    }
    std::string name(reinterpret_cast<const char*>(characters.data()), length);
    if (!IsPlainDosFileName(name)) {
      Fail(entry + " Names " + Quoted(name) + ", Which Is Not A Plain File Name.");
      return std::nullopt;
    }
    return name;
  }

  tv::TStream& stream_;
  std::string problem_;
};

template <class T>
bool Register(const char* name) {
  return tv::RegisterType<T>(T::kTypeNumber, name, &T::Load);
}

}  // namespace

// TInstallFileEntry

TInstallFileEntry::TInstallFileEntry(std::string_view sourceName, std::string_view targetName,
                                     int32_t size)
    : sourceName_(CutToCapacity(sourceName, kNameCapacity)),
      targetName_(CutToCapacity(targetName, kNameCapacity)),
      size_(size) {}

// The number 1 serves only the problem text, which is lost with the temporary reader.
std::unique_ptr<tv::TStreamable> TInstallFileEntry::Load(tv::TStream& stream) {
  return CheckedReader(stream).EntryBody(1);
}

void TInstallFileEntry::Store(tv::TStream& stream) const {
  stream.WriteString(sourceName_, kNameCapacity);
  stream.WriteString(targetName_, kNameCapacity);
  stream.WriteLong(static_cast<uint32_t>(size_));
}

// TInstallFileList

std::unique_ptr<tv::TStreamable> TInstallFileList::Load(tv::TStream& stream) {
  return CheckedReader(stream).ListBody();
}

// The cast also gives null for an object of another type, so a caller must test the result even
// for an index in range.
TInstallFileEntry* TInstallFileList::EntryAt(int index) const {
  return dynamic_cast<TInstallFileEntry*>(At(index));
}

// TInstallConfig

TInstallConfig::TInstallConfig(uint16_t fileCount, int32_t totalBytes,
                               std::unique_ptr<TInstallFileList> files)
    : fileCount_(fileCount),
      totalBytes_(totalBytes),
      files_(files ? std::move(files) : std::make_unique<TInstallFileList>()) {}

std::unique_ptr<tv::TStreamable> TInstallConfig::Load(tv::TStream& stream) {
  return CheckedReader(stream).ConfigBody();
}

// The fields take 54 bytes. The two type numbers and the list's count, limit and delta add 10,
// which makes the 64 before the first entry. The constructor replaces a null list with an empty
// one, so files_ can be dereferenced.
void TInstallConfig::Store(tv::TStream& stream) const {
  stream.WriteWord(fileCount_);
  stream.WriteLong(static_cast<uint32_t>(totalBytes_));
  stream.Write(reserved);
  stream.WriteWord(reservedWord);
  stream.Put(*files_);
}

bool RegisterInstallTypes() {
  bool allRegistered = Register<TInstallFileEntry>("TInstallFileEntry");
  // The call stands before the && so that this type is registered even when an earlier one failed.
  allRegistered = Register<TInstallFileList>("TInstallFileList") && allRegistered;
  allRegistered = Register<TInstallConfig>("TInstallConfig") && allRegistered;
  return allRegistered;
}

InstallConfigDecoding DecodeInstallConfig(tv::TStream& stream) {
  InstallConfigDecoding decoding;
  CheckedReader reader(stream);
  if (reader.TypeNumber(TInstallConfig::kTypeNumber)) {
    decoding.config = reader.ConfigBody();
    if (decoding.config && reader.Remaining() > 0) {
      // Two entries make 128 bytes, so a file of 130 is refused with 2 bytes left over.
      reader.Fail("It Has " + std::to_string(reader.Remaining()) + " Bytes After Its Last Entry.");
      decoding.config.reset();
    }
  }
  if (!decoding.config) decoding.problem = reader.problem();
  return decoding;
}

bool IsPlainDosFileName(std::string_view name) {
  // SETUP.EXE splits into SETUP and EXE; without a dot the base is the whole name. SETUP. fails on
  // its empty extension, and SETUP.HTML because 4 characters exceed the 3 allowed.
  const size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  if (!IsValidDosBaseName(base)) return false;
  if (dot == std::string_view::npos) return true;
  const std::string_view extension = name.substr(dot + 1);
  // The extension takes the base name's characters; a device name is harmless there.
  return !extension.empty() && extension.size() <= kMaxExtensionLength &&
         (IsValidDosBaseName(extension) || IsDosDeviceName(extension));
}

}  // namespace qvl
