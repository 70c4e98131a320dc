/*
 * Asks the user to describe a configuration and, for a new one, makes its files and saves the list
 * with it. DescribeConfig fills a dialog from an entry, repeats it until the values pass
 * FindProblem or the user gives up, and changes the entry only on success. AddConfig builds on it:
 * describe, insert, ask for source files, create the copies, save, protect. Each failure after the
 * insertion takes the entry out again, so that list and files stay in step.
 */
#include "config/describe_config.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "config/activation.h"
#include "config/activation_records.h"
#include "config/dos_file_name.h"
#include "config/filtered_input_line.h"
#include "config/password_hash.h"
#include "config/root_files.h"
#include "config/user_messages.h"
#include "core/file_helpers.h"
#include "core/records.h"
#include "platform/dos_path.h"
#include "tv/app/program.h"
#include "tv/controls/button.h"
#include "tv/controls/check_boxes.h"
#include "tv/controls/input_line.h"
#include "tv/controls/label.h"
#include "tv/controls/radio_buttons.h"
#include "tv/controls/static_text.h"
#include "tv/dialogs/dialog.h"
#include "tv/views/desktop.h"

namespace qvl {

namespace {

using tv::TRect;

// Most characters each input line accepts, which may be more than its width on the screen shows.
// For the password and the cache path a stored value can be longer than the limit, so comparisons
// with the line go through Shown.
constexpr int kDescriptionLength = 45;
constexpr int kFileNameLength = 8;
constexpr int kPasswordLength = 20;
constexpr int kCachePathLength = 30;
constexpr int kCacheFlushLength = 30;
constexpr int kSourcePathLength = 79;
// The Attribute of a new entry: its files stay writable at rest.
constexpr uint16_t kArchiveAttribute = 0;
// Inner width of the box drawn around the cache fields.
constexpr size_t kCacheBoxWidth = 54;

// Pointers into the dialog's own controls. The dialog owns them, so they are valid only until it
// is destroyed.
struct DescribeControls {
  tv::TInputLine* description = nullptr;
  TFilteredInputLine* fileName = nullptr;
  TPasswordInputLine* password = nullptr;
  tv::TRadioButtons* attribute = nullptr;
  tv::TCheckBoxes* destination = nullptr;
  TFilteredInputLine* cachePath = nullptr;
  tv::TInputLine* cacheFlush = nullptr;
};

// The two corners and 54 line characters of the DOS character set make 56 columns, the width from
// column 2 to 58 that the edges are inserted with.
std::string BoxEdge(char left, char right) {
  return left + std::string(kCacheBoxWidth, '\xC4') + right;
}

// Hands the controls back through `c` so that Fill, FindProblem and Store can reach them without
// searching the dialog. The order of insertion is also the order in which Tab visits the fields,
// so it follows the layout from top to bottom.
tv::TDialog* BuildDescribeDialog(std::string_view title, DescribeControls& c) {
  auto* dialog = new tv::TDialog(TRect(10, 2, 70, 18), title);
  dialog->helpCtx = hcDescribeConfig;

  c.description = new tv::TInputLine(TRect(16, 2, 56, 3), kDescriptionLength);
  dialog->Insert(c.description);
  dialog->Insert(new tv::TLabel(TRect(3, 2, 15, 3), "~D~escription", c.description));

  c.fileName = new TFilteredInputLine(TRect(16, 3, 26, 4), kFileNameLength, NameSet());
  dialog->Insert(c.fileName);
  dialog->Insert(new tv::TLabel(TRect(6, 3, 15, 4), "~F~ileName", c.fileName));

  c.password = new TPasswordInputLine(TRect(39, 3, 56, 4), kPasswordLength, NameSet());
  dialog->Insert(c.password);
  dialog->Insert(new tv::TLabel(TRect(29, 3, 38, 4), "~P~assword", c.password));

  c.attribute = new tv::TRadioButtons(TRect(19, 5, 51, 6), {"~A~rchive", "~R~ead-Only"});
  dialog->Insert(c.attribute);
  dialog->Insert(new tv::TLabel(TRect(8, 5, 18, 6), "~A~ttribute", c.attribute));

  c.destination = new tv::TCheckBoxes(TRect(16, 7, 56, 8), {"Boot Drive #~1~", "Boot Drive #~2~"});
  dialog->Insert(c.destination);
  dialog->Insert(new tv::TLabel(TRect(3, 7, 15, 8), "~D~estination", c.destination));

  dialog->Insert(new tv::TStaticText(TRect(2, 9, 58, 10), BoxEdge('\xDA', '\xBF')));
  // Inserted after the edge so that it lies over the line as the title of the box; with no linked
  // control it is only a caption.
  dialog->Insert(new tv::TLabel(TRect(4, 9, 28, 10), "~Disk Cache Information~", nullptr));
  // The sides fill rows 10 and 11, between the upper edge in row 9 and the lower edge in row 12.
  for (int row = 10; row <= 11; ++row) {
    dialog->Insert(new tv::TStaticText(TRect(2, row, 3, row + 1), "\xB3"));
    dialog->Insert(new tv::TStaticText(TRect(57, row, 58, row + 1), "\xB3"));
  }
  dialog->Insert(new tv::TStaticText(TRect(2, 12, 58, 13), BoxEdge('\xC0', '\xD9')));

  c.cachePath = new TFilteredInputLine(TRect(25, 10, 55, 11), kCachePathLength, PathSet());
  dialog->Insert(c.cachePath);
  dialog->Insert(new tv::TLabel(TRect(4, 10, 24, 11), "~C~ache Path/FileName", c.cachePath));

  c.cacheFlush = new tv::TInputLine(TRect(25, 11, 55, 12), kCacheFlushLength);
  dialog->Insert(c.cacheFlush);
  dialog->Insert(new tv::TLabel(TRect(4, 11, 24, 12), "Cache ~F~lush Command", c.cacheFlush));

  dialog->Insert(new tv::TButton(TRect(45, 13, 55, 15), "Cancel", tv::cmCancel, tv::bfNormal));
  dialog->Insert(new tv::TButton(TRect(32, 13, 42, 15), "~O~k", tv::cmOK, tv::bfDefault));
  return dialog;
}

// Passes the stored values whole, including a password in its stored form. The user sees the
// beginning of that form, and leaving it untouched means "keep the password".
void Fill(const DescribeControls& c, const TConfigEntry& entry) {
  c.description->SetText(entry.Description());
  c.fileName->SetText(entry.FileName());
  c.password->SetText(entry.Password());
  c.attribute->SetValue(entry.Attribute());
  c.destination->SetValue(entry.Destination());
  c.cachePath->SetText(entry.CachePath());
  c.cacheFlush->SetText(entry.CacheFlush());
}

// The beginning of a stored value that a line of `length` characters shows.
std::string Shown(const std::string& value, int length) {
  return value.substr(0, std::min(value.size(), static_cast<size_t>(length)));
}

// The Password field a confirmed dialog stores: the stored form while the line shows it
// untouched (a hash is never hashed again), else the hash of the typed text; nothing when
// that hash cannot be made.
std::optional<std::string> StoredPassword(const DescribeControls& c, const TConfigEntry& entry) {
  // With a stored form of 30 characters the line can hold only the first 20; if these are still
  // there, all 30 are returned. An empty password with an empty line is equal too, so a new entry
  // without a password stays without one.
  if (c.password->text() == Shown(entry.Password(), kPasswordLength)) return entry.Password();
  return HashPassword(c.password->text());
}

// Takes the password ready made, because making it can fail and the entry must not be half changed
// by then. Call it only after FindProblem found nothing.
void Store(const DescribeControls& c, const std::string& password, TConfigEntry& entry) {
  entry.SetDescription(c.description->text());
  entry.SetFileName(c.fileName->text());
  entry.SetPassword(password);
  entry.SetAttribute(c.attribute->value());
  entry.SetDestination(c.destination->value());
  // The line shows only the beginning of a longer stored path; untouched, the whole stays.
  if (c.cachePath->text() != Shown(entry.CachePath(), kCachePathLength)) {
    entry.SetCachePath(c.cachePath->text());
  }
  entry.SetCacheFlush(c.cacheFlush->text());
}

// An empty text has no character other than a blank either, so it counts as blank too.
bool IsBlank(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

// Whether another entry than `self` satisfies `test`.
template <class Test>
bool OtherEntry(const TConfigList& list, const TConfigEntry& self, Test test) {
  for (int i = 0; i < list.Count(); ++i) {
    const TConfigEntry* other = list.EntryAt(i);
    // The entry is told apart by its address, not its contents. An entry being edited in the list
    // is therefore not compared with itself, while a new one that is not yet in the list is
    // compared with all of them.
    if (other != &self && test(*other)) return true;
  }
  return false;
}

// The message and the control that gets the focus after it. An empty text means no problem, and
// then the control is null.
struct Problem {
  std::string text;
  tv::TView* control = nullptr;
};

// What is wrong with the typed values, top of the dialog first; no text when nothing is.
Problem FindProblem(const DescribeControls& c, const TConfigEntry& entry, const TConfigList& list) {
  const std::string& description = c.description->text();
  if (IsBlank(description)) {
    return {CentredText({"The Description Is Empty."}), c.description};
  }
  // Deleting and loading recognise the active configuration by its description, so two entries
  // with the same one could not be told apart. The comparison is exact: a difference in upper and
  // lower case is enough.
  if (OtherEntry(list, entry,
                 [&](const TConfigEntry& other) { return other.Description() == description; })) {
    return {CentredText({"Another Configuration Already", "Has This Description."}), c.description};
  }
  const std::string& fileName = c.fileName->text();
  if (fileName.empty()) {
    return {CentredText({"The FileName Is Empty."}), c.fileName};
  }
  // Tested before the general rule so that a name such as CON, which has only valid letters, gets
  // a message that explains the refusal.
  if (IsDosDeviceName(fileName)) {
    return {CentredText({fileName + " Is The Name Of A DOS", "Device, Not Of A File."}),
            c.fileName};
  }
  if (!IsValidDosBaseName(fileName)) {
    return {CentredText({"A FileName Has 1 To 8 Letters,", "Digits Or Symbols DOS Allows,",
                         "With No Drive, Path, Dot Or Blank."}),
            c.fileName};
  }
  // File names are compared by the DOS rule and not with ==, because two entries with the same DOS
  // name would share one pair of files.
  if (OtherEntry(list, entry, [&](const TConfigEntry& other) {
        return platform::SameDosName(other.FileName(), fileName);
      })) {
    return {CentredText({"Another Configuration Already", "Uses The FileName " + fileName + "."}),
            c.fileName};
  }
  // What is left of an edited stored form could never be typed at the password question.
  const std::string& password = c.password->text();
  // Only a changed line is tested, since the untouched stored form may hold characters outside the
  // set. If the user deletes just part of that form, the rest is refused once it contains such a
  // character, instead of being hashed as a new password.
  if (password != Shown(entry.Password(), kPasswordLength) &&
      !std::all_of(password.begin(), password.end(),
                   [](char ch) { return InCharSet(NameSet(), static_cast<uint8_t>(ch)); })) {
    return {CentredText({"Type The Whole New Password,", "Or Leave It As It Was."}), c.password};
  }
  return {};
}

// Returns the two input lines through the references; they belong to the dialog. Each shows 20
// columns but accepts 79 characters, so longer paths scroll.
tv::TDialog* BuildSourceDialog(const TConfigEntry& entry, tv::TInputLine*& autoexec,
                               tv::TInputLine*& configSys) {
  auto* dialog = new tv::TDialog(TRect(10, 5, 70, 16), entry.Description() + " Files");
  dialog->Insert(new tv::TStaticText(TRect(1, 2, 59, 3),
                                     "\x03"
                                     "Enter Path & Filename for Each File Below,"));
  dialog->Insert(new tv::TStaticText(TRect(1, 3, 59, 4),
                                     "\x03"
                                     "Or Accept Default Path & Filename:"));
  autoexec = new tv::TInputLine(TRect(26, 5, 46, 6), kSourcePathLength);
  dialog->Insert(autoexec);
  dialog->Insert(new tv::TLabel(TRect(12, 5, 25, 6), "~A~UTOEXEC.BAT", autoexec));
  configSys = new tv::TInputLine(TRect(26, 6, 46, 7), kSourcePathLength);
  dialog->Insert(configSys);
  dialog->Insert(new tv::TLabel(TRect(14, 6, 25, 7), "~C~ONFIG.SYS", configSys));
  dialog->Insert(new tv::TButton(TRect(24, 8, 36, 10), "~I~nstall", tv::cmOK, tv::bfDefault));
  return dialog;
}

}  // namespace

uint16_t DescribeConfig(platform::Services& services, TConfigEntry& entry, std::string_view title,
                        const TConfigList& list) {
  tv::TProgram* app = tv::TProgram::application;
  if (app == nullptr || tv::TProgram::deskTop == nullptr) return tv::cmCancel;
  DescribeControls controls;
  tv::TDialog* dialog = BuildDescribeDialog(title, controls);
  Fill(controls, entry);
  controls.description->Select();
  if (app->ValidView(dialog) == nullptr) return tv::cmCancel;

  uint16_t result = tv::cmCancel;
  // The same dialog is run again after a problem, so everything typed so far is still in its
  // lines. Ending it with another command than Ok leaves the loop with `result` still cmCancel and
  // the entry unchanged.
  while (tv::TProgram::deskTop->ExecView(dialog) == tv::cmOK) {
    Problem problem = FindProblem(controls, entry, list);
    if (problem.text.empty()) {
      // The hash is made before anything is stored; if it fails, `problem` is filled in and
      // handled below like a wrong value.
      if (const std::optional<std::string> password = StoredPassword(controls, entry)) {
        Store(controls, *password, entry);
        result = tv::cmOK;
        break;
      }
      // Never stored in clear: the entry keeps its password until the user types one that
      // can be protected, leaves the line as it was or gives up.
      problem = {CentredText({"Not Enough Memory To Protect The Password."}), controls.password};
    }
    ShowError(services, problem.text);
    // The control is not null here, as each problem that has a text also names its control.
    problem.control->Select();
  }
  tv::Destroy(dialog);
  return result;
}

bool AskSourceFiles(platform::Services&, const TConfigEntry& entry, std::string& sourceAutoexec,
                    std::string& sourceConfig) {
  // Set before the first return, so the caller gets the default names even when the dialog cannot
  // be shown.
  sourceAutoexec = kDefaultSourceAutoexec;
  sourceConfig = kDefaultSourceConfig;
  tv::TProgram* app = tv::TProgram::application;
  if (app == nullptr || tv::TProgram::deskTop == nullptr) return false;
  tv::TInputLine* autoexec = nullptr;
  tv::TInputLine* configSys = nullptr;
  tv::TDialog* dialog = BuildSourceDialog(entry, autoexec, configSys);
  autoexec->SetText(sourceAutoexec);
  configSys->SetText(sourceConfig);
  autoexec->Select();
  if (app->ValidView(dialog) == nullptr) return false;
  // The command that ended the dialog is not looked at: the names are taken as they stand in the
  // lines, and false means only that the dialog could not be shown.
  tv::TProgram::deskTop->ExecView(dialog);
  // The texts are copied out before Destroy, which takes the input lines with it.
  sourceAutoexec = autoexec->text();
  sourceConfig = configSys->text();
  tv::Destroy(dialog);
  return true;
}

void AddConfig(platform::Services& services, TConfigList& list, const SaveListFunction& saveList,
               std::string& sourceAutoexec, std::string& sourceConfig) {
  auto owned = std::make_unique<TConfigEntry>("", "", kArchiveAttribute, TConfigEntry::kBootDrive1,
                                              "", "", "");
  // DescribeConfig returns either cmOK or cmCancel, so past this line the entry holds checked
  // values.
  if (DescribeConfig(services, *owned, kAddingTitle, list) == tv::cmCancel) return;
  // The list takes over the entry below; this pointer serves for reading it later and for taking
  // it out with Free.
  TConfigEntry* entry = owned.get();
  if (!list.Insert(std::move(owned))) {
    ShowError(services, CentredText({"The List Of Configurations Is Full."}));
    return;
  }

  RecordRead<TSetupRecord> read =
      ReadRecordTellingProblems<TSetupRecord>(services, kSetupRecordFile);
  const TSetupRecord setup = read.record ? *read.record : DefaultSetupRecord();
  const BootFiles root = RootFilesAt(setup.BootDrive1());
  const bool protectRoot = setup.RootAttribute() == kRootFilesProtected;
  // The root files stay writable from before the question until the copying has ended, and are
  // protected again whether or not it worked.
  if (protectRoot) UnprotectBoth(services.files, root);

  // CreateConfigFiles reports its own failures and leaves no file of a configuration it
  // could not finish.
  const bool made = AskSourceFiles(services, *entry, sourceAutoexec, sourceConfig) &&
                    CreateConfigFiles(services, *entry, sourceAutoexec, sourceConfig);
  if (protectRoot) ProtectBoth(services.files, root);
  if (!made) {
    // Undoes the insertion. `entry` is invalid afterwards, so the function has to return here.
    list.Free(entry);
    return;
  }
  // Saved now rather than when the dialog closes, so the files made just now are never
  // left without their entry. Files first: a stop in between leaves two spare files, never
  // an entry whose files are missing.
  const BootFiles own = ConfigFilesOf(*entry);
  // A failed save is undone completely: both new files are deleted and the entry leaves the list.
  // The names come from `own`, worked out while the entry still exists.
  if (!saveList(list)) {
    services.files.Delete(own.autoexec);
    services.files.Delete(own.configSys);
    list.Free(entry);
    return;
  }
  // Protected last on purpose: the deletion after a failed save would be refused for files that
  // are already read-only.
  if (entry->Attribute() == kConfigFilesProtected) ProtectBoth(services.files, own);
}

}  // namespace qvl
