/*
 * Holds the progress values behind notifying setters and passes them as text through SaveFile.
 * Saving and loading share FileFullPath and the fields marked Saved in Describe, so a new field
 * needs that mark to be kept. The setters do not write the file: a changed value reaches the disk
 * only through SaveToFile.
 */
#include "game/PersistentDataStorage.h"

#include <filesystem>

#include "engine/platform/Application.h"
#include "framework/DataAssetSingleton.h"
#include "framework/FiniteValue.h"
#include "framework/SaveFile.h"
#include "game/Exceptions.h"

namespace TheGame {

PersistentDataStorage& PersistentDataStorage::Instance() {
    return Varrow::FindDataAssetSingleton(_instance, Exceptions::PersistentDataStorageMustBeUnique);
}

void PersistentDataStorage::SetCurrentLevel(std::int32_t value) {
    Engine::SetAndNotify(_currentLevel, value, OnCurrentLevelChange);
}

void PersistentDataStorage::SetMoney(float value) {
    // When AcceptFinite returns false, the stored amount stays as it was and no listener is
    // called.
    if (!Varrow::AcceptFinite(value, "PersistentDataStorage.Money", _money)) return;
    Engine::SetAndNotify(_money, value, OnMoneyChange);
}

void PersistentDataStorage::SetLastLevelReward(float value) {
    if (!Varrow::AcceptFinite(value, "PersistentDataStorage.LastLevelReward", _lastLevelReward)) return;
    Engine::SetAndNotify(_lastLevelReward, value, OnLastLevelRewardChange);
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
    // No file yet is an ordinary case: the fields keep their present values and the caller gets
    // false.
    if (!Varrow::SaveFile::Exists(path)) return false;
    Varrow::SaveFile::ReadSavedFields(*this, Varrow::SaveFile::ReadText(path), path);
    return true;
}

}  // namespace TheGame
