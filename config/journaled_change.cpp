/*
 * Carries out a group of file replacements and renames so that an interrupted group can be
 * finished later. Stage writes new contents to temporary files and Rename only notes a step; the
 * targets stay as they are until Commit. Commit finishes any earlier journal, writes its own,
 * carries out the steps in order and deletes the journal. A journal left on disk is taken up by
 * CompleteJournal, which starts again from the first step, so each step has to bear being
 * repeated.
 */
#include "config/journaled_change.h"

#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "core/file_helpers.h"
#include "core/side_name.h"
#include "platform/atomic_writer.h"
#include "platform/file_bytes.h"

namespace qvl {

namespace {

using platform::DosError;

// A journal names a handful of files; anything much larger is not one.
constexpr size_t kLargestJournal = 64 * 1024;

// Sets `error` only when the read itself fails. Text that is too long or cannot be decoded gives
// no journal and DosError::None, which is how CompleteJournal tells a damaged journal from an
// unreadable one.
std::optional<ChangeJournal> ReadJournal(platform::FileSystem& files, DosError& error) {
  platform::Result<std::string> text =
      platform::ReadFileBytes(files, kJournalFile, kLargestJournal);
  error = text ? DosError::None : text.error();
  if (!text || text->size() > kLargestJournal) return std::nullopt;
  return DecodeJournal(*text);
}

DosError WriteJournal(platform::FileSystem& files, const ChangeJournal& journal) {
  platform::Result<platform::AtomicWriter> writer =
      platform::AtomicWriter::Begin(files, kJournalFile);
  if (!writer) return writer.error();
  const std::string text = EncodeJournal(journal);
  writer->file().Write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  return writer->Commit();
}

// One step, so that doing it again after it was done changes nothing. A step whose files are
// all gone is passed over: there is nothing left to finish it with.
DosError CarryOut(platform::FileSystem& files, const JournalStep& step) {
  if (step.kind == JournalStep::Kind::Rename) {
    // A missing `from` is taken to mean that the rename was done in an earlier run, so it counts
    // as success.
    return files.FileExists(step.from) ? files.Rename(step.from, step.to) : DosError::None;
  }
  // While the staged file exists, the replacement is still to be done.
  if (files.FileExists(step.from)) return files.Replace(step.from, step.to);
  // The staged file took the target's place already, unless the target has changed since.
  if (!step.source.empty() && FileExists(files, step.source) &&
      !FilesMatch(files, step.to, step.source)) {
    return CopyFile(files, step.source, step.to);
  }
  return DosError::None;
}

// The first step that fails, with its error; none when all were carried out.
std::optional<std::pair<const JournalStep*, DosError>> CarryOutAll(platform::FileSystem& files,
                                                                   const ChangeJournal& journal) {
  // Stops at the first failure, so later steps never run ahead of an earlier one. The pointer
  // returned refers into `journal`, which must outlive it.
  for (const JournalStep& step : journal.steps) {
    const DosError error = CarryOut(files, step);
    if (error != DosError::None) return std::pair{&step, error};
  }
  return std::nullopt;
}

}  // namespace

JournaledChange::JournaledChange(platform::FileSystem& files, ChangePurpose purpose,
                                 std::string description)
    : files_(files) {
  journal_.purpose = purpose;
  journal_.description = std::move(description);
}

JournaledChange::~JournaledChange() {
  // Once the journal is written, its steps need the staged files to be finished later, so they are
  // deleted only when no journal relies on them.
  if (!journalWritten_) DeleteStaged();
}

void JournaledChange::DeleteStaged() {
  for (const std::string& name : staged_) files_.Delete(name);
  staged_.clear();
}

platform::Result<std::string> JournaledChange::Stage(std::string_view target,
                                                     const StageWriter& write,
                                                     std::string_view source) {
  platform::Result<uint16_t> attribute = files_.GetAttribute(target);
  // Refuses a read-only target or a directory before a temporary file is made. A failed attribute
  // lookup does not stop the staging, so a target may be new.
  if (attribute && (*attribute & (platform::kAttrReadOnly | platform::kAttrDirectory)) != 0) {
    return DosError::AccessDenied;
  }
  std::string staged;
  {
    // The inner scope closes the new file before `write` is given its name.
    platform::Result<std::unique_ptr<platform::File>> file =
        files_.CreateTemporaryBeside(target, staged);
    if (!file) return file.error();
  }
  const DosError written = write(staged);
  if (written != DosError::None) {
    // The file is not in staged_ yet, so the destructor would not remove it.
    files_.Delete(staged);
    return written;
  }
  staged_.push_back(staged);
  journal_.steps.push_back(
      JournalStep{JournalStep::Kind::Replace, staged, std::string(target), std::string(source)});
  return staged;
}

void JournaledChange::Rename(std::string_view from, std::string_view to) {
  journal_.steps.push_back(
      JournalStep{JournalStep::Kind::Rename, std::string(from), std::string(to), {}});
}

platform::DosError JournaledChange::Commit() {
  // A second call returns the first result and repeats nothing, even after a failure.
  if (committed_) return result_;
  committed_ = true;
  if (journal_.steps.empty()) return result_;

  // Both journals use the same file name, so the earlier one has to be finished before this one is
  // written over it.
  const JournalCompletion pending = CompleteJournal(files_);
  if (pending.status == JournalCompletion::Status::Failed) {
    failedFile_ = pending.fileName;
    return result_ = pending.error;
  }
  result_ = WriteJournal(files_, journal_);
  if (result_ != DosError::None) {
    failedFile_ = std::string(kJournalFile);
    return result_;
  }
  // From here on the destructor leaves the staged files alone.
  journalWritten_ = true;
  if (auto failed = CarryOutAll(files_, journal_)) {
    failedFile_ = failed->first->to;
    result_ = failed->second;
    // Refused at its first step, the change has altered nothing: it is dropped, so that no
    // later start finishes a change the user was told had failed.
    if (failed->first == &journal_.steps.front() && files_.Delete(kJournalFile) == DosError::None) {
      // With the journal gone nothing will use the staged files, so they go too. If the journal
      // could not be deleted, they stay for CompleteJournal.
      journalWritten_ = false;
      DeleteStaged();
    }
    return result_;
  }
  // All steps are done by now, but a journal that cannot be deleted still makes the result an
  // error.
  result_ = files_.Delete(kJournalFile);
  if (result_ != DosError::None) failedFile_ = std::string(kJournalFile);
  return result_;
}

JournalCompletion CompleteJournal(platform::FileSystem& files) {
  JournalCompletion completion;
  if (!files.FileExists(kJournalFile)) return completion;
  DosError readError = DosError::None;
  std::optional<ChangeJournal> journal = ReadJournal(files, readError);
  if (readError != DosError::None) {
    completion.status = JournalCompletion::Status::Failed;
    completion.fileName = std::string(kJournalFile);
    completion.error = readError;
    return completion;
  }
  if (!journal) {
    completion.status = JournalCompletion::Status::Damaged;
    platform::Result<std::string> side = SetAside(files, kJournalFile);
    // When the journal could not be set aside, fileName stays empty and the error tells why.
    if (side) completion.fileName = *side;
    completion.error = side ? DosError::None : side.error();
    return completion;
  }
  completion.journal = std::move(*journal);
  // Set in advance for the two early returns below; only reaching the end changes it to Completed.
  completion.status = JournalCompletion::Status::Failed;
  if (auto failed = CarryOutAll(files, completion.journal)) {
    completion.fileName = failed->first->to;
    completion.error = failed->second;
    return completion;
  }
  completion.error = files.Delete(kJournalFile);
  if (completion.error != DosError::None) {
    completion.fileName = std::string(kJournalFile);
    return completion;
  }
  completion.status = JournalCompletion::Status::Completed;
  return completion;
}

std::vector<std::string> FilesOfPendingJournal(platform::FileSystem& files) {
  std::vector<std::string> names;
  if (!files.FileExists(kJournalFile)) return names;
  DosError ignored = DosError::None;
  // An unreadable or damaged journal gives an empty list, with no error passed on.
  if (std::optional<ChangeJournal> journal = ReadJournal(files, ignored)) {
    for (const JournalStep& step : journal->steps) {
      // In a Replace step `from` is the staged file; in a Rename step it is the file to be
      // renamed, so it is left out.
      if (step.kind == JournalStep::Kind::Replace) names.push_back(step.from);
    }
  }
  return names;
}

}  // namespace qvl
