// The start-up examination on its own: the host's machine probe and, for comparison, a
// shipped machine profile, each writing CMOS.DAT and SYSINFO.DAT into the current
// directory's in-memory drive.
#include <benchmark/benchmark.h>

#include "core/records.h"
#include "platform/described_machine.h"
#include "platform/fake_file_system.h"
#include "platform/host_machine_probe.h"
#include "platform/host_text_file.h"
#include "sysinfo/machine_profile.h"
#include "sysinfo/system_information.h"

namespace {

void BM_ExamineTheHost(benchmark::State& state) {
  if (!qvl::RegisterRecordTypes()) state.SkipWithError("record types");
  for (auto _ : state) {
    platform::FakeFileSystem files;
    // A new probe each time: nothing the host reported is kept from the last round.
    platform::HostMachineProbe host;
    benchmark::DoNotOptimize(qvl::ExamineMachine(files, host, 0));
  }
}
BENCHMARK(BM_ExamineTheHost)->Unit(benchmark::kMicrosecond);

void BM_ExamineAProfile(benchmark::State& state) {
  if (!qvl::RegisterRecordTypes()) state.SkipWithError("record types");
  std::string reason;
  std::optional<std::string> text =
      platform::ReadHostTextFile(QVL_MACHINES_DIR "/ps2_model80.machine", reason);
  if (!text) {
    state.SkipWithError(reason.c_str());
    return;
  }
  const qvl::ParsedProfile parsed = qvl::ParseMachineProfile(*text);
  for (auto _ : state) {
    platform::FakeFileSystem files;
    platform::DescribedMachine machine(parsed.description);
    benchmark::DoNotOptimize(qvl::ExamineMachine(files, machine, 0));
  }
}
BENCHMARK(BM_ExamineAProfile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
