#pragma once
// Fixed failure messages of the framework's configuration errors. They are
// raised unchanged, so designers can search for the text.

namespace Varrow {

class Exceptions final {
public:
    Exceptions() = delete;

    static constexpr const char* ApplicationSettingsMustBeUnique =
        "There cannot be more or less than single ApplicationSettings asset. Something went wrong...";
    static constexpr const char* UnexpectedBehaviourWhileRandomSelection =
        "Unexpected behaviour during selection from RandomisedSet";
    static constexpr const char* AdaptiveTextHolderExpected =
        "This component must inherit either ITMPTextHolder or IUGUITextHolder.";
};

}  // namespace Varrow
