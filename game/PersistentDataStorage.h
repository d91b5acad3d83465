#pragma once
// PersistentDataStorage: the data asset with the player's progress, saved to
// and loaded from "perstData.txt" in the persistent data directory. Exactly
// one is loaded at run time (Instance()).
//
// The file is written like the settings file: UTF-8 with the byte-order
// mark, the saved fields in declaration order, compact or indented, replaced
// atomically. Loading overwrites only the fields present, straight into the
// fields (no notifications); a refused file raises and changes nothing.
// Unlike the settings store there is no loaded flag and the getters never
// load. Setters do nothing for an equal value, else store, then notify.

#include <cstdint>
#include <string>

#include "engine/content/DataAsset.h"
#include "engine/events/Notification.h"
#include "engine/reflect/TypeInfo.h"
#include "framework/ISaveLoadFile.h"

namespace TheGame {

class PersistentDataStorage : public Engine::DataAsset, public Varrow::ISaveLoadFile {
public:
    static constexpr const char* FileName = "perstData.txt";

    // The single progress asset; raises Exceptions::PersistentDataStorageMustBeUnique
    // unless exactly one is loaded.
    static PersistentDataStorage& Instance();

    // Carries only the new value.
    Engine::Notification<std::int32_t> OnCurrentLevelChange;
    Engine::Notification<float, float> OnMoneyChange;
    Engine::Notification<float, float> OnLastLevelRewardChange;

    // Levels completed; the level to play is derived from it.
    std::int32_t CurrentLevel() const { return _currentLevel; }
    void SetCurrentLevel(std::int32_t value);
    float Money() const { return _money; }
    void SetMoney(float value);
    // The reward of the level just played.
    float LastLevelReward() const { return _lastLevelReward; }
    void SetLastLevelReward(float value);

    std::string FileFullPath() const override;
    void SaveToFile(bool compressed) override;
    bool LoadFromFile() override;

    template <class B>
    static void Describe(B& t) {
        using S = PersistentDataStorage;
        t.Field("_currentLevel", &S::_currentLevel, Engine::Saved);
        t.Field("_money", &S::_money, Engine::Saved);
        t.Field("_lastLevelReward", &S::_lastLevelReward, Engine::Saved);
        t.Setter("CurrentLevel", &S::SetCurrentLevel);
        t.Setter("Money", &S::SetMoney);
        t.Setter("LastLevelReward", &S::SetLastLevelReward);
        t.Method("SaveToFile", &S::SaveToFile);
        t.Method("LoadFromFile", &S::LoadFromFile);
    }

private:
    static inline Engine::Ref<PersistentDataStorage> _instance;
    std::int32_t _currentLevel = 0;
    float _money = 0.0f;
    float _lastLevelReward = 0.0f;
};

}  // namespace TheGame
