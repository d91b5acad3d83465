/*
 * Converts between Euler angles in degrees and quaternions through glm.
 */
#include "engine/core/Math.h"

namespace Engine {

Quaternion EulerDegrees(const Vector3& d) {
    const Vector3 r = glm::radians(d);
    const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    // The rightmost factor turns a vector first: z, then x, then y.
    return qy * qx * qz;
}

Vector3 ToEulerDegrees(const Quaternion& q) { return glm::degrees(glm::eulerAngles(q)); }

}  // namespace Engine
