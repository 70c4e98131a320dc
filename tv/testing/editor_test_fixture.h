// The editor tests' program: the framework on the memory terminal with the editors' buffer
// pool and a fake file system installed, and a scripted EditorDialog that records every
// request the editors make and answers them as the test says. Editor windows fill the
// desktop, which is the whole 80 x 25 screen, so the text starts at screen cell (1,1).
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fake_file_system.h"
#include "tv/controls/scroll_bar.h"
#include "tv/editor/edit_window.h"
#include "tv/editor/editor.h"
#include "tv/editor/indicator.h"
#include "tv/testing/test_program.h"
#include "tv/views/desktop.h"

namespace tv::testing {

// One request an editor made through EditorDialog.
struct EditorRequest {
  int code = 0;
  std::string fileName;  // the file name the request carried, if any
  std::string newName;   // edRenamedUnderEdit: the name the file has now
  TPoint where;          // edReplacePrompt: the cursor on the screen
  // edFind, edReplace: the record as the editor filled it.
  std::string find;
  std::string replace;
  uint16_t options = 0;
};

// Stands in for the program's EditorDialog while a test runs.
class ScriptedEditorDialog {
 public:
  struct FindAnswer {
    std::string find;
    std::string replace;
    uint16_t options = 0;
  };

  static uint16_t Handle(int code, void* info) { return active->Answer(code, info); }

  std::vector<EditorRequest> requests;
  // Answers to the questions (edSaveModify, edSaveUntitled, edReplacePrompt,
  // edChangedOnDisk, edGoneFromDisk), in turn; a question with none left is cancelled.
  std::deque<uint16_t> answers;
  // What the user enters in the Find or Replace dialog; none cancels it.
  std::optional<FindAnswer> dialogEntry;
  // The name chosen in "Save file as"; none cancels it.
  std::optional<std::string> saveAsName;

  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const EditorRequest& request : requests) codes.push_back(request.code);
    return codes;
  }

  static inline ScriptedEditorDialog* active = nullptr;

 private:
  uint16_t NextAnswer() {
    if (answers.empty()) return cmCancel;
    const uint16_t answer = answers.front();
    answers.pop_front();
    return answer;
  }

  uint16_t Answer(int code, void* info) {
    EditorRequest request;
    request.code = code;
    switch (code) {
      case edReadError:
      case edWriteError:
      case edCreateError:
      case edSaveModify:
      case edSaveAs:
      case edChangedOnDisk:
      case edGoneFromDisk:
      case edChangedUnderEdit:
      case edDeletedUnderEdit:
        request.fileName = *static_cast<std::string*>(info);
        break;
      case edRenamedUnderEdit: {
        const auto* rename = static_cast<const TFileRename*>(info);
        request.fileName = rename->from;
        request.newName = rename->to;
        break;
      }
      case edReplacePrompt:
        request.where = *static_cast<TPoint*>(info);
        break;
      case edFind: {
        const auto* record = static_cast<TFindDialogRec*>(info);
        request.find = record->Find();
        request.options = record->Options();
        break;
      }
      case edReplace: {
        const auto* record = static_cast<TReplaceDialogRec*>(info);
        request.find = record->Find();
        request.replace = record->Replace();
        request.options = record->Options();
        break;
      }
      default:
        break;
    }
    requests.push_back(request);
    switch (code) {
      case edSaveModify:
      case edSaveUntitled:
      case edReplacePrompt:
      case edChangedOnDisk:
      case edGoneFromDisk:
        return NextAnswer();
      case edSaveAs:
        if (!saveAsName) return cmCancel;
        *static_cast<std::string*>(info) = *saveAsName;
        return cmOK;
      case edFind:
        if (!dialogEntry) return cmCancel;
        *static_cast<TFindDialogRec*>(info) =
            TFindDialogRec(dialogEntry->find, dialogEntry->options);
        return cmOK;
      case edReplace:
        if (!dialogEntry) return cmCancel;
        *static_cast<TReplaceDialogRec*>(info) =
            TReplaceDialogRec(dialogEntry->find, dialogEntry->replace, dialogEntry->options);
        return cmOK;
      default:
        return cmOK;
    }
  }
};

class EditorTest : public ProgramTest {
 protected:
  static constexpr size_t kPoolBytes = 1 << 20;

  void SetUp() override {
    ProgramTest::SetUp();
    EditorBufferPool = std::make_shared<TEditBufferPool>(kPoolBytes);
    EditorFileSystem = &files;
    ScriptedEditorDialog::active = &dialog;
    EditorDialog = &ScriptedEditorDialog::Handle;
    EditorFlags = efBackupFiles | efPromptOnReplace;
    FindStr.clear();
    ReplaceStr.clear();
  }
  void TearDown() override {
    ProgramTest::TearDown();
    EditorBufferPool.reset();
    EditorFileSystem = nullptr;
    EditorDialog = DefEditorDialog;
    ScriptedEditorDialog::active = nullptr;
  }

  // An editor window on the whole desktop, inserted and so active.
  TEditWindow* OpenWindow(std::string_view fileName = "") {
    auto* window = new TEditWindow(TProgram::deskTop->GetExtent(), fileName, wnNoNumber);
    TProgram::deskTop->Insert(window);
    return window;
  }
  // An untitled editor holding `text`, with the cursor at `cursor`.
  TFileEditor* OpenText(std::string_view text, size_t cursor = 0) {
    TFileEditor* editor = OpenWindow()->editor;
    EXPECT_TRUE(editor->SetText(text));
    editor->SetCurPtr(cursor, false);
    return editor;
  }
  // A hidden window whose editor is the clipboard, as the program sets it up.
  TEditWindow* MakeClipboard() {
    auto* window = new TEditWindow(TProgram::deskTop->GetExtent(), "", wnNoNumber);
    window->Hide();
    TProgram::deskTop->Insert(window);
    Clipboard = window->editor;
    Clipboard->SetCanUndo(false);
    return window;
  }

  // Handles the queued terminal input as the event loop would, without ending it.
  void Pump() {
    while (terminal->PendingInput() > 0) {
      TEvent event;
      app->GetEvent(event);
      app->HandleEvent(event);
    }
  }
  void Keys(std::initializer_list<KeyCode> keys, uint16_t shiftState = 0) {
    for (KeyCode key : keys) terminal->PushKey(key, shiftState);
    Pump();
  }
  void Type(std::string_view text) {
    terminal->PushText(text);
    Pump();
  }
  void Command(uint16_t command) {
    TEvent event = TEvent::Command(command);
    app->HandleEvent(event);
  }
  // A text row of the screen as code page 437 bytes.
  std::string Row(int y) {
    app->Repaint(true);
    return terminal->RawText(y);
  }

  platform::FakeFileSystem files;
  ScriptedEditorDialog dialog;
};

}  // namespace tv::testing
