#pragma once
// Template: an object tree kept outside every live scene, to be copied with
// Instantiate. Its components never run.
//
// A template loaded from the content folder may be built on first use: it
// then holds its file's text and builds the tree on the first Root(). A file
// refused then throws a LateContentError (the same one line as at load),
// again on every later Root(), and nothing half-built is kept.

#include <exception>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/reflect/Codec.h"
#include "engine/scene/Scene.h"

namespace Engine {

class SceneObject;

class Template : public Object {
public:
    Template();
    ~Template() override;
    Scene& Storage() { return *_storage; }
    // The tree's root; builds a template made with SetBuilder first.
    SceneObject* Root() const;
    void SetRoot(SceneObject* root) { _root = root; }

    // `build` makes the tree in Storage() and calls SetRoot, or throws.
    void SetBuilder(std::function<void(Template&)> build) { _build = std::move(build); }
    bool IsBuilt() const { return !_build && !_failure; }
    bool IsBuilding() const { return _building; }

private:
    void Build();

    std::unique_ptr<Scene> _storage;
    SceneObject* _root = nullptr;
    std::function<void(Template&)> _build;
    std::exception_ptr _failure;
    bool _building = false;
};

}  // namespace Engine
