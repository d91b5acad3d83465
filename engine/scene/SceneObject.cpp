/*
 * Keeps an object's tag, active flag, components and place in the hierarchy, and tells the current
 * SceneHost when a change may call for hooks. Adding a component by type first adds the types it
 * requires, then attaches the new one. Moving an object edits the parent or root lists and,
 * between scenes, hands over its whole subtree.
 */
#include "engine/scene/SceneObject.h"

#include <set>
#include <stdexcept>

#include "engine/reflect/Registry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace Engine {

SceneObject::SceneObject() = default;

SceneObject::~SceneObject() {
    // Components go first: their destructors may still look at the object.
    while (!_components.empty()) _components.pop_back();
}

void SceneObject::OnTeardown() {}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("layer must be from 0 to 31, got " + std::to_string(layer));
    _layer = std::uint8_t(layer);
}

const std::string* SceneObject::InternTag(std::string tag) {
    // Never freed (nor destroyed at exit): objects that outlive statics keep a valid tag.
    static auto* tags = new std::set<std::string, std::less<>>();
    // Set nodes never move, so the returned address stays valid as tags are added, and equal tags
    // share one address.
    return &*tags->insert(std::move(tag)).first;
}

const std::string* SceneObject::Untagged() {
    static const std::string* untagged = InternTag("Untagged");
    return untagged;
}

void SceneObject::SetTag(std::string tag) {
    if (tag != *_tag) _tag = InternTag(std::move(tag));
}

SceneObject* SceneObject::Parent() const {
    return _transform.Parent() ? &_transform.Parent()->GetSceneObject() : nullptr;
}

void SceneObject::SetActive(bool active) {
    if (active == _activeSelf) return;
    _activeSelf = active;
    if (SceneHost* r = SceneHost::TryCurrent()) r->OnObjectActiveChanged(*this);
    else _activeInHierarchy = _activeSelf && (!Parent() || Parent()->_activeInHierarchy);
}

bool SceneObject::IsGone(const Component& c) { return c.IsDestroyed(); }



void SceneObject::AddRequiredOf(std::uint32_t tag, const std::type_info& type) {
    const Registry& registry = Registry::Current();
    const TypeInfo* info = registry.FindByTag(tag);
    // The tag lookup comes first, with the C++ type as fallback. A type found by neither adds
    // nothing here, whereas an unregistered required type throws in AddRequired.
    if (!info) info = registry.Find(type);
    if (info && !info->requires_.empty()) AddRequired(*info);
}

void SceneObject::AddRequired(const TypeInfo& type) {
    if (type.requires_.empty()) return;
    for (const std::type_index& required : type.requires_) {
        const TypeInfo* sibling = Registry::Current().Find(required);
        if (!sibling) throw std::logic_error("AddComponent: " + type.name + " requires an unregistered component type");
        // A living sibling already meets the requirement. Otherwise AddComponent recurses: if A
        // requires B and B requires C, they are attached as C, B, A.
        if (!GetComponent(*sibling)) AddComponent(*sibling);
    }
}

Component& SceneObject::AddComponent(const TypeInfo& type) {
    if (type.kind != TypeKind::Component || !type.create)
        throw std::logic_error("AddComponent: " + type.name + " is not a component type that can be created");
    AddRequired(type);
    // A component type's create() makes that component (checked above), so
    // the cast needs no run-time test.
    return Attach(std::unique_ptr<Component>(static_cast<Component*>(type.create().release())), true, type.hookMask);
}


Component* SceneObject::GetComponent(const TypeInfo& type) const {
    // Destroyed components can still be in the list; skipping them keeps one from meeting a
    // requirement.
    for (const auto& c : _components)
        if (!c->IsDestroyed() && type.cast && type.cast(c.get())) return c.get();
    return nullptr;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component, bool reset, unsigned hookMask) {
    if (IsDestroyed()) throw std::logic_error("AddComponent on a destroyed object");
    Component& c = *component;
    // Owner and hook mask are set before any host call below, since hooks reach the object through
    // the owner.
    c._owner = this;
    c._hooks = hookMask;
    if (_components.capacity() == 0) _components.reserve(2);  // one 16-byte pool block holds two
    _components.push_back(std::move(component));
    SceneHost* r = SceneHost::TryCurrent();
    if (reset && r && (hookMask & HookReset)) r->CallOnReset(c);
    // Activation follows the reset, so OnCreate finds the defaults filled in. During a build it is
    // left to the builder, which activates the finished tree once.
    if (r && !r->IsBuilding()) r->ActivateComponent(c);
    return c;
}

void SceneObject::Reparent(SceneObject* parent) {
    Transform* old = _transform._parent;
    // Unlinking comes before the ownership move, because Release clears _scene and the old root
    // list could no longer be reached through it.
    if (old) std::erase(old->_children, &_transform);
    else if (_scene) std::erase(_scene->_roots, &_transform);
    if (parent && parent->_scene != _scene) {
        // Moving into another scene moves ownership of this subtree.
        std::vector<SceneObject*> subtree;
        // The subtree is collected before anything changes scene. With children B and C under A,
        // the stack yields A, C, B: a parent always precedes its children.
        std::vector<SceneObject*> stack{this};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            subtree.push_back(o);
            for (Transform* t : o->_transform.Children()) stack.push_back(&t->GetSceneObject());
        }
        for (SceneObject* o : subtree) {
            // The local pointer owns the object between the two scenes, so its address and the
            // transform links inside the subtree stay valid.
            auto owned = o->_scene->Release(*o);
            parent->_scene->Adopt(std::move(owned));
        }
    }
    _transform._parent = parent ? &parent->_transform : nullptr;
    if (parent) parent->_transform._children.push_back(&_transform);
    else if (_scene) _scene->_roots.push_back(&_transform);
    // The new ancestors may differ in active state, so the host is told only once the links are
    // complete.
    if (SceneHost* r = SceneHost::TryCurrent()) r->OnObjectActiveChanged(*this);
}

}  // namespace Engine
