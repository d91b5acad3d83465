#include "game/MassSpawner.h"

namespace TheGame {

void MassSpawner::OnCreate() {
    Singleton::OnCreate();
    _pools = std::make_unique<Varrow::ObjectPoolCollection<Varrow::PoolableObject<>>>();
}

void MassSpawner::OnStart() {
    for (const PreloadRecord& record : Preload)
        if (record.Template) _pools->GetPool(*record.Template, GetTransform(), record.Count);
}

}  // namespace TheGame
