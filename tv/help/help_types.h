// Registration of the help viewer's stream types by name only (no loader): the help viewer
// and the help window keep their numbers, 80 and 81, for themselves; the system never writes
// them.
#pragma once

namespace tv {

// Registers the help types once; calling it again changes nothing. False when a number was
// already taken by some other type.
[[nodiscard]] bool RegisterHelpTypes();

}  // namespace tv
