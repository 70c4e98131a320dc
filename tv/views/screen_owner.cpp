/*
 * Defines the shared owner pointer, null until one is set.
 */
#include "tv/views/screen_owner.h"

namespace tv {

TScreenOwner* TScreenOwner::instance = nullptr;

}  // namespace tv
