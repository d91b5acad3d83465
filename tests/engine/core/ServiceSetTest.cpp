/*
 * Checks which services a ServiceSet calls at each frame stage and in what order. The services log
 * their calls to g_log, and one of them creates another through g_set in the middle of a stage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Service.h"

using namespace Engine;

namespace {

std::vector<std::string> g_log;
// Gives Everywhere a way to the set under test; it is valid only while that test runs.
ServiceSet* g_set = nullptr;

void Note(const char* who, FrameStage stage) { g_log.push_back(std::string(who) + " " + std::to_string(int(stage))); }

class InputAndRender : public Service {
public:
    void OnStage(FrameStage stage) override { Note("early", stage); }
    StageMask Stages() const override { return StageBit(FrameStage::Input) | StageBit(FrameStage::Render); }
};
class PhysicsOnly : public Service {
public:
    void OnStage(FrameStage stage) override { Note("late", stage); }
    StageMask Stages() const override { return StageBit(FrameStage::Physics); }
};
// Says nothing about its stages: called at every one. Makes PhysicsOnly
// during the physics stage.
class Everywhere : public Service {
public:
    void OnStage(FrameStage stage) override {
        Note("every", stage);
        if (stage == FrameStage::Physics) g_set->Get<PhysicsOnly>();
    }
};

TEST(ServiceSet, AServiceIsCalledOnlyAtItsStagesInCreationOrderAlsoWhenMadeDuringOne) {
    ServiceSet set;
    g_set = &set;
    g_log.clear();
    set.Get<InputAndRender>();
    set.Get<Everywhere>();
    for (int s = 0; s < kFrameStages; ++s) set.RunStage(FrameStage(s));
    // Input is 0, Physics 1 and Render 3. PhysicsOnly is created by Everywhere during stage 1 and
    // is still called in that same stage, after its maker.
    EXPECT_EQ(g_log, (std::vector<std::string>{"early 0", "every 0", "every 1", "late 1", "every 2", "early 3", "every 3",
                                               "every 4"}));
    g_log.clear();
    // Asking for PhysicsOnly again finds the existing one, so "late 1" appears once and not twice.
    set.RunStage(FrameStage::Physics);
    EXPECT_EQ(g_log, (std::vector<std::string>{"every 1", "late 1"}));
    g_set = nullptr;
}

}  // namespace
