/*
 * Reads bone weights from JSON and turns a mesh's public lists into the data that skinning uses.
 * Prepare first derives the bind matrices, then checks the lists, then builds influences and
 * normals; the first problem found goes through Fail. Code that fills or edits the lists itself
 * has to call Prepare again, since the derived data does not follow them.
 */
#include "engine/render/skinning/Mesh.h"

#include <fmt/format.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"

namespace Engine {

// Fills the fields by reflection first, then checks them as a whole. Each Enter adds a step to the
// path for the error, so a problem is reported at the list or the element concerned.
void Codec<BoneWeight>::Read(const Json& j, BoneWeight& out, ReadContext& ctx) {
    ReadFields(StructType<BoneWeight>(), j, &out, ctx);
    if (out.Bones.size() > std::size_t(Mesh::kBonesPerVertex)) {
        auto s = ctx.Enter("Bones");
        ctx.Fail(fmt::format("at most {} bones per vertex", Mesh::kBonesPerVertex));
    }
    if (out.Weights.size() != out.Bones.size()) {
        auto s = ctx.Enter("Weights");
        ctx.Fail(fmt::format("{} weight{}, one per bone", out.Bones.size(), out.Bones.size() == 1 ? "" : "s"));
    }
    for (std::size_t i = 0; i < out.Bones.size(); ++i) {
        if (out.Bones[i] < 0) {
            auto s = ctx.Enter("Bones");
            auto e = ctx.Enter(i);
            ctx.Fail("a bone index of 0 or more");
        }
        // Written as a negated comparison so that NaN is refused too.
        if (!(out.Weights[i] >= 0)) {
            auto s = ctx.Enter("Weights");
            auto e = ctx.Enter(i);
            ctx.Fail("a weight of 0 or more");
        }
    }
}

Json Codec<BoneWeight>::Write(const BoneWeight& v, WriteContext& ctx) { return WriteFields(StructType<BoneWeight>(), &v, ctx); }

Mesh& Mesh::Create(std::string name) {
    auto m = std::make_unique<Mesh>();
    m->SetName(std::move(name));
    return static_cast<Mesh&>(AssetDatabase::Current().Add(std::move(m)));
}

// From now on Prepare leaves these matrices alone and ignores BindPoses; nothing resets the flag.
void Mesh::SetBindMatrices(std::vector<glm::mat4> matrices) {
    _bindMatrices = std::move(matrices);
    _explicitMatrices = true;
}

// Drops the influences and normals so that no half-built data stays behind, and bumps the version
// so the change is noticed. Returns false so that Prepare can return its result directly.
bool Mesh::Fail(const std::string& what) {
    Log::Error("mesh '{}': {}; it draws nothing", Name(), what);
    _influences.clear();
    _normals.clear();
    _valid = false;
    ++_version;
    return false;
}

bool Mesh::Prepare() {
    const std::size_t n = Vertices.size();
    if (!_explicitMatrices) {
        _bindMatrices.clear();
        for (const BindPose& p : BindPoses) {
            // Scale applies first, then rotation, then translation. For a bone resting at (0, 1,
            // 0) without rotation or scale, the inverse takes the mesh point (0, 1, 0) to the
            // bone's origin.
            const glm::mat4 rest = glm::translate(glm::mat4(1), p.Position) * glm::mat4_cast(p.Rotation) *
                                   glm::scale(glm::mat4(1), p.Scale);
            _bindMatrices.push_back(glm::inverse(rest));
        }
    }
    if (_bindMatrices.size() > std::size_t(kMaxBones))
        return Fail(fmt::format("{} bones, more than the {} a mesh may have", _bindMatrices.size(), kMaxBones));
    if (Triangles.size() % 3 != 0) return Fail(fmt::format("{} triangle indices, not a multiple of 3", Triangles.size()));
    // The normal computation below indexes Vertices with these values unchecked, so a bad index
    // must stop here.
    for (std::size_t i = 0; i < Triangles.size(); ++i)
        if (Triangles[i] < 0 || std::size_t(Triangles[i]) >= n)
            return Fail(fmt::format("Triangles[{}] is {}, not a vertex of the {}", i, Triangles[i], n));
    if (!Normals.empty() && Normals.size() != n) return Fail(fmt::format("{} normals for {} vertices", Normals.size(), n));
    if (!Colors.empty() && Colors.size() != n) return Fail(fmt::format("{} colours for {} vertices", Colors.size(), n));
    if (!BoneWeights.empty() && BoneWeights.size() != n)
        return Fail(fmt::format("{} bone weights for {} vertices", BoneWeights.size(), n));

    _influences.assign(n, Influence{});
    for (std::size_t v = 0; v < BoneWeights.size(); ++v) {
        const BoneWeight& w = BoneWeights[v];
        // Repeats the codec's check because meshes built in code never pass through it. It must
        // come before the copy below, which writes into arrays of kBonesPerVertex entries.
        if (w.Bones.size() > std::size_t(kBonesPerVertex) || w.Weights.size() != w.Bones.size())
            return Fail(fmt::format("BoneWeights[{}] needs up to {} bones with one weight each", v, kBonesPerVertex));
        float sum = 0;
        for (std::size_t k = 0; k < w.Bones.size(); ++k) {
            if (w.Bones[k] < 0 || std::size_t(w.Bones[k]) >= _bindMatrices.size())
                return Fail(fmt::format("BoneWeights[{}] names bone {}, and there are {} bind poses", v, w.Bones[k],
                                        _bindMatrices.size()));
            if (!(w.Weights[k] >= 0)) return Fail(fmt::format("BoneWeights[{}] has a negative weight", v));
            _influences[v].bone[k] = w.Bones[k];
            _influences[v].weight[k] = w.Weights[k];
            sum += w.Weights[k];
        }
        // Weights 3 and 1 become 0.75 and 0.25. A sum of 0 leaves every weight 0, which marks the
        // vertex as following the renderer.
        for (float& f : _influences[v].weight) f = sum > 0 ? f / sum : 0;
    }

    if (Normals.empty()) {
        // Smooth normals: each vertex takes the area-weighted normals of its triangles.
        _normals.assign(n, Vector3(0));
        for (std::size_t t = 0; t + 2 < Triangles.size(); t += 3) {
            const Vector3 &a = Vertices[std::size_t(Triangles[t])], &b = Vertices[std::size_t(Triangles[t + 1])],
                          &c = Vertices[std::size_t(Triangles[t + 2])];
            // The cross product's length is twice the triangle's area, so adding it without
            // normalizing gives larger triangles more say.
            const Vector3 face = glm::cross(b - a, c - a);
            for (int k = 0; k < 3; ++k) _normals[std::size_t(Triangles[t + std::size_t(k)])] += face;
        }
        // A vertex that no triangle uses, or whose face normals cancel out, has no direction to
        // normalize and gets straight up.
        for (Vector3& v : _normals) v = glm::length(v) > 0 ? glm::normalize(v) : Vector3(0, 1, 0);
    } else {
        _normals = Normals;
        for (Vector3& v : _normals) v = glm::length(v) > 0 ? glm::normalize(v) : Vector3(0, 1, 0);
    }
    _valid = true;
    ++_version;
    return true;
}

}  // namespace Engine
