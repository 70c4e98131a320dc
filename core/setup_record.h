// TSetupRecord, the setup record of QVLMGR.STP: the boot drive prefixes of the root files,
// the program's directory, the restart mode, the protection of the root files and the
// generic configuration's copies. Also the main program's and the installer's defaults.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tv/objects/object.h"
#include "tv/objects/stream.h"

namespace qvl {

class TSetupRecord : public tv::TStreamable {
 public:
  static constexpr uint16_t kTypeNumber = 10002;
  static constexpr size_t kBootDriveCapacity = 10;
  static constexpr size_t kPathCapacity = 79;

  TSetupRecord(std::string_view bootDrive1, std::string_view bootDrive2,
               std::string_view defaultDir, uint16_t rebootMode, uint16_t rootAttribute,
               std::string_view genericAutoexec, std::string_view genericConfig);
  explicit TSetupRecord(tv::TStream& stream);

  static std::unique_ptr<tv::TStreamable> Load(tv::TStream& stream);
  void Store(tv::TStream& stream) const override;

  // Prefix of the root file names, joined without a separator ("C:\").
  const std::string& BootDrive1() const { return bootDrive1_; }
  // Second prefix; empty when there is none.
  const std::string& BootDrive2() const { return bootDrive2_; }
  const std::string& DefaultDir() const { return defaultDir_; }
  // 0: warm restart; 1: cold restart.
  uint16_t RebootMode() const { return rebootMode_; }
  // 0: root files stay writable; 1: they are read-only except while written.
  uint16_t RootAttribute() const { return rootAttribute_; }
  const std::string& GenericAutoexec() const { return genericAutoexec_; }
  const std::string& GenericConfig() const { return genericConfig_; }

  void SetBootDrive1(std::string_view value);
  void SetBootDrive2(std::string_view value);
  void SetDefaultDir(std::string_view value);
  void SetRebootMode(uint16_t value) { rebootMode_ = value; }
  void SetRootAttribute(uint16_t value) { rootAttribute_ = value; }
  void SetGenericAutoexec(std::string_view value);
  void SetGenericConfig(std::string_view value);

 private:
  std::string bootDrive1_;
  std::string bootDrive2_;
  std::string defaultDir_;
  uint16_t rebootMode_ = 0;
  uint16_t rootAttribute_ = 0;
  std::string genericAutoexec_;
  std::string genericConfig_;
};

// The main program's default: boot drive "C:\", no second drive, "C:\QVLMGR", warm restart,
// writable root files, generic copies "C:\QVLMGR\GENERIC.A00" and "C:\QVLMGR\GENERIC.C00".
TSetupRecord DefaultSetupRecord();
// The installer's default: as above with "C:\QVLMGR\GENERIC.A" and "C:\QVLMGR\GENERIC.C".
TSetupRecord InstallerDefaultSetupRecord();

}  // namespace qvl
