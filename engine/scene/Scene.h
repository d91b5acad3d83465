#pragma once
// Scene: owns its scene objects. A live scene is one the scene manager runs
// (its components get their hooks); a storage scene holds the objects of a
// template, which never run.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/HugePages.h"

namespace Engine {

class SceneObject;
class Transform;

class Scene {
public:
    Scene(std::string name, bool live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    const std::string& Path() const { return _path; }
    void SetPath(std::string path) { _path = std::move(path); }
    bool IsLive() const { return _live; }
    bool IsLoaded() const { return _live && !_unloading; }

    // A new, active, empty object at the end of the roots (or of `parent`'s children).
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);

    const LargeVector<Transform*>& RootTransforms() const { return _roots; }
    std::vector<SceneObject*> RootObjects() const;
    std::size_t ObjectCount() const { return _objects.size(); }
    // An object by "Root/Child/Grandchild", or null.
    SceneObject* Find(std::string_view path) const;

private:
    friend class SceneObject;
    friend class Runtime;
    friend class Transform;

    void Adopt(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> Release(SceneObject& object);

    std::string _name;
    std::string _path;
    bool _live;
    bool _unloading = false;
    // A level of thousands of objects: huge pages once large.
    LargeVector<std::unique_ptr<SceneObject>> _objects;
    LargeVector<Transform*> _roots;
};

}  // namespace Engine
