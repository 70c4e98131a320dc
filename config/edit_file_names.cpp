/*
 * Defines the two shared names; both start empty, not kNoFileChosen.
 */
#include "config/edit_file_names.h"

namespace qvl {

std::string EditFileName1;
std::string EditFileName2;

}  // namespace qvl
