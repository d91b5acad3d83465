#include "game/PersistentDataStorage.h"

#include <filesystem>

#include "engine/platform/Application.h"
#include "framework/DataAssetSingleton.h"
#include "framework/FiniteValue.h"
#include "framework/SaveFile.h"
#include "game/Exceptions.h"

namespace TheGame {

namespace {
void Change(float& field, float value, const Engine::Notification<float, float>& notification) {
    if (field == value) return;
    const float old = field;
    field = value;
    notification(old, value);
}
}  // namespace

PersistentDataStorage& PersistentDataStorage::Instance() {
    return Varrow::FindDataAssetSingleton(_instance, Exceptions::PersistentDataStorageMustBeUnique);
}

void PersistentDataStorage::SetCurrentLevel(std::int32_t value) {
    if (_currentLevel == value) return;
    _currentLevel = value;
    OnCurrentLevelChange(value);
}

void PersistentDataStorage::SetMoney(float value) {
    if (!Varrow::AcceptFinite(value, "PersistentDataStorage.Money", _money)) return;
    Change(_money, value, OnMoneyChange);
}

void PersistentDataStorage::SetLastLevelReward(float value) {
    if (!Varrow::AcceptFinite(value, "PersistentDataStorage.LastLevelReward", _lastLevelReward)) return;
    Change(_lastLevelReward, value, OnLastLevelRewardChange);
}

std::string PersistentDataStorage::FileFullPath() const {
    return (std::filesystem::path(Engine::Application::PersistentDataPath()) / FileName).string();
}

void PersistentDataStorage::SaveToFile(bool compressed) {
    Varrow::SaveFile::WriteAtomic(FileFullPath(),
                                  Varrow::SaveFile::FormatText(Varrow::SaveFile::SavedFields(*this), compressed));
}

bool PersistentDataStorage::LoadFromFile() {
    const std::string path = FileFullPath();
    if (!Varrow::SaveFile::Exists(path)) return false;
    Varrow::SaveFile::ReadSavedFields(*this, Varrow::SaveFile::ReadText(path), path);
    return true;
}

}  // namespace TheGame
