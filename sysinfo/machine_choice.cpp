/*
 * Turns the value of an environment variable into a parsed machine or an error, never both. Both
 * failures return with the profile still null, so error has to be looked at before null is taken
 * for the host.
 */
#include "sysinfo/machine_choice.h"

#include "platform/host_text_file.h"
#include "sysinfo/machine_profile.h"

namespace qvl {

MachineChoice ChooseMachine(platform::Environment& environment) {
  MachineChoice choice;
  const std::string path = environment.Get(std::string(kMachineVariable)).value_or("");
  // The comparison is exact: HOST is taken as a path.
  if (path.empty() || path == "host") return choice;
  std::string reason;
  std::optional<std::string> text = platform::ReadHostTextFile(path, reason);
  if (!text) {
    choice.error = path + ": the machine profile cannot be read: " + reason;
    return choice;
  }
  ParsedProfile parsed = ParseMachineProfile(*text);
  if (parsed.error) {
    choice.error = ProfileErrorText(path, *parsed.error);
    return choice;
  }
  choice.profile = std::make_unique<platform::DescribedMachine>(std::move(parsed.description));
  return choice;
}

}  // namespace qvl
