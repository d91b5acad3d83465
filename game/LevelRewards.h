#pragma once
// LevelRewards: the money a won level pays, shown on the victory menu.
//
// ShowReward (wired to the victory timer, as the victory menu opens) sets the
// progress store's LastLevelReward to the level's reward, BaseReward +
// RewardPerLevel x CurrentLevel, and counts it up on RewardText ("+N") and
// the money total (Money + reward) on MoneyText over CountTime seconds after
// Delay; with the menu animations switched off both show their end values at
// once. Collect (wired to the victory menu's button, before LevelComplete)
// adds the reward to Money, once per scene: LevelComplete then saves the
// money with the raised level counter, so a won level pays exactly once and
// a run quit on the victory menu pays nothing until it is played again.

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextLabel.h"

namespace TheGame {

class LevelRewards : public Engine::Component {
public:
    float BaseReward = 20;
    float RewardPerLevel = 5;
    float Delay = 0.3f;
    float CountTime = 0.8f;
    Engine::Ref<Engine::TextGraphic> RewardText;
    Engine::Ref<Engine::TextGraphic> MoneyText;

    // The reward of the level being played.
    float Reward() const;
    void ShowReward();
    void Collect();
    bool Collected() const { return _collected; }

    template <class B>
    static void Describe(B& t) {
        t.Field("BaseReward", &LevelRewards::BaseReward);
        t.Field("RewardPerLevel", &LevelRewards::RewardPerLevel);
        t.Field("Delay", &LevelRewards::Delay);
        t.Field("CountTime", &LevelRewards::CountTime);
        t.Field("RewardText", &LevelRewards::RewardText);
        t.Field("MoneyText", &LevelRewards::MoneyText);
        t.Method("ShowReward", &LevelRewards::ShowReward);
        t.Method("Collect", &LevelRewards::Collect);
    }

protected:
    void OnUpdate() override;

private:
    void Show(float fraction);

    bool _counting = false;
    bool _collected = false;
    float _elapsed = 0;
    float _reward = 0, _moneyBefore = 0;
    long long _shownReward = -1, _shownMoney = -1;
};

}  // namespace TheGame
