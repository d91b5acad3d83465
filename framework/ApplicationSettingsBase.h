#pragma once
// ApplicationSettingsBase: the data asset that keeps the player's
// preferences every game on the framework shares, with a change notification
// per property, saved to and loaded from "settings.txt" in the persistent
// data directory. Games derive their own asset to add settings; exactly one
// settings asset is loaded at run time (Instance()).
//
// Rules:
// - Getters marked "loads first" call LoadFromFile() while the store is not
//   loaded yet; a value set before the first load is replaced by the file's.
// - Setters clamp (volumes only), do nothing for an equal value, store, then
//   notify. They never load or save.
// - Loading overwrites only the fields present in the file, as written: no
//   clamping, no notifications; then OnLoaded fires. A refused file raises
//   and changes nothing.
// - Saving replaces the file atomically; it fires nothing and does not mark
//   the store loaded.

#include <string>

#include "engine/content/DataAsset.h"
#include "engine/events/Notification.h"
#include "engine/reflect/TypeInfo.h"
#include "framework/ISaveLoadFile.h"
#include "framework/InputType.h"
#include "framework/Localization.h"

namespace Engine {
class Registry;
}

namespace Varrow {

class ApplicationSettingsBase : public Engine::DataAsset, public ISaveLoadFile {
public:
    static constexpr const char* FileName = "settings.txt";
    static constexpr float AudioMin = 0.0001f;
    static constexpr float AudioMax = 1.0f;

    // The single settings asset; raises Exceptions::ApplicationSettingsMustBeUnique
    // unless exactly one is loaded.
    static ApplicationSettingsBase& Instance();

    // Fired after every successful load. (Hides DataAsset::OnLoaded, the
    // engine's content hook, which this class does not use.)
    Engine::Notification<> OnLoaded;
    Engine::Notification<InputType, InputType> OnCurrentInputTypeChange;
    Engine::Notification<float, float> OnMouseSensitivityChange;
    Engine::Notification<float, float> OnControllerSensitivityChange;
    Engine::Notification<float, float> OnMasterVolumeChange;
    Engine::Notification<float, float> OnMusicVolumeChange;
    Engine::Notification<float, float> OnSfxVolumeChange;
    Engine::Notification<float, float> OnVoiceVolumeChange;
    Engine::Notification<> OnShowFpsChange;
    Engine::Notification<> OnAnimMenusChange;
    Engine::Notification<> OnPostProcessingChange;
    Engine::Notification<Languages, Languages> OnLanguageChange;

    InputType CurrentInputType();
    void SetCurrentInputType(InputType value);
    float MouseSensitivity();
    void SetMouseSensitivity(float value);
    float ControllerSensitivity();
    void SetControllerSensitivity(float value);
    float MasterVolume();
    void SetMasterVolume(float value);
    float MusicVolume();
    void SetMusicVolume(float value);
    float SfxVolume();
    void SetSfxVolume(float value);
    float VoiceVolume();
    void SetVoiceVolume(float value);
    bool ShowFps();
    void SetShowFps(bool value);
    bool AnimMenus();
    void SetAnimMenus(bool value);
    bool PostProcessing();
    void SetPostProcessing(bool value);
    Languages Language();
    void SetLanguage(Languages value);
    const std::string& AppID();
    bool IsLoaded() const { return _isLoaded; }
    // True while no settings file exists; asks the file system on every read.
    bool FirstLoad() const;

    std::string FileFullPath() const override;
    void SaveToFile(bool compressed) override;
    bool LoadFromFile() override;
    // Steps Language to the next member, after the last back to EN.
    void SelectNextLanguage();

    template <class B>
    static void Describe(B& t) {
        using S = ApplicationSettingsBase;
        t.Field("_appID", &S::_appID, Engine::Saved);
        t.Field("_currentInputType", &S::_currentInputType, Engine::Saved);
        t.Field("_mouseSensitivity", &S::_mouseSensitivity, Engine::Saved);
        t.Field("_controllerSensitivity", &S::_controllerSensitivity, Engine::Saved);
        t.Field("_masterVolume", &S::_masterVolume, Engine::Saved);
        t.Field("_musicVolume", &S::_musicVolume, Engine::Saved);
        t.Field("_sfxVolume", &S::_sfxVolume, Engine::Saved);
        t.Field("_voiceVolume", &S::_voiceVolume, Engine::Saved);
        t.Field("_showFps", &S::_showFps, Engine::Saved);
        t.Field("_animMenus", &S::_animMenus, Engine::Saved);
        t.Field("_postProcessing", &S::_postProcessing, Engine::Saved);
        t.Field("_language", &S::_language, Engine::Saved);
        t.Setter("CurrentInputType", &S::SetCurrentInputType);
        t.Setter("MouseSensitivity", &S::SetMouseSensitivity);
        t.Setter("ControllerSensitivity", &S::SetControllerSensitivity);
        t.Setter("MasterVolume", &S::SetMasterVolume);
        t.Setter("MusicVolume", &S::SetMusicVolume);
        t.Setter("SfxVolume", &S::SetSfxVolume);
        t.Setter("VoiceVolume", &S::SetVoiceVolume);
        t.Setter("ShowFps", &S::SetShowFps);
        t.Setter("AnimMenus", &S::SetAnimMenus);
        t.Setter("PostProcessing", &S::SetPostProcessing);
        t.Setter("Language", &S::SetLanguage);
        t.Method("SaveToFile", &S::SaveToFile);
        t.Method("LoadFromFile", &S::LoadFromFile);
        t.Method("SelectNextLanguage", &S::SelectNextLanguage);
    }

protected:
    // Loads the file once if the store is not loaded yet (the getters' rule).
    void EnsureLoaded();

    // The setters' rule: store a different value, then notify (Engine::SetAndNotify).
    template <class V, class N>
    static void Change(V& field, V value, const N& notification) {
        Engine::SetAndNotify(field, value, notification);
    }

private:
    static inline Engine::Ref<ApplicationSettingsBase> _instance;
    bool _isLoaded = false;
    std::string _appID;
    InputType _currentInputType = InputType::Undefined;
    float _mouseSensitivity = 1.0f;
    float _controllerSensitivity = 1.0f;
    float _masterVolume = 0.55f;
    float _musicVolume = 0.55f;
    float _sfxVolume = 0.55f;
    float _voiceVolume = 0.55f;
    bool _showFps = true;
    bool _animMenus = true;
    bool _postProcessing = true;
    Languages _language = Languages::EN;
};

}  // namespace Varrow
