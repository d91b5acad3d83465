/*
 * Restarts the label's count on every enable, fitting the whole count into one fixed duration
 * however high the level number is.
 */
#include "game/LevelNumberCountUp.h"

#include <algorithm>

#include "game/PersistentDataStorage.h"

namespace TheGame {

void LevelNumberCountUp::OnEnable() {
    auto* counter = GetComponent<Varrow::UI::AnimatedIntCountDrawer>();
    if (!counter) return;
    const int number = PersistentDataStorage::Instance().CurrentLevel() + 1;
    // For number 6 and Duration 0.3 a step takes 0.05 s; max keeps the divisor at least 1.
    counter->Play(number, Delay, Duration / float(std::max(1, number)));
}

}  // namespace TheGame
