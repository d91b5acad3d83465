/*
 * Turns a camera's transform and lens settings into view and projection matrices. The point
 * conversions chain both matrices, one way to pixels and the other way back through their inverse.
 * Enabling joins the current RenderWorld's camera list and disabling leaves it, and Main searches
 * that list.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/Application.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

void Camera::OnEnable() { RenderWorld::Join(RenderWorld::Current().cameras, *this); }
void Camera::OnDisable() { RenderWorld::Leave(RenderWorld::Current().cameras, *this); }

glm::mat4 Camera::ViewMatrix() const {
    // The camera looks along +Z; view space looks along -Z, so mirror Z.
    const Transform& t = GetTransform();
    // Only position and rotation enter, so scaling the camera's object does not change the view.
    glm::mat4 world = glm::translate(glm::mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::scale(glm::mat4(1), Vector3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    if (aspect <= 0) aspect = 1;
    if (Orthographic) {
        const float h = OrthographicSize;
        // The height is fixed and the width follows the aspect: size 5 at aspect 2 spans -10..10
        // by -5..5.
        return glm::ortho(-h * aspect, h * aspect, -h, h, NearClipPlane, FarClipPlane);
    }
    return glm::perspective(glm::radians(FieldOfView), aspect, NearClipPlane, FarClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, int width, int height) const {
    const float aspect = height > 0 ? float(width) / float(height) : 1.0f;
    const Vector4 view = ViewMatrix() * Vector4(world, 1);
    const Vector4 clip = ProjectionMatrix(aspect) * view;
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    const Vector3 ndc = Vector3(clip) / w;
    // NDC -1..1 maps to 0..width, so x 0 on an 800 pixel screen gives 400. View space looks along
    // -Z, hence the negation; a negative z result marks a point behind the camera.
    return {(ndc.x * 0.5f + 0.5f) * float(width), (ndc.y * 0.5f + 0.5f) * float(height), -view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen, int width, int height) const {
    const float aspect = height > 0 ? float(width) / float(height) : 1.0f;
    const glm::mat4 proj = ProjectionMatrix(aspect);
    // Depth in clip space for a point at distance screen.z in front.
    const Vector4 viewAtDepth(0, 0, -screen.z, 1);
    const Vector4 clipAtDepth = proj * viewAtDepth;
    const float ndcZ = clipAtDepth.z / clipAtDepth.w;
    const Vector4 ndc(screen.x / float(width) * 2 - 1, screen.y / float(height) * 2 - 1, ndcZ, 1);
    // Undoes projection and view in one step; the divide by w below is needed because the inverse
    // yields homogeneous coordinates.
    const Vector4 world = glm::inverse(proj * ViewMatrix()) * ndc;
    return Vector3(world) / world.w;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return WorldToScreenPoint(world, Screen::Width(), Screen::Height());
}

Camera* Camera::Main() {
    // Fallback for when no camera has the tag; stays null if the list holds no live camera.
    Camera* first = nullptr;
    for (const auto& c : RenderWorld::Current().cameras) {
        if (!c) continue;
        if (c->GetSceneObject().Tag() == "MainCamera") return c.Get();
        if (!first) first = c.Get();
    }
    return first;
}

}  // namespace Engine
