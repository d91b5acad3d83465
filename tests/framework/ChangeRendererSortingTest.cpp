/*
 * Checks a component that copies a target renderer's sorting layer, and its sorting order plus an
 * offset, to the renderer on its own object. Each test builds a fresh fixture with the target at
 * layer 7, order 10 and an offset of -1, so a plain copy gives layer 7, order 9. The copy is
 * driven either by stepping the world or by calling UpdateSorting directly. Tests of the copying
 * rules set AutoUpdate to None, so that only the direct calls count.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/World.h"
#include "framework/ChangeRendererSorting.h"
#include "framework/Register.h"

using namespace Engine;
using Varrow::AutoUpdateOption;
using Varrow::ChangeRendererSorting;

namespace {

struct SortingFixture {
    // Members initialise in declaration order, so world has to stay first: the references below
    // bind to objects that it creates. The renderer own is likewise in place before sorting is
    // added to the same object.
    Testing::World world{{.registerTypes = [](Registry& r) { Varrow::Register(r); }}};
    SpriteRenderer& target = world.CreateObject("Target").AddComponent<SpriteRenderer>();
    SceneObject& follower = world.CreateObject("Follower");
    SpriteRenderer& own = follower.AddComponent<SpriteRenderer>();
    ChangeRendererSorting& sorting = follower.AddComponent<ChangeRendererSorting>();

    SortingFixture() {
        target.SetSortingLayerID(7);
        target.SetSortingOrder(10);
        sorting.TargetRenderer = &target;
        sorting.Offset = -1;
    }
};

}  // namespace

TEST(ChangeRendererSorting, CachesTheRendererOnItsObject) {
    SortingFixture f;
    EXPECT_EQ(f.sorting.CachedRenderer.Get(), &f.own);
}

TEST(ChangeRendererSorting, FollowsTheTargetAFrameLateWhenUpdatingInTheGame) {
    for (AutoUpdateOption option : {AutoUpdateOption::Both, AutoUpdateOption::InBuild}) {
        SortingFixture f;
        f.sorting.AutoUpdate = option;
        f.world.Step();  // before the first frame
        EXPECT_EQ(f.own.SortingLayerID(), 7);
        EXPECT_EQ(f.own.SortingOrder(), 9);
        // The order is the target's plus the offset: 20 - 1 = 19 here. Changing the offset alone
        // also triggers a copy, giving 20 + 2 = 22 after the next step.
        f.target.SetSortingOrder(20);
        f.world.Step();
        EXPECT_EQ(f.own.SortingOrder(), 19);
        f.sorting.Offset = 2;
        f.world.Step();
        EXPECT_EQ(f.own.SortingOrder(), 22);
    }
}

TEST(ChangeRendererSorting, InEditorAndNoneWaitForAnExplicitUpdate) {
    for (AutoUpdateOption option : {AutoUpdateOption::None, AutoUpdateOption::InEditor}) {
        SortingFixture f;
        f.sorting.AutoUpdate = option;
        f.world.Step(3);
        EXPECT_EQ(f.own.SortingLayerID(), 0);
        EXPECT_EQ(f.own.SortingOrder(), 0);
        f.sorting.UpdateSorting();
        EXPECT_EQ(f.own.SortingLayerID(), 7);
        EXPECT_EQ(f.own.SortingOrder(), 9);
    }
}

TEST(ChangeRendererSorting, CopiesOnlyWhenSomethingChanged) {
    SortingFixture f;
    f.sorting.AutoUpdate = AutoUpdateOption::None;
    f.sorting.UpdateSorting();
    // A change made to the renderer itself stays while the target keeps still.
    f.own.SetSortingOrder(50);
    f.sorting.UpdateSorting();
    EXPECT_EQ(f.own.SortingOrder(), 50);
    // A new layer alone is enough to copy both values, so the order goes from 50 back to 10 - 1 =
    // 9.
    f.target.SetSortingLayerID(3);
    f.sorting.UpdateSorting();
    EXPECT_EQ(f.own.SortingLayerID(), 3);
    EXPECT_EQ(f.own.SortingOrder(), 9);
}

TEST(ChangeRendererSorting, WithoutATargetOnlyTheOffsetIsRemembered) {
    SortingFixture f;
    f.sorting.AutoUpdate = AutoUpdateOption::None;
    f.sorting.TargetRenderer = nullptr;
    f.own.SetSortingOrder(4);
    f.sorting.Offset = 3;
    f.sorting.UpdateSorting();
    EXPECT_EQ(f.own.SortingOrder(), 4);
    // A target set later is followed with the remembered offset.
    f.sorting.TargetRenderer = &f.target;
    f.target.SetSortingOrder(1);
    f.sorting.UpdateSorting();
    // The order proves nothing by itself, since 1 + 3 equals the 4 set earlier. The layer going to
    // 7 shows that the copy took place.
    EXPECT_EQ(f.own.SortingOrder(), 4);
    EXPECT_EQ(f.own.SortingLayerID(), 7);
}

TEST(ChangeRendererSorting, FirstUpdateCopiesEvenATargetAtLayerZeroOrderZero) {
    SortingFixture f;
    f.sorting.AutoUpdate = AutoUpdateOption::None;
    f.target.SetSortingLayerID(0);
    f.target.SetSortingOrder(0);
    // Target and offset are all zero, so an update that compared them with zero-initialised
    // remembered values would see no change and leave layer 5, order 8.
    f.sorting.Offset = 0;
    f.own.SetSortingLayerID(5);
    f.own.SetSortingOrder(8);
    f.sorting.UpdateSorting();
    EXPECT_EQ(f.own.SortingLayerID(), 0);
    EXPECT_EQ(f.own.SortingOrder(), 0);
}
