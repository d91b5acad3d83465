/*
 * Loads the assigned scene on request, and ignores requests without one.
 */
#include "framework/utilities/LoadScene.h"

namespace Varrow {

void LoadScene::Load() {
    if (SceneToLoad.IsAssigned()) SceneToLoad.Load(LoadingMode);
}

}  // namespace Varrow
