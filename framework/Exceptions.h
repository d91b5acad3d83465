#pragma once
// Fixed failure messages of the framework's configuration errors.

namespace Varrow {

struct Exceptions {
    static constexpr const char* ApplicationSettingsMustBeUnique =
        "There cannot be more or less than single ApplicationSettings asset. Something went wrong...";
};

}  // namespace Varrow
