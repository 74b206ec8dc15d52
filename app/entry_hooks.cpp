/*
 * Replaces the shared hooks object with a fresh one, dropping whatever was wired.
 */
#include "entry_hooks.h"

namespace app {

void EntryHooks::Reset() { entryHooks = EntryHooks{}; }

}  // namespace app
