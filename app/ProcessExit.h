#pragma once
// Ending a headless run without tearing it down: the scenes, assets, types
// and start-up threads are freed by the system at once when the process
// ends, which is quicker than destroying them one by one. Nothing is lost:
// save files are written (and synced) when saved, and the output is flushed
// here. Builds under the sanitizers tear everything down, so that leak
// detection sees the whole run.

#include <cstdio>
#include <cstdlib>

#include "engine/core/Sanitizers.h"

namespace App {

// Ends the process with `status` (after flushing stdout and stderr);
// returns only in builds under the sanitizers.
inline void ExitWithoutTeardown(int status) {
#if STACKSLICE_ADDRESS_SANITIZER
    (void)status;
#else
    std::fflush(nullptr);
    std::_Exit(status);
#endif
}

}  // namespace App
