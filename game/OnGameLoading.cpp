/*
 * Brings the saved state into memory at start-up. A first start writes its initial files before
 * anything is read, so first and later starts go through the same two loads. Those loads go
 * through LoadOrSetAside, which turns a refused file into a log line instead of a failed start.
 */
#include "game/OnGameLoading.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/Registry.h"
#include "framework/ApplicationSettingsBase.h"
#include "framework/ISaveLoadFile.h"
#include "framework/Localization.h"
#include "framework/SaveFile.h"
#include "game/AnalyticsInitializer.h"
#include "game/PersistentDataStorage.h"

namespace TheGame {

namespace {

// Loads the store's file; a file that is refused for any reason is set
// aside (see SaveFile::SetAside) and the store keeps its values.
void LoadOrSetAside(Varrow::ISaveLoadFile& store) {
    // Declared outside the try because the reason is logged further down, after the handlers have
    // ended.
    std::string why;
    try {
        store.LoadFromFile();
        // Everything below runs only for a refused file. Exceptions of types other than the two
        // caught here pass on to the caller.
        return;
    } catch (const Engine::ContentError& e) {
        why = e.what();
    } catch (const Varrow::SaveFileError& e) {
        why = e.what();
    }
    const std::string path = store.FileFullPath();
    try {
        const auto aside = Varrow::SaveFile::SetAside(path);
        Engine::Log::Error("damaged save file {} was set aside as {}; the asset's values are used: {}", path,
                           aside.string(), why);
    } catch (const Varrow::SaveFileError& e) {
        // Failing to move the file away is only logged as well, so it does not stop the start-up
        // either.
        Engine::Log::Error("damaged save file {} could not be set aside ({}); the asset's values are used: {}", path,
                           e.Reason(), why);
    }
}

// The game language of a device language; every other language is EN.
Varrow::Languages LanguageOfDevice(Engine::SystemLanguage language) {
    using Engine::SystemLanguage;
    using Varrow::Languages;
    // Asked only on a first start, so the device language does not override the one in an existing
    // settings file.
    switch (language) {
        case SystemLanguage::Russian:
        case SystemLanguage::Belarusian:
        case SystemLanguage::Ukrainian: return Languages::RU;
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional: return Languages::ZH;
        case SystemLanguage::French: return Languages::FR;
        case SystemLanguage::German: return Languages::DE;
        case SystemLanguage::Portuguese: return Languages::PT;
        case SystemLanguage::Spanish: return Languages::ES;
        default: return Languages::EN;
    }
}

}  // namespace

void OnGameLoading::OnGameLoaded() {
    Varrow::ApplicationSettingsBase& settings = Varrow::ApplicationSettingsBase::Instance();
    PersistentDataStorage& progress = PersistentDataStorage::Instance();
    if (settings.FirstLoad()) {
        // Set before the save, so that the file loaded below already holds the device's language.
        settings.SetLanguage(LanguageOfDevice(Engine::Device::Language()));
        settings.SaveToFile(true);
        // Checked separately from FirstLoad, because the progress file can exist while the
        // settings file is gone.
        if (!Varrow::SaveFile::Exists(progress.FileFullPath())) progress.SaveToFile(true);
    }
    // Each call deals with its own damaged file, so refused settings do not keep the progress from
    // being loaded.
    LoadOrSetAside(settings);
    LoadOrSetAside(progress);
    Engine::Application::SetTargetFrameRate(30);
    Engine::Handheld::Vibrate();
}

}  // namespace TheGame
