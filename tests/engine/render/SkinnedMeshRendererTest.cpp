/*
 * Checks skinning from the mesh's content up to drawn pixels. A rig of two bones and a renderer on
 * a separate object is built for each pose test, which then bends or moves the bones. The result
 * is read back either as baked vertices or as pixels of a software-rendered frame, and in one test
 * an Animator does the bending. The last test loads meshes that cannot be skinned and expects
 * either a ContentError or one logged line.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/skinning/Mesh.h"
#include "engine/render/skinning/SkinnedMeshRenderer.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/World.h"

using namespace Engine;

namespace {

void ExpectVectorNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// A flat strip from y 0 to 2, 1 wide: its bottom pair of vertices on bone 0
// (resting at y 0), its top pair on bone 1 (resting at y 1), the middle pair
// half and half.
constexpr const char* kStrip = R"({"type": "Mesh", "name": "Strip", "fields": {
    "Vertices": [[-0.5, 0, 0], [0.5, 0, 0], [-0.5, 1, 0], [0.5, 1, 0], [-0.5, 2, 0], [0.5, 2, 0]],
    "Triangles": [0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5],
    "BoneWeights": [{"Bones": [0], "Weights": [1]}, {"Bones": [0], "Weights": [2]},
                    {"Bones": [0, 1], "Weights": [0.5, 0.5]}, {"Bones": [0, 1], "Weights": [1, 1]},
                    {"Bones": [1], "Weights": [1]}, {"Bones": [1], "Weights": [1]}],
    "BindPoses": [{"Position": [0, 0, 0]}, {"Position": [0, 1, 0]}]}})";

// Members are initialized in the order they are declared, so world has to stay first: the
// references below it are bound to things made through it. The constructor body then only places
// and connects them.
struct Rig {
    Testing::World world;
    Mesh& mesh = static_cast<Mesh&>(world.LoadAssetJson(kStrip));
    SceneObject& root = world.CreateObject("Root");
    SceneObject& lower = world.CreateObject("Lower", &root.GetTransform());
    SceneObject& upper = world.CreateObject("Upper", &lower.GetTransform());
    SceneObject& body = world.CreateObject("Body");
    SkinnedMeshRenderer& skin = body.AddComponent<SkinnedMeshRenderer>();
    Rig() {
        // This puts the joints at (3, 0, 0) and (3, 1, 0), the same distance apart as the bind
        // poses, and the body at (3, 0, 0) as well. At rest a vertex therefore lands in the same
        // place whether it follows its bones or the body.
        root.GetTransform().SetPosition({3, 0, 0});
        upper.GetTransform().SetLocalPosition({0, 1, 0});
        body.GetTransform().SetPosition({3, 0, 0});
        skin.SharedMesh = &mesh;
        skin.SetBones({Ref<SceneObject>(&lower), Ref<SceneObject>(&upper)});
        skin.SetRootBone(&root);
    }
    // Positions come back in world space: vertex 5 is (0.5, 2, 0) in the mesh and (3.5, 2, 0)
    // here. BakeMesh fills the normals too, and they are dropped.
    std::vector<Vector3> Bake() {
        std::vector<Vector3> p, n;
        skin.BakeMesh(p, n);
        return p;
    }
};

}  // namespace

TEST(SkinnedMeshRenderer, VerticesFollowTheirBonesByWeight) {
    Rig rig;
    ASSERT_TRUE(rig.mesh.Valid());
    // At rest the mesh sits where the renderer is.
    auto p = rig.Bake();
    // An assertion, since the checks that follow index into p and would read past its end if it
    // were short.
    ASSERT_EQ(p.size(), 6u);
    ExpectVectorNear(p[5], {3.5f, 2, 0});
    // Bend the upper bone a quarter turn about z: its vertices swing round its joint at y 1.
    rig.upper.GetTransform().SetLocalRotation(EulerDegrees({0, 0, 90}));
    // Vertex 3 has the weights [1, 1], yet its check below expects the plain midpoint (3.25, 1.25,
    // 0). Weights count by their share of the sum, not as written.
    p = rig.Bake();
    ExpectVectorNear(p[0], {2.5f, 0, 0});
    ExpectVectorNear(p[4], {2, 0.5f, 0});  // (-0.5, 1) from the joint turns to (-1, -0.5)
    // Vertex 5 lies at (0.5, 1) from the joint, turns to (-1, 0.5), and with the joint at (3, 1)
    // ends at (2, 1.5).
    ExpectVectorNear(p[5], {2, 1.5f, 0});
    // Half and half: the middle of the two bones' pictures of the vertex.
    ExpectVectorNear(p[3], (Vector3(3.5f, 1, 0) + Vector3(3, 1.5f, 0)) * 0.5f);
    // Moving the whole skeleton moves everything; the renderer's own transform does not count.
    rig.root.GetTransform().SetPosition({3, 5, 0});
    rig.body.GetTransform().SetPosition({100, 0, 0});
    ExpectVectorNear(rig.Bake()[0], {2.5f, 5, 0});
}

TEST(SkinnedMeshRenderer, AMissingBoneCountsAsTheRenderersTransform) {
    Rig rig;
    rig.upper.GetTransform().SetLocalRotation(EulerDegrees({0, 0, 90}));
    // The second slot is kept but empty, so bone index 1 still exists for the weights and only its
    // target is missing.
    rig.skin.SetBones({Ref<SceneObject>(&rig.lower), Ref<SceneObject>()});
    rig.body.GetTransform().SetPosition({0, 10, 0});
    auto p = rig.Bake();
    // The body's (0, 10, 0) plus the vertex's own (0.5, 2, 0); the turn of the upper bone no
    // longer reaches it.
    ExpectVectorNear(p[5], {0.5f, 12, 0});  // with the renderer, as at rest
    ExpectVectorNear(p[0], {2.5f, 0, 0});   // still with the lower bone
    rig.skin.SetBones({});
    // With an empty list the same fallback holds for bone 0: (-0.5, 0, 0) moved up by 10.
    ExpectVectorNear(rig.Bake()[0], {-0.5f, 10, 0});
}

TEST(SkinnedMeshRenderer, HeadlessFramesShowTheSkinnedMeshWhereItsBonesPutIt) {
    Rig rig;
    rig.skin.Unlit = true;
    rig.skin.Color = {1, 0, 0, 1};
    auto& cam = rig.world.CreateObject("Camera");
    cam.GetTransform().SetPosition({3, 1, -10});
    auto& camera = cam.AddComponent<Camera>();
    camera.Orthographic = true;
    camera.OrthographicSize = 2;  // y -1..3, x 1..5 on 40 x 40: 10 pixels a unit
    camera.ClearFlags = CameraClearFlags::SolidColor;
    camera.BackgroundColor = Color::Black();
    // Subtracts the lower left corner of the view, (1, -1), and scales by 10 pixels a unit, so x 3
    // falls in column 20. Row 0 is at the bottom.
    auto at = [&](Texture2D& f, float x, float y) { return f.Pixel(int((x - 1) * 10), int((y + 1) * 10)); };
    constexpr Color32 kRed{255, 0, 0, 255}, kBlack{0, 0, 0, 255};
    Texture2D& rest = SoftwareRenderer::RenderFrame(40, 40);
    EXPECT_EQ(at(rest, 3, 1.8f), kRed);
    // The resting strip spans x 2.5 to 3.5, so 2.2 is just left of it.
    EXPECT_EQ(at(rest, 2.2f, 1.8f), kBlack);
    // The upper bone bends left: the top of the strip leaves x 3 and lies at y 1..1.5 to the left.
    rig.upper.GetTransform().SetLocalRotation(EulerDegrees({0, 0, 90}));
    Texture2D& bent = SoftwareRenderer::RenderFrame(40, 40);
    EXPECT_EQ(at(bent, 3, 1.8f), kBlack);
    // The top pair now stands at (2, 0.5) and (2, 1.5), so y 1.2 is inside the bent half, while y
    // 1.8 above is higher than every vertex.
    EXPECT_EQ(at(bent, 2.2f, 1.2f), kRed);
}

TEST(SkinnedMeshRenderer, TheAnimatorBendsBonesThroughLocalEulerAngles) {
    Rig rig;
    // The track's path starts below the object that carries the Animator, which is Root, so Root
    // itself is not part of it.
    rig.world.LoadAssetJson(R"({"type": "AnimationClip", "name": "Bend", "fields": {"length": 1, "tracks": [
        {"path": "Lower/Upper", "property": "LocalEulerAngles", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 180]}]}]}})");
    rig.world.LoadAssetJson(R"({"type": "AnimatorController", "name": "BendController", "fields": {
        "layers": [{"name": "Base Layer", "defaultState": "Bend", "states": [{"name": "Bend", "clip": {"asset": "Bend"}}]}]}})");
    auto& animator = rig.root.AddComponent<Animator>();
    animator.controller = rig.world.GetRuntime().Assets().Find<AnimatorController>("BendController");
    rig.world.StepSeconds(0.5);
    // Half way: a quarter turn.
    const Quaternion q = rig.upper.GetTransform().LocalRotation();
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; 1 means the two rotations agree.
    EXPECT_NEAR(std::abs(glm::dot(q, EulerDegrees({0, 0, 90}))), 1.0f, 0.02f);
    // The same place vertex 5 reached when the bone was turned by hand.
    EXPECT_NEAR(rig.Bake()[5].x, 2.0f, 0.1f);
}

TEST(Mesh, ContentThatCannotBeSkinnedIsRefusedWithOneClearLine) {
    // Each row holds the inside of the mesh's "fields" object, a piece of the expected message,
    // and which of two refusals applies. Faults within one BoneWeights entry throw while loading;
    // faults between arrays, such as an index past the end, let the asset load but leave it
    // invalid with a logged error.
    struct Case {
        const char* fields;
        const char* says;
        bool throws;
    } cases[] = {
        {R"("Vertices": [[0,0,0]], "BoneWeights": [{"Bones": [0,0,0,0,0], "Weights": [1,1,1,1,1]}], "BindPoses": [{}])",
         "at most 4 bones per vertex", true},
        {R"("Vertices": [[0,0,0]], "BoneWeights": [{"Bones": [0, 0], "Weights": [1]}], "BindPoses": [{}])", "2 weights, one per bone",
         true},
        {R"("Vertices": [[0,0,0]], "BoneWeights": [{"Bones": [0], "Weights": [-1]}], "BindPoses": [{}])", "a weight of 0 or more",
         true},
        {R"("Vertices": [[0,0,0], [1,0,0], [0,1,0]], "Triangles": [0, 1, 3])", "Triangles[2] is 3, not a vertex of the 3", false},
        {R"("Vertices": [[0,0,0]], "BoneWeights": [{"Bones": [1], "Weights": [1]}], "BindPoses": [{}])",
         "BoneWeights[0] names bone 1, and there are 1 bind poses", false},
        {R"("Vertices": [[0,0,0], [1,0,0]], "Normals": [[0,1,0]])", "1 normals for 2 vertices", false},
    };
    for (const Case& c : cases) {
        // A new world for each row, so the count of one error below belongs to that row alone.
        Testing::World world;
        const std::string json = std::string(R"({"type": "Mesh", "name": "Bad", "fields": {)") + c.fields + "}}";
        if (c.throws) {
            try {
                world.LoadAssetJson(json);
                // Reached only if loading returned without throwing.
                ADD_FAILURE() << "accepted: " << c.fields;
            } catch (const ContentError& e) {
                EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
                // The message must also say where the fault is, as a path into the JSON; each
                // throwing row has it in the first BoneWeights entry.
                EXPECT_NE(std::string(e.what()).find("/fields/BoneWeights/0"), std::string::npos) << e.what();
            }
        } else {
            auto& mesh = static_cast<Mesh&>(world.LoadAssetJson(json));
            EXPECT_FALSE(mesh.Valid());
            // Stops here if the log is empty, because the next line reads its first entry.
            ASSERT_EQ(world.Errors().size(), 1u) << c.fields;
            EXPECT_NE(world.Errors()[0].find("mesh 'Bad': " + std::string(c.says)), std::string::npos) << world.Errors()[0];
        }
    }
}
