/*
 * Gathers what the planner needs from a level's object tree into plain numbers, without changing
 * the tree. Boxes are read as world bounds, so they share one space with the track's centre and
 * width.
 */
#include "game/LevelLayout.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/Character.h"
#include "game/LevelTrack.h"
#include "game/Obstacle.h"
#include "game/PreFinishTrigger.h"

namespace TheGame {

LevelPlanner::Layout ReadLevelLayout(const Engine::SceneObject& levelRoot, float trackCentre, float trackWidth) {
    const auto characters = levelRoot.GetComponentsInChildren<Character>(true);
    if (characters.empty()) throw std::runtime_error("level '" + levelRoot.Name() + "' has no Character");
    // Only the first Character found is planned for.
    const Character& character = *characters.front();

    // A level with a road of its own sets the track to it when it is built.
    if (const auto roads = levelRoot.GetComponentsInChildren<LevelTrack>(true); !roads.empty()) {
        trackCentre = roads.front()->Centre();
        trackWidth = roads.front()->Width();
    }
    LevelPlanner::Layout layout;
    layout.trackCentre = trackCentre;
    layout.trackWidth = trackWidth;
    layout.runSpeed = character.MoveSpeed;
    for (const auto& piece : character.Pieces) layout.shouldBeSliced.push_back(piece.ShouldBeSliced);
    const Engine::Vector3 at = character.GetTransform().Position();
    // The character's first frame puts it on the right edge lane.
    layout.startX = trackCentre + trackWidth * 0.5f - 1.0f;
    layout.startZ = at.z;
    // Without a box the start z stays at the object's position and the half sizes keep the
    // layout's defaults.
    if (const auto* body = character.GetSceneObject().GetComponent<Engine::BoxCollider>()) {
        const Engine::Bounds b = body->WorldBounds();
        layout.characterHalfWidth = b.Size().x * 0.5f;
        layout.characterHalfDepth = b.Size().z * 0.5f;
        layout.startZ = b.Center().z;
    }
    for (const Obstacle* obstacle : levelRoot.GetComponentsInChildren<Obstacle>(true)) {
        const auto* box = obstacle->GetSceneObject().GetComponent<Engine::BoxCollider>();
        // An obstacle without a box on its own object is left out of the plan.
        if (!box) continue;
        const Engine::Bounds b = box->WorldBounds();
        layout.obstacles.push_back({b.min.z, b.max.z, b.min.x, b.max.x,
                                    std::vector<int>(obstacle->PieceIndexes.begin(), obstacle->PieceIndexes.end())});
    }
    for (const PreFinishTrigger* pre : levelRoot.GetComponentsInChildren<PreFinishTrigger>(true)) {
        // The nearest front edge wins when there are several: boxes starting at z 40 and 55 give
        // 40. With none, the layout's default stays.
        if (const auto* box = pre->GetSceneObject().GetComponent<Engine::BoxCollider>())
            layout.preFinishZ = std::min(layout.preFinishZ, box->WorldBounds().min.z);
    }
    return layout;
}

}  // namespace TheGame
