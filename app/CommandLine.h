#pragma once
// The stackslice command line.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace App {

struct CommandLine {
    bool headless = false;
    long long frames = 0;  // 0: until the game quits
    std::string dataDir;   // empty: the platform's default
    std::string contentDir;
    std::string scene;       // scene of the content folder to open first; empty: project.json's
    std::string screenshot;  // write the last frame as a PNG here
    std::string platform;    // "desktop", "android" or "ios": run as if on it; empty: the real one
    int width = 720, height = 1280;
    bool timing = false;  // print start-up and per-frame timing at exit
    bool autoplay = false;   // the game plays itself through the scripted pointer
    // Taps at screen points (pixels from the bottom left), one every few
    // frames from the start: menus opened for screenshots.
    std::vector<std::pair<float, float>> taps;
    long long levels = 0;    // with autoplay: stop after this many levels (0: play on)
    bool checkLevels = false;  // search every level for a winning plan and exit
    bool help = false;
    bool version = false;
};

// Parses argv; on a bad flag or value returns nothing and sets `error` to one line.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

// The content folder: --content, $STACKSLICE_CONTENT, next to the executable, or the source tree's.
std::string FindContentDir(const CommandLine& cl, const std::string& argv0);
// The persistent data folder: --data-dir, $XDG_DATA_HOME/stackslice or
// $HOME/.local/share/stackslice (each only when it names an absolute folder),
// else stackslice-data in the working folder; then `notice` is one line that
// says where the files go.
std::string FindDataDir(const CommandLine& cl, std::string& notice);

}  // namespace App
