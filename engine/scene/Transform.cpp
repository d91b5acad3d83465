/*
 * Converts between an object's local space and the world by recursion up the parent chain: on the
 * way out each level scales, rotates, then moves a point, and the inverse undoes those steps from
 * the root down. No world value is cached, so each query costs a step per ancestor. The world
 * position and rotation setters turn their argument into a local value and pass it to the local
 * setters, which notify the listener. SetParent leaves the relinking to SceneObject::Reparent,
 * then restores the world pose if asked.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

Vector3 Transform::ParentedPosition() const { return _parent->TransformPoint(_localPosition); }

void Transform::SetParentedPosition(const Vector3& world) { SetLocalPosition(_parent->InverseTransformPoint(world)); }

Quaternion Transform::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

void Transform::SetRotation(const Quaternion& world) {
    // World rotation is parent * local, so the parent's inverse goes on the left; quaternion
    // products do not commute.
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * world : world);
}

Vector3 Transform::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

// Translation x rotation x scale, written out: the rotation's columns scaled,
// the position as the last column (the same values as the three products,
// without two full 4 x 4 multiplications).
glm::mat4 Transform::LocalMatrix() const {
    const glm::mat3 r = glm::mat3_cast(_localRotation);
    return glm::mat4(glm::vec4(r[0] * _localScale.x, 0), glm::vec4(r[1] * _localScale.y, 0),
                     glm::vec4(r[2] * _localScale.z, 0), glm::vec4(_localPosition, 1));
}

namespace {
// a x b for two affine matrices (last rows 0, 0, 0, 1): the last row's
// products are left out.
glm::mat4 AffineProduct(const glm::mat4& a, const glm::mat4& b) {
    glm::mat4 m;
    for (int c = 0; c < 3; ++c) m[c] = a[0] * b[c][0] + a[1] * b[c][1] + a[2] * b[c][2];
    // b's last column is a point (w = 1), so it also picks up a's translation; the three columns
    // above are directions (w = 0) and do not.
    m[3] = a[0] * b[3][0] + a[1] * b[3][1] + a[2] * b[3][2] + a[3];
    return m;
}
}  // namespace

glm::mat4 Transform::LocalToWorldMatrix() const {
    return _parent ? AffineProduct(_parent->LocalToWorldMatrix(), LocalMatrix()) : LocalMatrix();
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
    const Vector3 here = _localPosition + _localRotation * (_localScale * local);
    return _parent ? _parent->TransformPoint(here) : here;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Vector3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    // Reverses TransformPoint's steps: with position 1, scale 2 and no rotation, local 3 maps to 1
    // + 2 * 3 = 7, and (7 - 1) / 2 gives 3 back. Every scale component must be nonzero.
    return (glm::inverse(_localRotation) * (inParent - _localPosition)) / _localScale;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && (parent == this || parent->IsChildOf(*this)))
        throw std::logic_error("SetParent: an object cannot be parented to itself or to one of its descendants");
    // Read before Reparent, while the chain still leads through the old parent.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    _owner->Reparent(parent ? &parent->GetSceneObject() : nullptr);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Assigned directly, without SetLocalScale's notice, since Changed(true) below reports the
        // move in any case.
        _localScale = _parent ? worldScale / _parent->LossyScale() : worldScale;
    }
    Changed(true);
}

std::size_t Transform::SiblingIndex() const {
    // A root is looked up in its scene's root list, so an object without a parent must be in a
    // scene.
    const auto& list = _parent ? _parent->_children : _owner->GetScene()->RootTransforms();
    return std::size_t(std::find(list.begin(), list.end(), this) - list.begin());
}

// An empty path gives this transform itself. Among siblings of the same name the first is
// followed, with no return to the others if the rest of the path fails below it.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->_children)
            if (child->GetSceneObject().Name() == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// True for the transform itself too, as the walk starts at this.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace Engine
