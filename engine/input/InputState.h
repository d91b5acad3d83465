#pragma once
// InputState: what a backend reports once per frame. This header is the whole
// input side of the backend interface (Backend::PollEvents fills one): a new
// backend needs nothing else from engine/input.
//
// How to fill it, each poll:
//  - pointer: the mouse, or the first touch while one is down. Pixels, origin
//    at the bottom left. pointerHeld is the primary button (left mouse button,
//    or the finger) at the end of the poll; pointerEvents lists its presses and
//    releases of this poll in order, so a tap between two frames shows as Down,
//    Up although pointerHeld did not change. pointerSource says which device
//    moved it last.
//  - wheel: scrollDelta adds up the wheel's notches of this poll (y > 0 turned
//    away from the player, which scrolls up; x > 0 to the right), in the
//    direction the player meant: undo a system's "natural scrolling" flip.
//  - keys: PressKey / ReleaseKey for every key change, in order (they keep
//    keysHeld and keyEvents in step). Key repeats are not presses. Mouse1 and
//    Mouse2 (right, middle) are keys here; Mouse0 is the pointer's button.
//  - controllers: one slot each. ConnectController takes the first free slot;
//    DisconnectController frees it (its name becomes empty, as unplugged
//    controllers read in the name list). Buttons and axes are the held state
//    at the end of the poll.
// Clear the per-poll lists (pointerEvents, keyEvents) and the wheel at the start of a poll;
// everything else carries over. Nothing here allocates in steady play: the
// lists keep their capacity and key state is a bitset.

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace Engine {

// A change of a button within one frame, in the order it happened.
enum class ButtonEvent { Down, Up };

enum class PointerSource : std::uint8_t { Mouse, Touch };

// The kind of device a control belongs to (and the device used last).
enum class InputDevice : std::uint8_t { None, Keyboard, Mouse, Touchscreen, Controller };

struct KeyEvent {
    KeyCode key;
    ButtonEvent event;
};

struct ControllerState {
    std::string name;  // empty: a free slot
    std::uint32_t buttons = 0;  // held, one bit per ControllerButton
    std::array<float, ControllerAxisCount> axes{};  // raw, before any dead zone

    bool Connected() const { return !name.empty(); }
    bool Held(ControllerButton b) const { return (buttons >> unsigned(b)) & 1u; }
    void SetButton(ControllerButton b, bool held) {
        if (held) buttons |= 1u << unsigned(b);
        else buttons &= ~(1u << unsigned(b));
    }
    float Axis(ControllerAxis a) const { return axes[std::size_t(a)]; }
    void SetAxis(ControllerAxis a, float value) { axes[std::size_t(a)] = value; }
};

struct InputState {
    Vector2 pointerPosition{0, 0};
    bool pointerHeld = false;
    bool pointerPresent = true;
    // Mouse, or a finger on a touch screen: a finger rests on nothing
    // between touches, so the UI sees it only while it is down.
    PointerSource pointerSource = PointerSource::Mouse;
    std::vector<ButtonEvent> pointerEvents;
    Vector2 scrollDelta{0, 0};  // wheel notches during this poll

    std::bitset<KeyCodeCount> keysHeld;
    std::vector<KeyEvent> keyEvents;  // presses and releases during this poll
    std::string textInput;  // text typed during this frame (UTF-8), while text input is on

    std::vector<ControllerState> controllers;

    InputState() = default;
    InputState(const InputState&) = default;
    InputState(InputState&&) noexcept = default;
    InputState& operator=(InputState&&) noexcept = default;
    // The frame copies its input once or twice (the backend's, the previous
    // frame's): lists that are empty on both sides cost a test, not a copy.
    // Every field has its line here.
    InputState& operator=(const InputState& from) {
        pointerPosition = from.pointerPosition;
        pointerHeld = from.pointerHeld;
        pointerPresent = from.pointerPresent;
        pointerSource = from.pointerSource;
        CopyList(pointerEvents, from.pointerEvents);
        scrollDelta = from.scrollDelta;
        keysHeld = from.keysHeld;
        CopyList(keyEvents, from.keyEvents);
        CopyList(textInput, from.textInput);
        CopyList(controllers, from.controllers);
        return *this;
    }

    bool KeyHeld(KeyCode key) const { return keysHeld.test(std::size_t(key)); }
    void PressKey(KeyCode key) {
        if (key == KeyCode::None || KeyHeld(key)) return;
        keysHeld.set(std::size_t(key));
        keyEvents.push_back({key, ButtonEvent::Down});
    }
    void ReleaseKey(KeyCode key) {
        if (!KeyHeld(key)) return;
        keysHeld.reset(std::size_t(key));
        keyEvents.push_back({key, ButtonEvent::Up});
    }
    // Releases every held key (the window lost focus).
    void ReleaseAllKeys() {
        for (int k = 0; k < KeyCodeCount; ++k) ReleaseKey(KeyCode(k));
    }

    // The slot the controller took.
    int ConnectController(std::string name) {
        if (name.empty()) name = "Controller";
        for (std::size_t i = 0; i < controllers.size(); ++i)
            if (!controllers[i].Connected()) {
                controllers[i] = ControllerState{std::move(name)};
                return int(i);
            }
        controllers.push_back(ControllerState{std::move(name)});
        return int(controllers.size()) - 1;
    }
    void DisconnectController(int slot) {
        if (slot >= 0 && std::size_t(slot) < controllers.size()) controllers[std::size_t(slot)] = ControllerState{};
    }
    ControllerState* Controller(int slot) {
        return slot >= 0 && std::size_t(slot) < controllers.size() ? &controllers[std::size_t(slot)] : nullptr;
    }

private:
    // The copy out of line: the frame's two copies stay a few tests each.
    template <class List>
    static void CopyList(List& to, const List& from) {
        if (!from.empty()) [[unlikely]] CopyItems(to, from);
        else to.clear();
    }
    template <class List>
    [[gnu::noinline]] static void CopyItems(List& to, const List& from) {
        to = from;  // keeps the storage it has
    }
};

}  // namespace Engine
