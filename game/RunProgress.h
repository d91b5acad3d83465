#pragma once
// RunProgress: the progress bar of a run, from the character's start to the
// finish line (full where the column's body first touches the finish
// trigger, the moment the run is decided). Fill's right anchor follows the share of the way done (its
// left anchor stays), so the bar fills from the left as the column runs.
// The level's Character and FinishTrigger are looked up when missing.

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace TheGame {

class Character;
class FinishTrigger;

class RunProgress : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> Fill;

    // 0 at the start, 1 at the finish line.
    float Progress() const { return _progress; }

    template <class B>
    static void Describe(B& t) {
        t.Field("Fill", &RunProgress::Fill);
    }

protected:
    void OnLateUpdate() override;

private:
    Engine::Ref<Character> _character;
    Engine::Ref<FinishTrigger> _finish;
    float _startZ = 0, _endZ = 0;
    float _progress = 0;
};

}  // namespace TheGame
