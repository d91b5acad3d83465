/*
 * Checks how a skinned mesh is rebound by name to the bones of another skeleton. The fixture
 * builds two equal rigs and a mesh bound to the first, and the tests then point a BoneSetter at a
 * root and read back the renderer's bones and root bone. Names are either read off the renderer's
 * present bones by GetBoneNames or given through SetBoneNames; SetBones looks them up under the
 * skeleton root and hands the result to the renderer. The last test gets the same binding from
 * JSON content alone.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/skinning/Mesh.h"
#include "engine/render/skinning/SkinnedMeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/World.h"
#include "framework/Register.h"
#include "framework/threed/BoneSetter.h"

using namespace Engine;
using Varrow::ThreeD::BoneSetter;

namespace {

// Two rigs of the same shape, "Hip/Spine/Head", the second a copy at x 10;
// a mesh on its own object skinned to the first.
struct BoneFixture {
    // Must stay the first member: members are initialised in declaration order, and the rigs, the
    // body and the renderer are all created through it.
    Testing::World world{{.registerTypes = [](Registry& r) { Varrow::Register(r); }}};
    SceneObject& rigA = Rig("RigA", 0);
    SceneObject& rigB = Rig("RigB", 10);
    SceneObject& body = world.CreateObject("Body");
    SkinnedMeshRenderer& skin = body.AddComponent<SkinnedMeshRenderer>();

    BoneFixture() {
        Mesh& mesh = Mesh::Create("Three");
        mesh.Vertices = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}};
        // Vertex i has its full weight on bone i and lies at that bone's bind position, so a baked
        // vertex shows directly where its bone is.
        mesh.BoneWeights = {{{0}, {1}}, {{1}, {1}}, {{2}, {1}}};
        mesh.BindPoses = {{{0, 0, 0}}, {{0, 1, 0}}, {{0, 2, 0}}};
        mesh.Prepare();
        skin.SharedMesh = &mesh;
        skin.SetBones({Bone(rigA, "Hip"), Bone(rigA, "Hip/Spine"), Bone(rigA, "Hip/Spine/Head")});
        skin.SetRootBone(&rigA);
    }
    SceneObject& Rig(const char* name, float x) {
        SceneObject& root = world.CreateObject(name);
        root.GetTransform().SetPosition({x, 0, 0});
        SceneObject& hip = world.CreateObject("Hip", &root.GetTransform());
        SceneObject& spine = world.CreateObject("Spine", &hip.GetTransform());
        // Local offsets, so spine and head stand 1 and 2 above the root whatever x the root has.
        spine.GetTransform().SetLocalPosition({0, 1, 0});
        world.CreateObject("Head", &spine.GetTransform()).GetTransform().SetLocalPosition({0, 1, 0});
        return root;
    }
    // The path starts below the root and must exist, because the result of Find is dereferenced
    // directly.
    static Ref<SceneObject> Bone(SceneObject& root, const char* path) {
        return Ref<SceneObject>(&root.GetTransform().Find(path)->GetSceneObject());
    }
    // A BoneSetter added to Body with these settings, created (so SetBones ran).
    BoneSetter& Setter(SceneObject* root, std::vector<std::string> names) {
        // Keeps the component from being created until its root and names are set; SetActive(true)
        // below then runs SetBones with them.
        body.SetActive(false);
        auto& b = body.AddComponent<BoneSetter>();
        b.SetSkeletonRoot(root);
        b.SetBoneNames(std::move(names));
        body.SetActive(true);
        return b;
    }
};

}  // namespace

TEST(BoneSetter, NamesRecordedFromOneRigBindTheMeshToACopyOfIt) {
    BoneFixture f;
    BoneSetter& b = f.Setter(&f.rigB, {});
    // With an empty name list the creation step changed nothing, so the renderer still holds rig
    // A's bones and the names are read from there.
    b.GetBoneNames();
    EXPECT_EQ(b.BoneNames(), (std::vector<std::string>{"Hip", "Spine", "Head"}));
    b.SetBones();
    ASSERT_EQ(f.skin.Bones().size(), 3u);
    EXPECT_EQ(f.skin.Bones()[0].Get(), f.Bone(f.rigB, "Hip").Get());
    EXPECT_EQ(f.skin.Bones()[1].Get(), f.Bone(f.rigB, "Hip/Spine").Get());
    EXPECT_EQ(f.skin.Bones()[2].Get(), f.Bone(f.rigB, "Hip/Spine/Head").Get());
    EXPECT_EQ(f.skin.RootBone(), &f.rigB);
    EXPECT_EQ(b.Bones().size(), 3u);
    // The mesh follows the copy.
    f.Bone(f.rigB, "Hip/Spine").Get()->GetTransform().SetLocalPosition({0, 1, 3});
    std::vector<Vector3> p, n;
    f.skin.BakeMesh(p, n);
    // Vertex 0 sits on the unmoved hip. Vertex 2 sits on the head, which the spine carries along:
    // (10, 0, 0) + (0, 1, 3) + (0, 1, 0) = (10, 2, 3).
    EXPECT_EQ(p[0], Vector3(10, 0, 0));
    EXPECT_EQ(p[2], Vector3(10, 2, 3));
    EXPECT_TRUE(f.world.Errors().empty());
    // A missing bone records an empty name in its place.
    f.skin.SetBones({BoneFixture::Bone(f.rigA, "Hip"), Ref<SceneObject>(), BoneFixture::Bone(f.rigA, "Hip/Spine/Head")});
    b.GetBoneNames();
    EXPECT_EQ(b.BoneNames(), (std::vector<std::string>{"Hip", "", "Head"}));
}

TEST(BoneSetter, SetBonesRunsWhenCreatedAndSearchesOnlyUnderTheRootItselfFirst) {
    BoneFixture f;
    // "RigB" is the root itself; "Head" exists under both rigs, only B's counts;
    // "Spine" is outside the chosen root's tree when the root is B's head.
    BoneSetter& b = f.Setter(&f.rigB, {"RigB", "Head"});
    // The bone list takes its length from the names, two here, and not from the three bones bound
    // before.
    ASSERT_EQ(f.skin.Bones().size(), 2u);
    EXPECT_EQ(f.skin.Bones()[0].Get(), &f.rigB);
    EXPECT_EQ(f.skin.Bones()[1].Get(), f.Bone(f.rigB, "Hip/Spine/Head").Get());
    SceneObject* head = f.Bone(f.rigB, "Hip/Spine/Head").Get();
    b.SetSkeletonRoot(head);
    b.SetBoneNames({"Spine", "Head"});
    b.SetBones();
    // A failed lookup keeps its slot as a null entry. Dropping it would move the head to index 0,
    // and bone weights refer to bones by index.
    EXPECT_FALSE(f.skin.Bones()[0]);
    EXPECT_EQ(f.skin.Bones()[1].Get(), head);
    EXPECT_EQ(f.skin.RootBone(), head);
}

TEST(BoneSetter, MissingNamesLeaveGapsAndAMissingRootIsTheErrorLine) {
    BoneFixture f;
    f.Setter(&f.rigB, {"Hip", "Tail", "head"});  // names match exactly or not at all
    ASSERT_EQ(f.skin.Bones().size(), 3u);
    EXPECT_TRUE(f.skin.Bones()[0]);
    EXPECT_FALSE(f.skin.Bones()[1]);
    EXPECT_FALSE(f.skin.Bones()[2]);
    // A name that is not found is no error; only the gap tells.
    EXPECT_TRUE(f.world.Errors().empty());

    // A fresh world, so that the error list starts empty and the renderer is still bound to rig A.
    BoneFixture g;
    const auto before = g.skin.Bones();
    BoneSetter& b = g.Setter(nullptr, {"Hip"});
    ASSERT_EQ(g.world.Errors(), std::vector<std::string>{"Root object is not set!"});
    EXPECT_EQ(g.skin.Bones(), before);
    EXPECT_EQ(g.skin.RootBone(), &g.rigA);
    // A root that was destroyed counts as not set.
    b.SetSkeletonRoot(&g.rigB);
    DestroyImmediate(&g.rigB);
    b.SetBones();
    // One error from creation and one from this call.
    EXPECT_EQ(g.world.Errors().size(), 2u);
    EXPECT_EQ(g.skin.Bones(), before);
}

TEST(BoneSetter, WithNothingRecordedOrNoMeshNothingChanges) {
    BoneFixture f;
    const auto before = f.skin.Bones();
    BoneSetter& b = f.Setter(&f.rigB, {});
    // An empty name list leaves the old binding whole, root bone included, whereas names that are
    // not found replace it with gaps.
    EXPECT_EQ(f.skin.Bones(), before);
    EXPECT_EQ(f.skin.RootBone(), &f.rigA);
    EXPECT_TRUE(b.Bones().empty());
    EXPECT_TRUE(f.world.Errors().empty());
    // On an object without a skinned mesh: names are not touched, bones are still looked up.
    auto& lone = f.world.CreateObject("Lone");
    auto& other = lone.AddComponent<BoneSetter>();
    other.SetBoneNames({"Hip"});
    other.GetBoneNames();
    EXPECT_EQ(other.BoneNames(), std::vector<std::string>{"Hip"});
    other.SetSkeletonRoot(&f.rigB);
    other.SetBones();
    // The setter keeps its own lookup result, so it can be read even with no renderer to receive
    // it.
    ASSERT_EQ(other.Bones().size(), 1u);
    EXPECT_TRUE(other.Bones()[0]);
}

TEST(BoneSetter, ContentBindsEachInstanceAfresh) {
    BoneFixture f;
    Scene& scene = f.world.LoadSceneJson(R"({"name": "S", "objects": [
        {"name": "Skeleton", "children": [{"name": "Hip", "children": [{"name": "Spine"}]}]},
        {"name": "Figure", "components": [
          {"type": "SkinnedMeshRenderer", "fields": {"SharedMesh": {"asset": "Three"}}},
          {"type": "BoneSetter", "fields": {"skeletonRoot": {"object": "Skeleton"}, "boneNames": ["Hip", "Spine", "Head"]}}]}]})");
    auto* skin = scene.Find("Figure")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_EQ(skin->Bones().size(), 3u);
    EXPECT_EQ(skin->Bones()[0].Get(), scene.Find("Skeleton/Hip"));
    EXPECT_EQ(skin->Bones()[1].Get(), scene.Find("Skeleton/Hip/Spine"));
    // The scene's skeleton has no Head. The fixture's rigs do, so a search beyond the chosen root
    // would have filled this slot.
    EXPECT_FALSE(skin->Bones()[2]);
    EXPECT_EQ(skin->RootBone(), scene.Find("Skeleton"));
}
