// Registration of the editor's stream types by name only (no loader): the editor, the file
// editor, the indicator and the editor window keep their numbers, 70 to 74, for themselves;
// the system never writes them.
#pragma once

namespace tv {

// Registers the editor's types once; calling it again changes nothing. False when a number
// was already taken by some other type.
[[nodiscard]] bool RegisterEditorTypes();

}  // namespace tv
