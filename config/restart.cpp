#include "config/restart.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "config/activation_records.h"
#include "config/restart_prompt.h"
#include "core/setup_record.h"
#include "tv/app/application.h"
#include "tv/views/commands.h"
#include "tv/views/event.h"

namespace qvl {

namespace {

uint16_t RequestedResetFlag(platform::Services& services) {
  RecordRead<TSetupRecord> setup =
      ReadRecordTellingProblems<TSetupRecord>(services, kSetupRecordFile);
  const uint16_t rebootMode =
      setup.record ? setup.record->RebootMode() : DefaultSetupRecord().RebootMode();
  return ResetFlagForRebootMode(rebootMode);
}

std::vector<std::string> SplitAtBlanks(std::string_view text) {
  std::vector<std::string> words;
  size_t position = 0;
  while (position < text.size()) {
    const size_t start = text.find_first_not_of(" \t", position);
    if (start == std::string_view::npos) break;
    const size_t end = std::min(text.find_first_of(" \t", start), text.size());
    words.emplace_back(text.substr(start, end - start));
    position = end;
  }
  return words;
}

void RunCacheProgram(platform::Services& services, const TConfigEntry& entry) {
  const std::string& program = entry.CachePath();
  if (program.empty() || !services.files.FileExists(program)) return;
  platform::Result<std::string> programPath = services.files.HostPath(program);
  if (!programPath) return;
  platform::Result<std::string> directory =
      services.files.HostPath(services.files.CurrentDirectory());

  // The program gets the plain terminal, as a DOS program gets its interrupt vectors back.
  auto* application = dynamic_cast<tv::TApplication*>(tv::TProgram::application);
  if (application != nullptr) application->Suspend();
  // Whether it ran, and how it ended, changes nothing: the restart follows anyway.
  services.machine.RunProgram(*programPath, SplitAtBlanks(entry.CacheFlush()),
                              directory ? *directory : std::string());
  if (application != nullptr) application->Resume();
}

// The dialog that is running ends at once; the event loop finds cmQuit next.
void EndTheProgram() {
  tv::TProgram* program = tv::TProgram::application;
  if (program == nullptr) return;
  tv::TEvent quit = tv::TEvent::Command(tv::cmQuit);
  program->PutEvent(quit);
  tv::TView* modal = program->TopView();
  if (modal != nullptr && modal != program) modal->EndModal(tv::cmQuit);
}

void Restart(platform::Services& services, const TConfigEntry* entry) {
  const uint16_t resetFlag = RequestedResetFlag(services);
  if (entry != nullptr) RunCacheProgram(services, *entry);
  // The root files just written must not wait in the host's buffers either.
  services.files.SyncAll();
  services.machine.Wait(kRestartPause);
  PressAnyKeyToReboot();
  services.machine.RequestRestart(resetFlag);
  EndTheProgram();
}

}  // namespace

uint16_t ResetFlagForRebootMode(uint16_t rebootMode) {
  return rebootMode == 0 ? platform::kWarmResetFlag : platform::kColdResetFlag;
}

void RestartMachine(platform::Services& services, const TConfigEntry& entry) {
  Restart(services, &entry);
}

void RestartMachine(platform::Services& services) {
  Restart(services, nullptr);
}

}  // namespace qvl
