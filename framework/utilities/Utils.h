#pragma once
// Utils: small static operations for designers' components.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"

namespace Varrow {

class Utils {
public:
    Utils() = delete;

    // Hands the address to the platform as it is (the platform itself opens
    // only http, https and mailto links).
    static void OpenURL(const std::string& url);

    // The object's own text form: its ToString() if it has one, else its
    // formatted value; an engine object gives "<name> (<type>)" (a component
    // goes by its object's name).
    template <class T>
    static std::string AsString(const T& obj) {
        if constexpr (requires { { obj.ToString() } -> std::convertible_to<std::string>; }) return obj.ToString();
        else if constexpr (std::is_base_of_v<Engine::Object, T>) return ObjectString(obj);
        else return fmt::format("{}", obj);
    }

    // True for an empty text or one of white space only.
    static bool IsNullOrWhiteSpace(std::string_view text);

private:
    static std::string ObjectString(const Engine::Object& obj);
};

}  // namespace Varrow
