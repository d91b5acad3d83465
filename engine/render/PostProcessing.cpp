#include "engine/render/PostProcessing.h"

#include <algorithm>

namespace Engine {

PostProcessGrade MakeGrade(const PostProcessLook& e) {
    PostProcessGrade g;
    // Saturation: mix each colour with its luminance (Rec. 709 weights).
    const Vector3 luma{0.2126f, 0.7152f, 0.0722f};
    const float s = e.Saturation;
    glm::mat3 saturation;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) saturation[column][row] = (1 - s) * luma[column] + (row == column ? s : 0.0f);
    // Contrast around 0.5, then the filter.
    const Vector3 filter{e.ColorFilter.r, e.ColorFilter.g, e.ColorFilter.b};
    glm::mat3 scale(0.0f);
    for (int i = 0; i < 3; ++i) scale[i][i] = filter[i] * e.Contrast;
    g.matrix = scale * saturation;
    g.offset = filter * (0.5f * (1 - e.Contrast));
    g.vignetteColor = {e.VignetteColor.r, e.VignetteColor.g, e.VignetteColor.b};
    // The darkening grows from r2 = start to its intensity at the corners.
    g.vignetteScale = std::clamp(e.VignetteIntensity, 0.0f, 1.0f) / (2 - g.vignetteStart);
    return g;
}

Vector3 GradeColor(const PostProcessGrade& g, Vector3 color) {
    return glm::clamp(g.matrix * color + g.offset, Vector3(0), Vector3(1));
}

Vector3 ApplyGrade(const PostProcessGrade& g, Vector3 color, Vector2 uv) {
    const Vector3 c = GradeColor(g, color);
    const Vector2 e = uv * 2.0f - 1.0f;
    const float v = std::clamp((glm::dot(e, e) - g.vignetteStart) * g.vignetteScale, 0.0f, 1.0f);
    return glm::mix(c, g.vignetteColor, v);
}

}  // namespace Engine
