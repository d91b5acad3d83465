/*
 * Owns scene objects in one flat list and keeps a separate list of root transforms for the
 * hierarchy. CreateObject adopts the object first, then links it under a parent or at the end of
 * the roots. Adopt and Release handle ownership only; their callers keep the parent and root links
 * right.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

Scene::Scene(std::string name, bool live) : _name(std::move(name)), _live(live) {}

Scene::~Scene() {
    // Objects still here were never live (templates) or the runtime is gone:
    // free them without hooks, children before parents.
    for (auto& o : _objects) MarkDestroyed(*o);
    _roots.clear();
    _objects.clear();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<SceneObject>();
    object->SetName(std::move(name));
    SceneObject& ref = *object;
    Adopt(std::move(object));
    if (parent) {
        ref._transform._parent = parent;
        parent->_children.push_back(&ref._transform);
        // A new object is active itself, so its state in the hierarchy is simply the parent's.
        ref._activeInHierarchy = parent->GetSceneObject().ActiveInHierarchy();
    } else {
        ReserveOneMore(_roots);
        _roots.push_back(&ref._transform);
    }
    return ref;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
    object->_scene = this;
    object->_sceneIndex = std::uint32_t(_objects.size());
    ReserveOneMore(_objects);
    _objects.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
    const std::size_t i = object._sceneIndex;
    std::unique_ptr<SceneObject> owned = std::move(_objects[i]);
    // The last object fills the gap, so removal shifts nothing: releasing index 1 of 5 moves
    // object 4 to index 1. The list therefore does not keep creation order. When the released
    // object is itself last, its slot is already empty and is just popped.
    if (i + 1 != _objects.size()) {
        _objects[i] = std::move(_objects.back());
        _objects[i]->_sceneIndex = std::uint32_t(i);
    }
    _objects.pop_back();
    owned->_scene = nullptr;
    return owned;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> out;
    for (Transform* t : _roots) out.push_back(&t->GetSceneObject());
    return out;
}

SceneObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Transform* t : _roots)
        if (t->GetSceneObject().Name() == first) {
            if (slash == std::string_view::npos) return &t->GetSceneObject();
            // Root names may repeat, so a root that matches but lacks the rest of the path does
            // not end the search.
            if (Transform* found = t->Find(path.substr(slash + 1))) return &found->GetSceneObject();
        }
    return nullptr;
}

}  // namespace Engine
