/*
 * Fills the preload pools at start, skipping records that have no template.
 */
#include "game/MassSpawner.h"

namespace TheGame {

void MassSpawner::OnStart() {
    for (const PreloadRecord& record : Preload)
        if (record.Template) _pools->GetPool(*record.Template, GetTransform(), record.Count);
}

}  // namespace TheGame
