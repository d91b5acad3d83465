#include "engine/Register.h"

#include "engine/anim/RegisterAnim.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/core/Runtime.h"
#include "engine/haptics/Haptics.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Registry.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/ShadowCaster2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RegisterUI.h"

namespace Engine {

namespace {
// The methods every component offers to events.
struct ComponentMethods {
    template <class B>
    static void Describe(B& t) {
        t.Setter("Enabled", &Component::SetEnabled);
    }
};
}  // namespace

void RegisterEngine(Registry& registry) {
    registry.Type<SceneObject>("SceneObject");
    TypeInfo& component = registry.Type<Component>("Component");
    TypeBuilder<Component> builder(component);
    ComponentMethods::Describe(builder);
    registry.Enum<LoadSceneMode>("LoadSceneMode", {{"Single", LoadSceneMode::Single}, {"Additive", LoadSceneMode::Additive}});
    RegisterEase(registry);
    RegisterRender(registry);
    RegisterUI(registry);
    RegisterAnim(registry);
    RegisterAudio(registry);
    registry.Type<ShadowCaster2D>("ShadowCaster2D");
    RegisterHaptics(registry);
    registry.Type<Collider>("Collider");
    registry.Type<BoxCollider>("BoxCollider");
    registry.Type<ParticleSystem>("ParticleSystem");
}

}  // namespace Engine
