#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"

namespace Engine {

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == _isTrigger) return;
    _isTrigger = trigger;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (_physicsSlot >= 0) GetService<PhysicsWorld>().MarkChanged(*this);
}

void Collider::OnEnable() { GetService<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
    if (_physicsSlot >= 0) GetService<PhysicsWorld>().Remove(*this);
}

void BoxCollider::SetCenter(const Vector3& center) {
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    _size = size;
    ShapeChanged();
}

Bounds BoxCollider::WorldBounds() const {
    const glm::mat4 m = GetTransform().LocalToWorldMatrix();
    const Vector3 c = Vector3(m * glm::vec4(_center, 1.0f));
    // Half extents of the transformed box: |M| times the local half size.
    const Vector3 h = glm::abs(_size) * 0.5f;
    Vector3 e{0, 0, 0};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) e[row] += std::abs(m[col][row]) * h[col];
    return {c - e, c + e};
}

}  // namespace Engine
