/*
 * Applies the level's road to the Track once, at creation; moving or scaling this object later
 * changes nothing there.
 */
#include "game/LevelTrack.h"

#include "engine/scene/Transform.h"
#include "game/Track.h"

namespace TheGame {

float LevelTrack::Centre() const { return GetTransform().Position().x; }

float LevelTrack::Width() const { return GetTransform().LocalScale().x; }

void LevelTrack::OnCreate() {
    Track* track = Track::Instance();
    if (!track) return;
    Engine::Transform& t = track->GetTransform();
    // The setters take whole vectors, so the current y and z are read first and written back.
    const Engine::Vector3 p = t.Position(), s = t.LocalScale();
    t.SetPosition({Centre(), p.y, p.z});
    t.SetLocalScale({Width(), s.y, s.z});
}

}  // namespace TheGame
