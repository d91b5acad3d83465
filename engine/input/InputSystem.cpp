/*
 * Turns the current and previous input snapshots into the last used device, axis values and action
 * map evaluations, once per Input stage. The axis arrays run parallel to the Axes list of the
 * settings asset, so an index from FindAxis addresses them all; they are resized in UpdateAxes,
 * and an index beyond them reads 0. Map callbacks may enable or disable maps during evaluation, so
 * the map list only grows or has slots nulled until the pass ends.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputSettings.h"

namespace Engine {

InputSettings* InputSystem::Settings() {
    if (InputSettings* settings = _settings.Get()) return settings;
    // A search that found nothing is not repeated until the assets change.
    const AssetDatabase& assets = AssetDatabase::Current();
    // Once an asset is found, _missingAt is kNoSearch, so if the reference later goes null the
    // next call searches again.
    return _missingAt == assets.Version() ? nullptr : SearchSettings(assets);
}

InputSettings* InputSystem::SearchSettings(const AssetDatabase& assets) {
    const auto all = assets.FindObjectsOfTypeAll<InputSettings>();
    _settings = all.empty() ? nullptr : all.front();
    _missingAt = all.empty() ? assets.Version() : kNoSearch;
    return _settings.Get();
}

// Values are kept as the controls give them; Invert applies when they are read.
float InputSystem::AxisValue(int index) const {
    // Before the first update _axes is empty, so a valid index still reads 0.
    if (index < 0 || std::size_t(index) >= _axes.size() || !_settings) return 0.0f;
    return _settings->Axes[std::size_t(index)].Invert ? -_axes[std::size_t(index)] : _axes[std::size_t(index)];
}

float InputSystem::AxisRawValue(int index) const {
    if (index < 0 || std::size_t(index) >= _rawAxes.size() || !_settings) return 0.0f;
    return _settings->Axes[std::size_t(index)].Invert ? -_rawAxes[std::size_t(index)] : _rawAxes[std::size_t(index)];
}

namespace {
// Axes are compared exactly, so even a tiny stick drift counts as a change. The name is compared
// last because it is the costliest test.
bool SameController(const ControllerState& a, const ControllerState& b) {
    return a.buttons == b.buttons && a.axes == b.axes && a.name == b.name;
}

// Nothing happened between two polls: no presses, releases, text or wheel in
// either, and everything held, pointed at and plugged in is as it was.
bool Still(const InputState& now, const InputState& before) {
    auto quiet = [](const InputState& s) {
        return s.pointerEvents.empty() && s.keyEvents.empty() && s.textInput.empty() && s.scrollDelta == Vector2(0, 0);
    };
    // The four-iterator form of std::equal also compares lengths, so an added controller slot
    // makes the result false.
    return quiet(now) && quiet(before) && now.pointerPosition == before.pointerPosition &&
           now.pointerHeld == before.pointerHeld && now.pointerPresent == before.pointerPresent &&
           now.pointerSource == before.pointerSource && now.keysHeld == before.keysHeld &&
           std::equal(now.controllers.begin(), now.controllers.end(), before.controllers.begin(),
                      before.controllers.end(), SameController);
}
}  // namespace

void InputSystem::OnStage(FrameStage stage) {
    if (stage != FrameStage::Input) return;
    const InputState& now = Input::CurrentState();
    const InputState& before = Input::PreviousState();
    // No presses, wheel or controllers: nothing can name a device.
    if (!now.keyEvents.empty() || !now.pointerEvents.empty() || !now.controllers.empty() || now.scrollDelta != Vector2(0, 0))
        TrackDevice(now, before);
    // Without axes or enabled maps (a game that reads the pointer directly)
    // the rest is two tests.
    if (InputSettings* settings = Settings(); settings || !_axes.empty())
        UpdateAxes(settings, now, Time::UnscaledDeltaTime());
    if (_maps.empty()) return;
    const double time = Time::UnscaledSecondsAsDouble();
    const bool still = Still(now, before);
    // While this is above zero, RemoveEnabledMap leaves its slots in place, so the indices of this
    // loop stay valid.
    ++_evaluating;
    const std::size_t n = _maps.size();  // maps enabled by a callback start next frame
    for (std::size_t i = 0; i < n; ++i)
        if (InputActionMap* map = _maps[i].Get(); map && map->Enabled()) map->Evaluate(now, before, time, still);
    --_evaluating;
    // Nulled slots go here, along with maps that are no longer enabled.
    if (_evaluating == 0) std::erase_if(_maps, [](const Ref<InputActionMap>& m) { return !m || !m->Enabled(); });
}

// Later checks override earlier ones, so within one frame a controller beats the pointer, the
// pointer beats the wheel, and the wheel beats keys.
void InputSystem::TrackDevice(const InputState& now, const InputState& before) {
    InputDevice used = InputDevice::None;
    for (const KeyEvent& e : now.keyEvents)
        if (e.event == ButtonEvent::Down) used = IsMouseButton(e.key) ? InputDevice::Mouse : InputDevice::Keyboard;
    if (now.scrollDelta.x != 0 || now.scrollDelta.y != 0) used = InputDevice::Mouse;
    if (std::find(now.pointerEvents.begin(), now.pointerEvents.end(), ButtonEvent::Down) != now.pointerEvents.end())
        used = now.pointerSource == PointerSource::Touch ? InputDevice::Touchscreen : InputDevice::Mouse;
    for (std::size_t i = 0; i < now.controllers.size(); ++i) {
        const ControllerState& c = now.controllers[i];
        if (!c.Connected()) continue;
        // A slot that did not exist last frame counts as having no buttons down, so a button
        // already held on a new controller is a press.
        const std::uint32_t was = i < before.controllers.size() ? before.controllers[i].buttons : 0;
        bool active = (c.buttons & ~was) != 0;
        // Axes are tested by position, not change: a stick held past half way claims the device
        // every frame.
        for (float v : c.axes) active = active || std::fabs(v) > 0.5f;
        if (active) used = InputDevice::Controller;
    }
    if (used == InputDevice::None || used == _lastDevice) return;
    const InputDevice old = _lastDevice;
    // Stored before notifying, so a handler that calls LastUsedDevice() gets the new device.
    _lastDevice = used;
    OnLastUsedDeviceChange(old, used);
}

// Keeps three values per axis: _keyAxes holds the smoothed key value carried between frames, while
// _axes and _rawAxes are rebuilt from it, the stick and the held keys. Without settings the count
// is 0 and the arrays are emptied.
void InputSystem::UpdateAxes(InputSettings* settings, const InputState& now, float dt) {
    const std::size_t count = settings ? settings->Axes.size() : 0;
    if (count != _axes.size()) {
        _axes.resize(count, 0.0f);
        _keyAxes.resize(count, 0.0f);
        _rawAxes.resize(count, 0.0f);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const InputAxisDefinition& a = settings->Axes[i];
        auto anyKey = [&](const std::vector<KeyCode>& keys) {
            return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return now.KeyHeld(k); });
        };
        auto anyButton = [&](const std::vector<ControllerButton>& buttons) {
            for (const ControllerState& c : now.controllers)
                if (c.Connected())
                    for (ControllerButton b : buttons)
                        if (c.Held(b)) return true;
            return false;
        };
        const bool positive = anyKey(a.PositiveKeys) || anyButton(a.PositiveButtons);
        const bool negative = anyKey(a.NegativeKeys) || anyButton(a.NegativeButtons);
        const float target = positive == negative ? 0.0f : (positive ? 1.0f : -1.0f);
        float stick = 0;
        if (a.ControllerAxis)
            for (const ControllerState& c : now.controllers)
                if (c.Connected()) {
                    const float v = ApplyDeadZone(c.Axis(*a.ControllerAxis), a.DeadZone);
                    // The strict comparison keeps the first controller on equal deflection.
                    if (std::fabs(v) > std::fabs(stick)) stick = v;
                }
        // Keys and buttons are smoothed; the stick is read as it stands and wins
        // when it is pushed further.
        float& value = _keyAxes[i];
        if (target == 0) {
            // The max stops a negative Gravity from pushing the value away from 0. With Gravity 3
            // and dt 0.02 the step is 0.06: a value of 0.5 falls to 0.44, and 0.05 lands on 0
            // instead of crossing it.
            const float step = std::max(0.0f, a.Gravity) * dt;
            value = std::fabs(value) <= step ? 0.0f : value - std::copysign(step, value);
        } else {
            // With Sensitivity 3 and dt 0.02, a value of -0.6 and target 1 gives 0.06 with Snap,
            // but -0.54 without it.
            if (a.Snap && value * target < 0) value = 0;
            const float step = std::max(0.0f, a.Sensitivity) * dt;
            value = std::clamp(value + std::copysign(step, target), -1.0f, 1.0f);
        }
        // The stick never feeds back into _keyAxes, so letting it go returns the axis to the
        // smoothed key value at once.
        _axes[i] = std::fabs(stick) > std::fabs(value) ? stick : value;
        _rawAxes[i] = stick != 0 ? (stick > 0 ? 1.0f : -1.0f) : target;
    }
}

// Adding a listed map again changes nothing, so it keeps its place in the order and is evaluated
// once a frame.
void InputSystem::AddEnabledMap(InputActionMap& map) {
    if (std::find(_maps.begin(), _maps.end(), &map) == _maps.end()) _maps.emplace_back(&map);
}

void InputSystem::RemoveEnabledMap(InputActionMap& map) {
    // Nulling instead of erasing keeps the other maps at their indices during a pass. A map added
    // again in the same pass gets a new slot at the end and waits for the next frame.
    for (auto& m : _maps)
        if (m == &map) m = nullptr;
    if (_evaluating == 0) std::erase_if(_maps, [](const Ref<InputActionMap>& m) { return !m; });
}

// Counts rather than returning the size, since the list can hold nulled or disabled entries until
// the next cleanup.
std::size_t InputSystem::EnabledMapCount() const {
    return std::size_t(std::count_if(_maps.begin(), _maps.end(), [](const Ref<InputActionMap>& m) { return m && m->Enabled(); }));
}

}  // namespace Engine
