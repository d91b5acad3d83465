#pragma once
// Transform: where a scene object is. Local position, rotation and scale are
// stored; world values are computed through the parent chain on request.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/SceneHost.h"

namespace Engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetSceneObject() const { return *_owner; }

    const Vector3& LocalPosition() const { return _localPosition; }
    // Setting the value a transform already has changes nothing and tells
    // nobody (an animation holding a pose wakes no collider).
    void SetLocalPosition(const Vector3& p) {
        if (p == _localPosition) return;
        _localPosition = p;
        Changed();
    }
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q) {
        if (q == _localRotation) return;
        _localRotation = q;
        Changed();
    }
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s) {
        if (s == _localScale) return;
        _localScale = s;
        Changed();
    }

    Vector3 Position() const { return _parent ? ParentedPosition() : _localPosition; }
    void SetPosition(const Vector3& world) {
        if (_parent) SetParentedPosition(world);
        else SetLocalPosition(world);
    }
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    // The product of the scales up the chain (exact without rotations or skew).
    Vector3 LossyScale() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }

    Transform* Parent() const { return _parent; }
    // Moves this object under `parent` (null: a root of its scene), at the end
    // of the parent's children. With worldPositionStays the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return _children.size(); }
    Transform& GetChild(std::size_t index) const { return *_children.at(index); }
    const std::vector<Transform*>& Children() const { return _children; }
    std::size_t SiblingIndex() const;
    // A descendant by a "Child/Grandchild" path, or null.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // One listener of the running engine is told about every change of a
    // local pose or a parent (the physics world finds moved colliders through
    // it, so resting ones cost nothing). Setting one returns the previous, to
    // be restored afterwards. The slot belongs to the engine (SceneHost).
    using ChangeListener = TransformChangeListener;
    static ChangeListener SetChangeListener(ChangeListener listener) {
        ChangeListener& slot = SceneHost::Current().transformListener;
        const ChangeListener previous = slot;
        slot = listener;
        return previous;
    }
    // Marks this transform as a UI layout box's (its object has a
    // RectTransform): its pose changes count in SceneHost::layoutChanges.
    void SetLaysOutUi() { _laysOutUi = true; }

private:
    friend class SceneObject;
    friend class Scene;
    friend class Runtime;

    Vector3 ParentedPosition() const;
    void SetParentedPosition(const Vector3& world);

    void Changed(bool parentChanged = false) {
        SceneHost* host = SceneHost::TryCurrent();
        if (!host) return;
        if (_laysOutUi || parentChanged) ++host->layoutChanges;
        if (host->transformListener.notify) host->transformListener.notify(host->transformListener.context, *this);
    }

    SceneObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1, 1, 1};
    bool _laysOutUi = false;
};

}  // namespace Engine
