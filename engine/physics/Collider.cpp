#include "engine/physics/Collider.h"

#include <algorithm>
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
    if (center == _center) return;
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    if (size == _size) return;
    _size = size;
    ShapeChanged();
}

namespace {
// Slab test of a ray against the box [lo, hi]: the entry distance and the
// axis and side of the entry face. False when it misses or starts inside.
bool RayBox(const Vector3& o, const Vector3& d, const Vector3& lo, const Vector3& hi, float maxDistance, float& t,
            Vector3& normal) {
    float tmin = 0, tmax = maxDistance;
    int axis = -1;
    float side = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float t0 = (lo[i] - o[i]) / d[i], t1 = (hi[i] - o[i]) / d[i];
        float s = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > tmin) {
            tmin = t0;
            axis = i;
            side = s;
        }
        tmax = std::min(tmax, t1);
        if (tmin > tmax) return false;
    }
    if (axis < 0) return false;  // started inside
    t = tmin;
    normal = Vector3(0);
    normal[axis] = side;
    return true;
}
}  // namespace

bool Collider::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit) const {
    const Bounds b = WorldBounds();
    float t = 0;
    Vector3 n;
    if (!RayBox(origin, direction, b.min, b.max, maxDistance, t, n)) return false;
    hit = {origin + direction * t, n, t, const_cast<Collider*>(this)};
    return true;
}

bool BoxCollider::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit) const {
    const glm::mat4 m = GetTransform().LocalToWorldMatrix();
    // A box scaled to nothing along an axis has no inverse: test its world
    // bounds (as thin as the box) instead.
    if (std::abs(glm::determinant(glm::mat3(m))) < 1e-12f) return Collider::Raycast(origin, direction, maxDistance, hit);
    const glm::mat4 inv = glm::inverse(m);
    // In the box's space distances stretch with the scale: walk the same
    // segment there and map the hit back.
    const Vector3 lo = Vector3(inv * glm::vec4(origin, 1));
    const Vector3 end = Vector3(inv * glm::vec4(origin + direction * maxDistance, 1));
    const Vector3 seg = end - lo;
    const float len = glm::length(seg);
    if (len <= 0) return false;
    const Vector3 h = glm::abs(_size) * 0.5f;
    float t = 0;
    Vector3 n;
    if (!RayBox(lo, seg / len, _center - h, _center + h, len, t, n)) return false;
    const float f = t / len;
    const Vector3 worldNormal = glm::normalize(Vector3(glm::transpose(inv) * glm::vec4(n, 0)));
    hit = {origin + direction * (maxDistance * f), worldNormal, maxDistance * f, const_cast<BoxCollider*>(this)};
    return true;
}

Bounds BoxCollider::WorldBounds() const {
    const Transform& t = GetTransform();
    if (!t.Parent() && t.LocalRotation() == Quaternion(1, 0, 0, 0)) {
        // An unturned root (most of a static layout, a runner): the sums
        // below without their zero terms, so the same box.
        // Axis by axis (a runner reads its box every frame).
        const Vector3& s = t.LocalScale();
        const Vector3& p = t.LocalPosition();
        Bounds b;
        auto axis = [](float scale, float centre, float size, float position, float& lo, float& hi) {
            const float c = scale * centre + position;
            const float e = std::abs(scale) * (std::abs(size) * 0.5f);
            lo = c - e;
            hi = c + e;
        };
        axis(s.x, _center.x, _size.x, p.x, b.min.x, b.max.x);
        axis(s.y, _center.y, _size.y, p.y, b.min.y, b.max.y);
        axis(s.z, _center.z, _size.z, p.z, b.min.z, b.max.z);
        return b;
    }
    const glm::mat4 m = t.LocalToWorldMatrix();
    // M x (centre, 1), summed in the order glm's product sums.
    const Vector3 c = (Vector3(m[0]) * _center.x + Vector3(m[1]) * _center.y) + (Vector3(m[2]) * _center.z + Vector3(m[3]));
    // Half extents of the transformed box: |M| times the local half size.
    const Vector3 e = glm::abs(Vector3(m[0])) * (std::abs(_size.x) * 0.5f) +
                      glm::abs(Vector3(m[1])) * (std::abs(_size.y) * 0.5f) +
                      glm::abs(Vector3(m[2])) * (std::abs(_size.z) * 0.5f);
    return {c - e, c + e};
}

}  // namespace Engine
