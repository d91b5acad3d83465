#pragma once
// MassSpawner: the scene singleton that hands out pooled objects by
// template. Before the first frame it fills one pool per Preload record, in
// array order, under its own object; Spawn takes an object from the
// template's pool, making the pool (with 5 sleeping copies) on first use.

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectCast.h"
#include "framework/Singleton.h"
#include "framework/pools/ObjectPoolCollection.h"
#include "framework/pools/PoolableObject.h"

namespace TheGame {

class MassSpawner : public Varrow::Singleton<MassSpawner> {
public:
    struct PreloadRecord {
        Engine::Ref<Varrow::PoolableObject<>> Template;
        int Count = 0;

        template <class B>
        static void Describe(B& t) {
            t.Field("Template", &PreloadRecord::Template);
            t.Field("Count", &PreloadRecord::Count);
        }
    };

    static constexpr int kSpawnPreallocate = 5;

    std::vector<PreloadRecord> Preload;

    // A woken object of the template's pool; null if it is not a T.
    template <class T>
    T* Spawn(T& templateComponent) {
        auto& pool = _pools->GetPool(templateComponent, GetTransform(), kSpawnPreallocate);
        return Engine::ObjectCast<T>(&pool.Pop());
    }

    const Varrow::ObjectPoolCollection<Varrow::PoolableObject<>>& Pools() const { return *_pools; }

    template <class B>
    static void Describe(B& t) {
        t.Field("Preload", &MassSpawner::Preload);
    }

protected:
    void OnStart() override;

private:
    // Made with the component, not in OnCreate: an instance rejected as a
    // duplicate still gets its OnStart and Spawn calls.
    std::unique_ptr<Varrow::ObjectPoolCollection<Varrow::PoolableObject<>>> _pools =
        std::make_unique<Varrow::ObjectPoolCollection<Varrow::PoolableObject<>>>();
};

}  // namespace TheGame
