#pragma once
// Template: an object tree kept outside every live scene, to be copied with
// Instantiate. Its components never run.

#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Scene.h"

namespace Engine {

class SceneObject;

class Template : public Object {
public:
    Template();
    ~Template() override;
    Scene& Storage() { return *_storage; }
    SceneObject* Root() const { return _root; }
    void SetRoot(SceneObject* root) { _root = root; }

private:
    std::unique_ptr<Scene> _storage;
    SceneObject* _root = nullptr;
};

}  // namespace Engine
