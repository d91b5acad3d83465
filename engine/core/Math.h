#pragma once
// The engine's vector types are glm's.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;
using Quaternion = glm::quat;

// A rotation from Euler angles in degrees, applied z, then x, then y.
Quaternion EulerDegrees(const Vector3& degrees);
Vector3 ToEulerDegrees(const Quaternion& q);
}  // namespace Engine
