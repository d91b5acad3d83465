#pragma once
// OnGameLoading: the game's start-up hook, run once per application start
// before the splash screen, after the settings, level library and progress
// assets were looked up and before any scene component exists.
//
// OnGameLoaded:
//   1. on a first start (no settings file): the language follows the device
//      (table in the source), the settings file is written compact with a new
//      installation identifier, and the progress file is written compact from
//      the asset's values unless one exists already (a lost settings file
//      must not erase the player's progress);
//   2. the settings file is loaded, then the progress file;
//   3. the target frame rate becomes 30 frames per second;
//   4. the device vibrates once (the default vibration: phones only).
// A damaged save file (one the reader refuses for any reason: bad JSON, a
// wrong value, not a regular file, too large) does not stop the game: one
// error line names it, it is kept beside itself as "<name>.bad" (earlier
// ones as "<name>.bad.2" ... "<name>.bad.5") and the asset's values stay. Other failures (a missing asset, a failed write)
// raise and end the hook at that step.

namespace Engine {
class Registry;
}

namespace TheGame {

class OnGameLoading final {
public:
    OnGameLoading() = delete;

private:
    static void OnGameLoaded();
    friend void Register(Engine::Registry& registry);  // the start-up hook
};

}  // namespace TheGame
