#pragma once
// InputSettings: the data asset of named buttons and axes that
// Input::GetButton and Input::GetAxis read (content/assets/InputSettings.json).
//
//   {"type": "InputSettings", "name": "InputSettings", "fields": {
//     "Buttons": [{"Name": "Submit", "Keys": ["Return", "Space"], "ControllerButtons": ["South"]}],
//     "Axes": [{"Name": "Horizontal", "PositiveKeys": ["RightArrow", "D"], "NegativeKeys": ["LeftArrow", "A"],
//               "ControllerAxis": "LeftX", "DeadZone": 0.2, "Gravity": 3, "Sensitivity": 3, "Snap": true}]}}
//
// An axis moves towards +1 while a positive key or button is held, towards -1
// while a negative one is, by Sensitivity units a second; with neither (or
// both) held it falls back to 0 by Gravity units a second. Snap makes a key
// pressed against the current direction jump to 0 first. A controller axis is
// not smoothed: outside its dead zone it is rescaled so the dead zone's edge
// reads 0 and full deflection 1, and it wins when pushed further than the keys.
// Time is unscaled: axes keep working while the game is paused.
// The first InputSettings asset loaded is the one used; within it the first
// button or axis of a name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/input/KeyCode.h"
#include "engine/reflect/TypeBuilder.h"

namespace Engine {

// An absent or null controller axis: the axis reads keys and buttons only.
template <>
struct Codec<std::optional<ControllerAxis>> {
    static void Read(const Json& j, std::optional<ControllerAxis>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        ControllerAxis a{};
        Codec<ControllerAxis>::Read(j, a, ctx);
        out = a;
    }
    static Json Write(const std::optional<ControllerAxis>& v, WriteContext& ctx) {
        return v ? Codec<ControllerAxis>::Write(*v, ctx) : Json(nullptr);
    }
};

struct InputButtonDefinition {
    std::string Name;
    std::vector<KeyCode> Keys;
    std::vector<ControllerButton> ControllerButtons;

    template <class B>
    static void Describe(B& t) {
        t.Field("Name", &InputButtonDefinition::Name);
        t.Field("Keys", &InputButtonDefinition::Keys);
        t.Field("ControllerButtons", &InputButtonDefinition::ControllerButtons);
    }
};

struct InputAxisDefinition {
    std::string Name;
    std::vector<KeyCode> PositiveKeys;
    std::vector<KeyCode> NegativeKeys;
    std::vector<ControllerButton> PositiveButtons;
    std::vector<ControllerButton> NegativeButtons;
    std::optional<Engine::ControllerAxis> ControllerAxis;
    bool Invert = false;
    float DeadZone = 0.19f;
    float Gravity = 3.0f;
    float Sensitivity = 3.0f;
    bool Snap = false;

    template <class B>
    static void Describe(B& t) {
        using A = InputAxisDefinition;
        t.Field("Name", &A::Name);
        t.Field("PositiveKeys", &A::PositiveKeys);
        t.Field("NegativeKeys", &A::NegativeKeys);
        t.Field("PositiveButtons", &A::PositiveButtons);
        t.Field("NegativeButtons", &A::NegativeButtons);
        t.Field("ControllerAxis", &A::ControllerAxis);
        t.Field("Invert", &A::Invert);
        t.Field("DeadZone", &A::DeadZone);
        t.Field("Gravity", &A::Gravity);
        t.Field("Sensitivity", &A::Sensitivity);
        t.Field("Snap", &A::Snap);
    }
};

class InputSettings : public DataAsset {
public:
    std::vector<InputButtonDefinition> Buttons;
    std::vector<InputAxisDefinition> Axes;

    // Index into Buttons / Axes, or -1.
    int FindButton(std::string_view name) const;
    int FindAxis(std::string_view name) const;

    template <class B>
    static void Describe(B& t) {
        t.Field("Buttons", &InputSettings::Buttons);
        t.Field("Axes", &InputSettings::Axes);
    }
};

// A dead zone applied to one raw controller value: 0 inside, rescaled outside.
float ApplyDeadZone(float raw, float deadZone);

}  // namespace Engine
