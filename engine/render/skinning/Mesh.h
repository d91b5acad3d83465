#pragma once
// Mesh (data asset): triangles with bone weights, what a SkinnedMeshRenderer
// deforms. Our own small JSON form:
//
//   {"type": "Mesh", "name": "Column", "fields": {
//     "Vertices": [[-0.5, 0, -0.5], ...],      // mesh space
//     "Normals": [[0, -1, 0], ...],            // optional: smooth ones are computed
//     "Colors": [[1, 0, 0, 1], ...],           // optional: white
//     "Triangles": [0, 1, 2, ...],             // counter-clockwise seen from outside
//     "BoneWeights": [{"Bones": [0, 1], "Weights": [0.75, 0.25]}, ...],  // per vertex, up to 4
//     "BindPoses": [{"Position": [0, 0, 0]}, {"Position": [0, 1, 0], "Rotation": [0, 0, 0]}]}}
//
// A bind pose is where bone i stands (position, rotation in degrees, scale)
// in mesh space when the mesh is at rest; the engine keeps its inverse, the
// bind matrix. A vertex follows its bones by weight; weights are scaled to
// sum to 1, and a vertex without weights stays with the renderer.
//
// Checked on loading: lists of the vertices' length, triangle and bone
// indices in range, at most kMaxBones bones. A mesh that fails is one error
// line naming it and what is wrong, and it draws nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/reflect/Codec.h"

namespace Engine {

struct BoneWeight {
    std::vector<int> Bones;
    std::vector<float> Weights;

    template <class B>
    static void Describe(B& t) {
        t.Field("Bones", &BoneWeight::Bones);
        t.Field("Weights", &BoneWeight::Weights);
    }
};

// At most four bones, as many weights as bones, none negative.
template <>
struct Codec<BoneWeight> {
    static void Read(const Json& j, BoneWeight& out, ReadContext& ctx);
    static Json Write(const BoneWeight& v, WriteContext& ctx);
};

struct BindPose {
    Vector3 Position{0, 0, 0};
    Quaternion Rotation{1, 0, 0, 0};
    Vector3 Scale{1, 1, 1};

    template <class B>
    static void Describe(B& t) {
        t.Field("Position", &BindPose::Position);
        t.Field("Rotation", &BindPose::Rotation);
        t.Field("Scale", &BindPose::Scale);
    }
};

class Mesh : public DataAsset {
public:
    static constexpr int kMaxBones = 48;    // what the window's vertex shader holds
    static constexpr int kBonesPerVertex = 4;

    std::vector<Vector3> Vertices;
    std::vector<Vector3> Normals;
    std::vector<Color> Colors;
    std::vector<int> Triangles;
    std::vector<BoneWeight> BoneWeights;
    std::vector<BindPose> BindPoses;

    // A mesh owned by the running engine's asset database (fill it, then Prepare).
    static Mesh& Create(std::string name = "Mesh");

    void OnLoaded() override { Prepare(); }
    // Checks the lists and derives what drawing needs (normals, weights,
    // bind matrices). False, with one error line, when the mesh is unusable.
    bool Prepare();
    bool Valid() const { return _valid; }

    // Per vertex, ready for skinning: four bone indices and weights summing to 1
    // (all 0: the vertex stays with the renderer).
    struct Influence {
        int bone[kBonesPerVertex] = {0, 0, 0, 0};
        float weight[kBonesPerVertex] = {0, 0, 0, 0};
    };
    const std::vector<Influence>& Influences() const { return _influences; }
    const std::vector<Vector3>& DrawNormals() const { return _normals; }
    // The inverse of each bind pose: mesh space to the bone's space.
    const std::vector<glm::mat4>& BindMatrices() const { return _bindMatrices; }
    // Replaces the bind poses by inverse bind matrices (code, glTF-style data).
    void SetBindMatrices(std::vector<glm::mat4> matrices);
    int BoneCount() const { return int(_bindMatrices.size()); }

    // Bumped by every Prepare.
    std::uint64_t Version() const { return _version; }

    template <class B>
    static void Describe(B& t) {
        t.Field("Vertices", &Mesh::Vertices);
        t.Field("Normals", &Mesh::Normals);
        t.Field("Colors", &Mesh::Colors);
        t.Field("Triangles", &Mesh::Triangles);
        t.Field("BoneWeights", &Mesh::BoneWeights);
        t.Field("BindPoses", &Mesh::BindPoses);
    }

private:
    bool Fail(const std::string& what);

    std::vector<Influence> _influences;
    std::vector<Vector3> _normals;
    std::vector<glm::mat4> _bindMatrices;
    bool _explicitMatrices = false;
    bool _valid = false;
    std::uint64_t _version = 0;
};

}  // namespace Engine
