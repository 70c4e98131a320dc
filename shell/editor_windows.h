// The program's editor windows: the buffer pool and file system all editors use, opening an
// editor window on a file, the hidden clipboard window set up at start-up, and "Show
// clipboard".
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/file_system.h"
#include "tv/editor/edit_window.h"

namespace qvl {

// The longest file name an editor window is opened on.
inline constexpr size_t kMaxEditorFileName = 79;

// Start-up, when the editor buffer pool is sized: every editor from now on keeps its text in
// one pool of `paragraphs` 16-byte paragraphs and reads and writes files through `files`.
void SetUpEditorBuffers(platform::FileSystem& files, uint64_t paragraphs);
// Shut-down, after the framework has ended: the pool is given back once the last editor has
// gone, and editors reach no files any more.
void ReleaseEditorBuffers();

// A window on the whole desktop editing `fileName` (cut to kMaxEditorFileName; empty for an
// untitled text), inserted into the desktop, hidden unless `visible`. Nothing when the
// framework refuses the window: memory is short (after the out-of-memory message), or the
// file could not be loaded (after the editor's message).
tv::TEditWindow* OpenEditorWindow(std::string_view fileName, bool visible);

// Start-up: installs EditorDialogHandler as the editors' dialog callback and opens the hidden
// clipboard window, whose editor becomes the clipboard of all editors, without undo.
void SetUpClipboard();

// cmShowClipboard: selects the clipboard window and shows it; nothing without one.
void ShowClipboard();

}  // namespace qvl
