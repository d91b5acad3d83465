#pragma once
// Colliders: the volumes the physics world tests for trigger contacts.
//
// A collider takes part while it is enabled and its object is active in a live
// scene. A contact between two colliders of different objects, at least one of
// them a trigger, sends OnTriggerEnter(other) to every component of both
// objects (enabled or not) when it begins and OnTriggerExit(other) when it ends. Disabling,
// deactivating or destroying a collider in contact ends its contacts at once,
// inside that call: the exit may name a collider whose object is being
// destroyed (test it with IsAlive before keeping it).
//
// The shape is read through properties: setting one tells the physics world,
// which otherwise watches only the transforms. A subclass that overrides
// OnEnable or OnDisable calls the base first.

#include "engine/physics/Bounds.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

namespace Engine {

class PhysicsWorld;

class Collider : public Component {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    // The world-space box around the collider at the transform's present pose.
    virtual Bounds WorldBounds() const = 0;
    // The first point where the ray from `origin` along the unit `direction`
    // meets the collider within `maxDistance`; a ray starting inside does
    // not hit. By default the world box stands for the shape.
    virtual bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit) const;

    template <class B>
    static void Describe(B& t) {
        t.Field("IsTrigger", &Collider::_isTrigger);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Shape changes call this so the world re-reads the box.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    bool _isTrigger = false;
    int _physicsSlot = -1;  // the world's entry while registered
};

// A box in the object's local space: centre and size, scaled, rotated and
// moved by the transform. Its world box is the axis-aligned box around the
// eight transformed corners.
class BoxCollider : public Collider {
public:
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    const Vector3& Size() const { return _size; }
    void SetSize(const Vector3& size);
    Bounds WorldBounds() const override;
    // Against the box itself, turned with the transform.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit) const override;

    template <class B>
    static void Describe(B& t) {
        Collider::Describe(t);
        t.Field("Center", &BoxCollider::_center);
        t.Field("Size", &BoxCollider::_size);
    }

private:
    Vector3 _center{0, 0, 0};
    Vector3 _size{1, 1, 1};
};

}  // namespace Engine
