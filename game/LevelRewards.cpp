/*
 * Pays in two steps: ShowReward fixes the amounts and stores the reward, Collect adds the stored
 * reward to the money. OnUpdate only drives the labels, from the values ShowReward captured, so
 * collecting during the count does not disturb the total shown.
 */
#include "game/LevelRewards.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "framework/ApplicationSettingsBase.h"
#include "game/PersistentDataStorage.h"

namespace TheGame {

float LevelRewards::Reward() const {
    return std::round(BaseReward + RewardPerLevel * float(PersistentDataStorage::Instance().CurrentLevel()));
}

void LevelRewards::ShowReward() {
    PersistentDataStorage& progress = PersistentDataStorage::Instance();
    _reward = Reward();
    _moneyBefore = progress.Money();
    progress.SetLastLevelReward(_reward);
    _elapsed = 0;
    // -1 differs from any count of zero or more, so the first Show writes both labels.
    _shownReward = _shownMoney = -1;
    const bool animate = Varrow::ApplicationSettingsBase::Instance().AnimMenus() && CountTime > 0;
    _counting = animate;
    Show(animate ? 0.0f : 1.0f);
}

void LevelRewards::Collect() {
    if (_collected) return;
    PersistentDataStorage& progress = PersistentDataStorage::Instance();
    // Returns without setting _collected, so a call made before there is a reward does not use up
    // the payment.
    if (progress.LastLevelReward() <= 0) return;
    _collected = true;
    progress.SetMoney(progress.Money() + progress.LastLevelReward());
}

void LevelRewards::OnUpdate() {
    if (!_counting) return;
    // Unscaled time keeps the count running whatever the time scale is.
    _elapsed += Engine::Time::UnscaledDeltaTime();
    // Stays 0 until Delay has passed. By default 0.7 s gives t = 0.5, eased to 0.75, so a reward
    // of 40 shows "+30". ShowReward starts counting only with CountTime above 0, which keeps the
    // division valid.
    const float t = std::clamp((_elapsed - Delay) / CountTime, 0.0f, 1.0f);
    Show(t);
    if (t >= 1) _counting = false;
}

void LevelRewards::Show(float fraction) {
    // Ease out: fast at first, settling on the total.
    const float eased = 1 - (1 - fraction) * (1 - fraction);
    const auto reward = static_cast<long long>(std::lround(_reward * eased));
    const auto money = static_cast<long long>(std::lround(_moneyBefore + _reward * eased));
    if (RewardText && reward != _shownReward) RewardText->SetText("+" + std::to_string(reward));
    if (MoneyText && money != _shownMoney) MoneyText->SetText(std::to_string(money));
    _shownReward = reward;
    _shownMoney = money;
}

}  // namespace TheGame
