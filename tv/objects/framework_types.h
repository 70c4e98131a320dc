// Registration of the framework's own stream types: the collection (which can be written
// and read) and the view, application, menu, dialog and file dialog types, which are
// registered by name only, with no loader, to keep their numbers (all below 10000) for
// themselves; the system never writes them.
#pragma once

namespace tv {

// Registers every framework type once; calling it again changes nothing. False when a number
// was already taken by some other type.
[[nodiscard]] bool RegisterFrameworkTypes();

}  // namespace tv
