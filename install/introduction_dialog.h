// The "Introduction" dialog that opens every run of the installation: a greeting and an OK
// button. Enter or OK goes on; Esc or the close icon stops the installation.
#pragma once

#include <cstdint>

namespace qvl {

// The command that closed the dialog (cmOK or cmCancel); 0 when no dialog could be made.
uint16_t RunIntroduction();

}  // namespace qvl
