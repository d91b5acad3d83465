/*
 * Holds the shared player preferences behind getters that load the settings file on first use and
 * setters that store and notify through Change. Loading fills the fields without going through the
 * setters and then fires OnLoaded, so code that follows a single property must listen to OnLoaded
 * as well to see loaded values. Setters change memory only; SaveToFile has to be called to keep
 * the new values.
 */
#include "framework/ApplicationSettingsBase.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "engine/reflect/Registry.h"
#include "framework/DataAssetSingleton.h"
#include "framework/Exceptions.h"
#include "framework/FiniteValue.h"
#include "framework/SaveFile.h"
#include "framework/WhiteSpace.h"

namespace Varrow {

namespace {
// Values are raised or lowered to the nearest limit: 0 becomes 0.0001 and 1.5 becomes 1. NaN fails
// both comparisons and would pass through, which is why the volume setters call AcceptFinite
// first.
float ClampVolume(float v) {
    if (v < ApplicationSettingsBase::AudioMin) return ApplicationSettingsBase::AudioMin;
    if (v > ApplicationSettingsBase::AudioMax) return ApplicationSettingsBase::AudioMax;
    return v;
}
}  // namespace

ApplicationSettingsBase& ApplicationSettingsBase::Instance() {
    return FindDataAssetSingleton(_instance, Exceptions::ApplicationSettingsMustBeUnique);
}

void ApplicationSettingsBase::EnsureLoaded() {
    // Without a file the flag stays false, so each getter call looks for the file again and one
    // that appears later is still picked up.
    if (!_isLoaded) LoadFromFile();
}

InputType ApplicationSettingsBase::CurrentInputType() {
    EnsureLoaded();
    return _currentInputType;
}
void ApplicationSettingsBase::SetCurrentInputType(InputType value) {
    Change(_currentInputType, value, OnCurrentInputTypeChange);
}

float ApplicationSettingsBase::MouseSensitivity() {
    EnsureLoaded();
    return _mouseSensitivity;
}
void ApplicationSettingsBase::SetMouseSensitivity(float value) {
    if (!AcceptFinite(value, "ApplicationSettings.MouseSensitivity", _mouseSensitivity)) return;
    Change(_mouseSensitivity, value, OnMouseSensitivityChange);
}

float ApplicationSettingsBase::ControllerSensitivity() {
    EnsureLoaded();
    return _controllerSensitivity;
}
void ApplicationSettingsBase::SetControllerSensitivity(float value) {
    if (!AcceptFinite(value, "ApplicationSettings.ControllerSensitivity", _controllerSensitivity)) return;
    Change(_controllerSensitivity, value, OnControllerSensitivityChange);
}

float ApplicationSettingsBase::MasterVolume() {
    EnsureLoaded();
    return _masterVolume;
}
void ApplicationSettingsBase::SetMasterVolume(float value) {
    if (!AcceptFinite(value, "ApplicationSettings.MasterVolume", _masterVolume)) return;
    // Clamping comes before the comparison in Change: with the volume already at 1, setting 1.5
    // counts as an equal value and notifies nobody.
    Change(_masterVolume, ClampVolume(value), OnMasterVolumeChange);
}

float ApplicationSettingsBase::MusicVolume() {
    EnsureLoaded();
    return _musicVolume;
}
void ApplicationSettingsBase::SetMusicVolume(float value) {
    if (!AcceptFinite(value, "ApplicationSettings.MusicVolume", _musicVolume)) return;
    Change(_musicVolume, ClampVolume(value), OnMusicVolumeChange);
}

float ApplicationSettingsBase::SfxVolume() {
    EnsureLoaded();
    return _sfxVolume;
}
void ApplicationSettingsBase::SetSfxVolume(float value) {
    if (!AcceptFinite(value, "ApplicationSettings.SfxVolume", _sfxVolume)) return;
    Change(_sfxVolume, ClampVolume(value), OnSfxVolumeChange);
}

float ApplicationSettingsBase::VoiceVolume() {
    EnsureLoaded();
    return _voiceVolume;
}
void ApplicationSettingsBase::SetVoiceVolume(float value) {
    if (!AcceptFinite(value, "ApplicationSettings.VoiceVolume", _voiceVolume)) return;
    Change(_voiceVolume, ClampVolume(value), OnVoiceVolumeChange);
}

bool ApplicationSettingsBase::ShowFps() {
    EnsureLoaded();
    return _showFps;
}
void ApplicationSettingsBase::SetShowFps(bool value) { Change(_showFps, value, OnShowFpsChange); }

bool ApplicationSettingsBase::AnimMenus() {
    EnsureLoaded();
    return _animMenus;
}
void ApplicationSettingsBase::SetAnimMenus(bool value) { Change(_animMenus, value, OnAnimMenusChange); }

bool ApplicationSettingsBase::PostProcessing() {
    EnsureLoaded();
    return _postProcessing;
}
void ApplicationSettingsBase::SetPostProcessing(bool value) { Change(_postProcessing, value, OnPostProcessingChange); }

Languages ApplicationSettingsBase::Language() {
    EnsureLoaded();
    return _language;
}
void ApplicationSettingsBase::SetLanguage(Languages value) { Change(_language, value, OnLanguageChange); }

const std::string& ApplicationSettingsBase::AppID() {
    EnsureLoaded();
    // This refers to the member itself, so a later load or save can change the text a caller holds
    // by reference.
    return _appID;
}

bool ApplicationSettingsBase::FirstLoad() const { return !SaveFile::Exists(FileFullPath()); }

std::string ApplicationSettingsBase::FileFullPath() const {
    return (std::filesystem::path(Engine::Application::PersistentDataPath()) / FileName).string();
}

bool ApplicationSettingsBase::LoadFromFile() {
    const std::string path = FileFullPath();
    if (!SaveFile::Exists(path)) return false;
    SaveFile::ReadSavedFields(*this, SaveFile::ReadText(path), path);
    // Set after the read, so a read that raises leaves the store unloaded, and before OnLoaded, so
    // getters called by a listener do not load again.
    _isLoaded = true;
    OnLoaded();
    return true;
}

void ApplicationSettingsBase::SaveToFile(bool compressed) {
    // Loading first keeps defaults from overwriting a file not yet read. It also replaces a value
    // set before the first load if the file holds that field.
    EnsureLoaded();
    Engine::Json json = SaveFile::SavedFields(*this);
    // The identifier is kept only once the file holding it was written.
    std::string appID = _appID;
    if (IsNullOrWhiteSpace(appID)) {
        appID = fmt::format("{}:{}", Engine::SystemInfo::DeviceUniqueIdentifier(), Engine::SystemInfo::PlatformName());
        // The JSON was built while the field was still blank, so the new identifier has to be put
        // in separately to reach the file.
        json["_appID"] = appID;
    }
    SaveFile::WriteAtomic(FileFullPath(), SaveFile::FormatText(json, compressed));
    _appID = std::move(appID);
}

void ApplicationSettingsBase::SelectNextLanguage() {
    // Loads first so that the step starts from the saved language; the new choice is notified but
    // not saved.
    EnsureLoaded();
    const int next = int(_language) + 1;
    SetLanguage(Localization::IsLanguage(next) ? Languages(next) : Languages::EN);
}

}  // namespace Varrow
