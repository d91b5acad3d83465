// The engine's registration list: every component type, data-asset type,
// enum and start-up hook of the engine, grouped by folder, one line each.
// Names come from the type (PlainTypeName), enum members from EnumMembers.

#include "engine/Register.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Runtime.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSettings.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShadowCaster2D.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/skinning/Mesh.h"
#include "engine/render/skinning/SkinnedMeshRenderer.h"
#include "engine/render/tilemap/TileSet.h"
#include "engine/render/tilemap/Tilemap.h"
#include "engine/render/tilemap/TilemapRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneHost.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SelectionNavigator.h"
#include "engine/ui/SlideDirection.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"

namespace Engine {

namespace {
// The methods every component offers to events.
struct ComponentMethods {
    // A template so that it takes whatever builder type it is handed, in the same shape as the
    // Describe functions inside the data classes. RegisterEngine calls it with a TypeBuilder for
    // Component.
    template <class B>
    static void Describe(B& t) {
        // The text is the name the setter is registered under. It is typed out apart from the C++
        // method, so renaming SetEnabled leaves "Enabled" as it is.
        t.Setter("Enabled", &Component::SetEnabled);
    }
};
}  // namespace

// Fills the registry it is given and keeps nothing itself. Code that looks a type up by name, as
// CreateStateBehaviour does through Registry::Find, depends on the type having been registered
// first, so a new engine type needs its own line here.
void RegisterEngine(Registry& registry) {
    // scene/
    registry.Type<SceneObject>();
    // The builder needs a name because Describe takes it by non-const reference, which a temporary
    // cannot bind to.
    TypeBuilder<Component> component(registry.Type<Component>());
    // Adds the setter to the Component entry alone; the lines for the derived components below
    // don't repeat it.
    ComponentMethods::Describe(component);

    // core/
    registry.Enum<LoadSceneMode>();

    // input/
    registry.Enum<KeyCode>();
    registry.Enum<ControllerButton>();
    registry.Enum<ControllerAxis>();
    registry.Type<InputSettings>();
    registry.Type<InputActionAsset>();

    // tween/
    registry.Enum<Ease>();

    // render/
    registry.Enum<MaterialShader>();
    registry.Enum<BuiltinMesh>();
    registry.Enum<CameraClearFlags>();
    registry.Enum<FilterMode>();
    registry.Type<Material>();
    registry.Type<SortingLayers>();
    registry.Type<Camera>();
    registry.Type<Renderer>();
    registry.Type<MeshRenderer>();
    registry.Type<Light>();
    registry.Type<RenderSettings>();
    registry.Type<SpriteRenderer>();
    registry.Type<ParticleSystemRenderer>();
    registry.Type<ShadowCaster2D>();
    registry.Type<PostProcessEffects>();
    registry.Enum<SpriteMaskInteraction>();
    registry.Type<SpriteMask>();

    // render/tilemap/
    registry.Type<TileSet>();
    registry.Type<Tilemap>();
    registry.Type<TilemapRenderer>();

    // render/skinning/
    registry.Type<Mesh>();
    registry.Type<SkinnedMeshRenderer>();

    // ui/
    registry.Enum<RenderMode>();
    registry.Enum<TextAnchor>();
    registry.Type<RectTransform>();
    registry.Type<Canvas>();
    // A clip's Alpha track writes the alpha of this component on its target, and a Color track
    // writes the color of a Graphic.
    registry.Type<CanvasGroup>();
    registry.Type<Graphic>();
    registry.Type<Image>();
    registry.Type<TextGraphic>();
    registry.Type<TextLabel>();
    registry.Type<RichTextLabel>();
    registry.Type<Selectable>();
    registry.Type<Button>();
    registry.Type<EventSystem>();
    registry.Enum<InputContentType>();
    registry.Type<InputField>();
    registry.Type<SelectionNavigator>();
    registry.Type<SelectedTint>();
    registry.Type<PressOnCancel>();
    registry.Enum<SlideDirection>();
    registry.Type<Slider>();
    registry.Type<Toggle>();
    registry.Type<Scrollbar>();
    registry.Type<RectMask>();
    registry.Type<ScrollView>();
    registry.Type<DropdownOption>();
    registry.Type<Dropdown>();
    registry.Type<RichTextDropdown>();

    // anim/
    registry.Enum<AnimatedProperty>();
    registry.Enum<AnimatorParameterType>();
    // Selects the clock in AnimatorSystem::OnStage: UnscaledTime takes the unscaled frame time,
    // and the other modes take the scaled one.
    registry.Enum<AnimatorUpdateMode>();
    // AnimationTrack and Keyframe have no lines of their own. They are plain structs, reached
    // through the clip's "tracks" field and read by Codec<AnimationTrack>.
    registry.Type<AnimationClip>();
    // A controller's states give their behaviours by type name. The names are looked up when an
    // Animator binds the controller, not here, so game behaviours may be registered after this
    // call as long as that is before the first bind.
    registry.Type<AnimatorController>();
    // The AnimatorSystem that updates these components is a service fetched with GetService, so it
    // is not part of this list.
    registry.Type<Animator>();
    // The base that CreateStateBehaviour casts a created object to. A concrete behaviour needs its
    // own entry with a create function; otherwise the animator leaves it out.
    registry.Type<StateMachineBehaviour>();

    // audio/ (a clip named in content but missing from the folder is made silent, with one error line)
    registry.Type<AudioClip>().missingAsset = &MissingClip;
    registry.Type<AudioMixer>();
    registry.Type<AudioMixerGroup>();
    registry.Type<AudioSource>();

    // haptics/
    registry.Enum<HapticKind>();

    // physics/
    registry.Type<Collider>();
    registry.Type<BoxCollider>();

    // particles/
    registry.Type<ParticleSystem>();
}

}  // namespace Engine
