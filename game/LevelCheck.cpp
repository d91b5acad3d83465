/*
 * Runs the planner over each level in the library and gathers one result per level, in library
 * order. Line then turns a result into text, choosing its form by whether a plan was found.
 */
#include "game/LevelCheck.h"

#include <cstdio>
#include <exception>

#include "engine/content/Template.h"
#include "game/GameDataLibrary.h"
#include "game/LevelLayout.h"

namespace TheGame {

std::string LevelCheck::Line() const {
    std::string line = "level " + std::to_string(number);
    if (!name.empty()) line += " " + name;
    line += ": ";
    if (plan) {
        char share[96];
        // A share of 1 in 9 is 0.111, printed as 11.1%.
        std::snprintf(share, sizeof share, " (winning plans: %lld of %lld, %.1f%%)", plans.winning, plans.total,
                      plans.Share() * 100.0);
        return line + LevelPlanner::ToString(*plan) + share;
    }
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
            // Caught per level, so one that cannot be read is reported in its own entry and the
            // rest are still checked. The plan stays empty when reading or FindPlan throws, which
            // Line shows as unwinnable with the reason.
            try {
                const LevelPlanner planner(ReadLevelLayout(*level->Root(), trackCentre, trackWidth));
                check.plan = planner.FindPlan();
                check.plans = planner.CountPlans();
            } catch (const std::exception& e) {
                check.problem = e.what();
            }
        }
        checks.push_back(std::move(check));
    }
    return checks;
}

}  // namespace TheGame
