#pragma once
// Camera: a view of the scene. Perspective or orthographic; clears with a
// solid colour or the scene's sky (RenderSettings); draws the objects whose
// layer is in its culling mask. Cameras render in Depth order, lowest first,
// each over the previous ones.
//
// Conventions: the camera looks along its transform's +Z with +Y up; screen
// points are pixels with the origin at the bottom left, z the distance in
// front of the camera.

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
constexpr auto EnumMembers(CameraClearFlags) {
    return std::to_array<Engine::EnumMember<CameraClearFlags>>({{"Skybox", CameraClearFlags::Skybox},
                                                                {"SolidColor", CameraClearFlags::SolidColor},
                                                                {"Depth", CameraClearFlags::Depth},
                                                                {"Nothing", CameraClearFlags::Nothing}});
}

class Camera : public Component {
public:
    bool Orthographic = false;
    float FieldOfView = 60.0f;      // vertical, degrees
    float OrthographicSize = 5.0f;  // half the view's height in world units
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
    CameraClearFlags ClearFlags = CameraClearFlags::Skybox;
    Engine::Color BackgroundColor{0.19f, 0.30f, 0.47f, 1};
    int CullingMask = -1;  // bit n: draw layer n; -1: every layer
    float Depth = 0;
    // The camera's image gets the post-processing pass (see PostProcessing.h).
    bool RenderPostProcessing = false;

    void SetRenderPostProcessing(bool on) { RenderPostProcessing = on; }

    bool SeesLayer(int layer) const {
        return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(CullingMask) >> layer) & 1u);
    }

    glm::mat4 ViewMatrix() const;
    // A right-handed clip space with depth -1..1 (OpenGL).
    glm::mat4 ProjectionMatrix(float aspect) const;
    // Pixels from the bottom left of a width x height screen; z: distance in front.
    Vector3 WorldToScreenPoint(const Vector3& world, int width, int height) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen, int width, int height) const;
    // The same against the running engine's screen size.
    Vector3 WorldToScreenPoint(const Vector3& world) const;

    // The enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* Main();

    template <class B>
    static void Describe(B& t) {
        t.Field("Orthographic", &Camera::Orthographic);
        t.Field("FieldOfView", &Camera::FieldOfView);
        t.Field("OrthographicSize", &Camera::OrthographicSize);
        t.Field("NearClipPlane", &Camera::NearClipPlane);
        t.Field("FarClipPlane", &Camera::FarClipPlane);
        t.Field("ClearFlags", &Camera::ClearFlags);
        t.Field("BackgroundColor", &Camera::BackgroundColor);
        t.Field("CullingMask", &Camera::CullingMask);
        t.Field("Depth", &Camera::Depth);
        t.Field("RenderPostProcessing", &Camera::RenderPostProcessing);
        t.Setter("RenderPostProcessing", &Camera::SetRenderPostProcessing);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
