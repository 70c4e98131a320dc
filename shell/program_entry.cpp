#include "shell/program_entry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/product.h"
#include "shell/editor_recovery.h"
#include "shell/editor_windows.h"
#include "shell/qvl_app.h"
#include "shell/startup_recovery.h"

namespace qvl {

namespace {

constexpr int kBrightWhite = 15;
constexpr int kBlue = 1;
constexpr int kLightGrey = 7;
constexpr int kBlack = 0;
constexpr std::string_view kLineEnd = "\n";
// A second QVLMGR on the same program directory ends at once with this code.
constexpr int kRefusedExitCode = 1;

}  // namespace

void WriteStartLines(platform::Console& console) {
  // Handed over in one piece: the terminal gets them in one write.
  std::string lines;
  for (std::string_view line : {kProductLine, kNoticeLine, std::string_view(),
                                std::string_view("Checking System Setup...")}) {
    lines += line;
    lines += kLineEnd;
  }
  console.Write(lines);
}

void WriteClosingBanner(platform::Console& console) {
  console.SetColor(kBrightWhite, kBlue);
  console.ClearToEndOfLine();
  console.Write(std::string(24, ' '));
  console.Write(kProductLine);
  console.Write(kLineEnd);
  console.ClearToEndOfLine();
  console.Write(std::string(22, ' '));
  console.Write(kNoticeLine);
  console.Write(kLineEnd);
  console.SetColor(kLightGrey, kBlack);
  console.Write(kLineEnd);
}

int RunQvlmgr(platform::Services services, tv::Terminal& terminal, platform::Signals& signals) {
  WriteStartLines(services.console);
  std::unique_ptr<platform::FileLock> lock;
  if (!LockProgramDirectory(services, lock)) return kRefusedExitCode;
  std::optional<platform::SignalRequest> endedBy;
  std::vector<TextNotKept> textsNotKept;
  {
    auto app = std::make_unique<TQvlApp>(services, terminal);
    app->ListenTo(signals);
    app->Init();
    app->Run();
    app->Done();
    endedBy = app->EndedBy();
    textsNotKept = app->TextsNotKept();
    // Destroying the application ends the framework and gives the screen back.
  }
  ReleaseEditorBuffers();
  WriteClosingBanner(services.console);
  if (endedBy) {
    for (const TextNotKept& lost : textsNotKept) {
      services.console.Write(TextNotKeptLine(lost));
      services.console.Write(kLineEnd);
    }
    return platform::ExitStatusAfter(*endedBy);
  }
  // A restart asked for while the program ran happens only now, after the normal shut-down.
  services.machine.RestartIfRequested();
  return 0;
}

}  // namespace qvl
