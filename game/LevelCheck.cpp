#include "game/LevelCheck.h"

#include <exception>

#include "engine/content/Template.h"
#include "game/GameDataLibrary.h"
#include "game/LevelLayout.h"

namespace TheGame {

std::string LevelCheck::Line() const {
    std::string line = "level " + std::to_string(number);
    if (!name.empty()) line += " " + name;
    line += ": ";
    if (plan) return line + LevelPlanner::ToString(*plan);
    line += "unwinnable";
    if (!problem.empty()) line += " (" + problem + ")";
    return line;
}

std::vector<LevelCheck> CheckLevels(const GameDataLibrary& library, float trackCentre, float trackWidth) {
    std::vector<LevelCheck> checks;
    for (std::size_t i = 0; i < library.Levels.size(); ++i) {
        LevelCheck check;
        check.number = int(i) + 1;
        const Engine::Template* level = library.Levels[i].LevelTemplate.Get();
        if (!level || !level->Root()) {
            check.problem = "no level template";
        } else {
            check.name = level->Name();
            try {
                check.plan = LevelPlanner(ReadLevelLayout(*level->Root(), trackCentre, trackWidth)).FindPlan();
            } catch (const std::exception& e) {
                check.problem = e.what();
            }
        }
        checks.push_back(std::move(check));
    }
    return checks;
}

}  // namespace TheGame
