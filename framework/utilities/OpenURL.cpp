/*
 * Passes any address that is not blank on to the platform.
 */
#include "framework/utilities/OpenURL.h"

#include "framework/utilities/Utils.h"

namespace Varrow {

void OpenURL::Open() {
    if (Utils::IsNullOrWhiteSpace(URL)) return;
    Utils::OpenURL(URL);
}

}  // namespace Varrow
