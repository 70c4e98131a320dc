/*
 * Opens editor windows and manages the framework globals their editors share: the buffer pool, the
 * file system, the dialog callback and the clipboard. SetUpEditorBuffers has to run before the
 * first window is opened, and that includes the clipboard window of SetUpClipboard, which goes
 * through OpenEditorWindow like the others.
 */
#include "shell/editor_windows.h"

#include <memory>

#include "shell/editor_dialogs.h"
#include "tv/app/program.h"
#include "tv/editor/edit_buffer_pool.h"
#include "tv/editor/editor.h"
#include "tv/editor/file_editor.h"
#include "tv/views/desktop.h"

namespace qvl {

namespace {

constexpr uint64_t kParagraphSize = 16;

}  // namespace

void SetUpEditorBuffers(platform::FileSystem& files, uint64_t paragraphs) {
  tv::EditorBufferPool =
      std::make_shared<tv::TEditBufferPool>(static_cast<size_t>(paragraphs * kParagraphSize));
  tv::EditorFileSystem = &files;
}

void ReleaseEditorBuffers() {
  tv::EditorBufferPool.reset();
  tv::EditorFileSystem = nullptr;
}

tv::TEditWindow* OpenEditorWindow(std::string_view fileName, bool visible) {
  tv::TProgram* program = tv::TProgram::application;
  tv::TDeskTop* deskTop = tv::TProgram::deskTop;
  if (program == nullptr || deskTop == nullptr) return nullptr;
  auto* window = new tv::TEditWindow(deskTop->GetExtent(), fileName.substr(0, kMaxEditorFileName),
                                     tv::wnNoNumber);
  if (program->ValidView(window) == nullptr) return nullptr;
  // Hidden before it is inserted, so that the clipboard window does not flash up at start-up.
  if (!visible) window->Hide();
  deskTop->Insert(window);
  return window;
}

void SetUpClipboard() {
  // Installed before the window is opened, so that whatever its editor reports meanwhile reaches
  // the handler.
  tv::EditorDialog = EditorDialogHandler;
  tv::TEditWindow* window = OpenEditorWindow("", false);
  if (window == nullptr) return;
  tv::Clipboard = window->editor;
  tv::Clipboard->SetCanUndo(false);
}

void ShowClipboard() {
  if (tv::Clipboard == nullptr) return;
  tv::TView* window = tv::Clipboard->Owner();
  if (window == nullptr) return;
  window->Select();
  window->Show();
}

}  // namespace qvl
