#pragma once
// CheckLevels: plans every level of a level library (LevelPlanner) and says
// for each whether a route slices exactly its wanted pieces.

#include <optional>
#include <string>
#include <vector>

#include "game/LevelPlanner.h"

namespace TheGame {

class GameDataLibrary;

struct LevelCheck {
    int number = 0;    // 1 for the first level of the library
    std::string name;  // the level template's name; empty without one
    std::optional<std::vector<LevelPlanner::Lane>> plan;  // none: unwinnable
    std::string problem;  // why the level could not be read, if it could not
    LevelPlanner::PlanCount plans;  // the lane plans that win, of all

    // "level 1 Level01_FirstCut: R C (winning plans: 1 of 9, 11.1%)" or
    // "level 2 Level02: unwinnable".
    std::string Line() const;
};

// Lanes come from the scene's track (its centre x and width).
std::vector<LevelCheck> CheckLevels(const GameDataLibrary& library, float trackCentre, float trackWidth);

}  // namespace TheGame
