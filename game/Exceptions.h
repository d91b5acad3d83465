#pragma once
// The game's fixed failure messages. Configuration errors raise them
// unchanged, so designers can search for the text.

namespace TheGame {

class Exceptions final {
public:
    Exceptions() = delete;

    static constexpr const char* GameDataLibraryMustBeUnique =
        "There cannot be more or less than single GameDataLibrary asset. Something went wrong...";
    static constexpr const char* PersistentDataStorageMustBeUnique =
        "There cannot be more or less than single PersistentDataStorage asset. Something went wrong...";
};

}  // namespace TheGame
