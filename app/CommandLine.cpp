/*
 * Turns the argument list into a CommandLine and works out the content and data folders from it,
 * the environment and fallbacks. ParseCommandLine moves one ArgumentCursor along the list; for
 * each option ReadOption tries the switches first, then fetches a value through the cursor, which
 * steps onto it. Errors go to one string shared by reference, and the first one ends the parse.
 * Checks that involve several options wait until the loop is over, so the order of the flags does
 * not matter there.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace App {

namespace {
// Accepts the text only if all of it is a decimal number from 0 up. "12x", "+5", an empty text and
// a number too big for long long all fail. On failure `out` may have been changed already ("12x"
// leaves 12 in it), so the result has to be checked before `out` is used.
bool ParseCount(const std::string& text, long long& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && out >= 0;
}

// A scene is named by its file name without ".json": a plain name, so that
// the flag can only pick a file of the content folder's scenes/.
bool IsSceneName(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    // The cast matters where char is signed: the bytes of a UTF-8 name from 0x80 up would be
    // negative there and be refused as control characters.
    for (const char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

// The arguments as read so far: an option's value is the next argument,
// unless that is another option.
struct ArgumentCursor {
    const std::vector<std::string>& args;
    std::string& error;
    std::size_t i = 0;

    const std::string& Option() const { return args[i]; }
    std::optional<std::string> Value(const char* what) {
        // Only a leading "--" marks another option, so "-5" is taken as a value and left to the
        // option's own check. A folder whose name starts with "--" has to be written with "./" in
        // front.
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
            error = Option() + " needs " + what;
            return std::nullopt;
        }
        // Leaves the cursor on the value; the ++c.i of the loop in ParseCommandLine then moves on
        // to the next option.
        return args[++i];
    }
    // A folder or file flag with an empty value would silently mean its default.
    std::optional<std::string> Path(const char* what) {
        // Taken before Value moves the cursor: afterwards Option() would return the empty value,
        // and the message would not name the flag.
        const std::string& option = Option();
        auto v = Value(what);
        if (v && v->empty()) {
            error = option + " needs " + what + ", not an empty name";
            return std::nullopt;
        }
        return v;
    }
};

// An option without a value; false when `a` is none of them.
bool ReadSwitch(const std::string& a, CommandLine& cl) {
    if (a == "--headless") cl.headless = true;
    else if (a == "--timing") cl.timing = true;
    else if (a == "--autoplay") cl.autoplay = true;
    else if (a == "--check-levels") cl.checkLevels = true;
    else if (a == "--help" || a == "-h") cl.help = true;
    else if (a == "--version") cl.version = true;
    else return false;
    return true;
}

// Splits at the first 'x': "720x1280" gives 720 and 1280, while "720x1280x2" fails because
// "1280x2" is not a number. Both sides must be 1 to 16384, and `cl` is written only when both
// pass.
bool ReadSize(const std::string& v, CommandLine& cl) {
    const auto x = v.find('x');
    long long w = 0, h = 0;
    if (x == std::string::npos || !ParseCount(v.substr(0, x), w) || !ParseCount(v.substr(x + 1), h) || w < 1 || h < 1 ||
        w > 16384 || h > 16384)
        return false;
    cl.width = int(w);
    cl.height = int(h);
    return true;
}

// Appends a point, so repeated --tap flags are played in the order given. Unlike a size, 0 is
// allowed: "0,0" is the bottom left corner.
bool ReadTap(const std::string& v, CommandLine& cl) {
    const auto comma = v.find(',');
    long long x = 0, y = 0;
    if (comma == std::string::npos || !ParseCount(v.substr(0, comma), x) || !ParseCount(v.substr(comma + 1), y) ||
        x > 16384 || y > 16384)
        return false;
    cl.taps.emplace_back(float(x), float(y));
    return true;
}

// The option at the cursor and its value; false with `error` set when the
// option is unknown or its value is missing or bad.
bool ReadOption(ArgumentCursor& c, CommandLine& cl) {
    // Refers to the string in args, not to the cursor's position, so it still names the option
    // after a value has been read.
    const std::string& a = c.Option();
    if (ReadSwitch(a, cl)) return true;
    std::string& error = c.error;
    std::optional<std::string> v;
    if (a == "--frames") {
        // When no value comes back, the cursor has already set `error`, so returning is enough.
        if (!(v = c.Value("a number of frames"))) return false;
        if (!ParseCount(*v, cl.frames)) error = "--frames needs a whole number of frames, not '" + *v + "'";
    } else if (a == "--data-dir") {
        if (!(v = c.Path("a folder"))) return false;
        cl.dataDir = *v;
    } else if (a == "--content") {
        if (!(v = c.Path("a folder"))) return false;
        cl.contentDir = *v;
    } else if (a == "--scene") {
        if (!(v = c.Value("a scene name"))) return false;
        if (IsSceneName(*v)) cl.scene = *v;
        else error = "--scene needs the name of a scene of the content folder, e.g. Gallery, not '" + *v + "'";
    } else if (a == "--platform") {
        if (!(v = c.Value("a platform"))) return false;
        if (*v == "desktop" || *v == "android" || *v == "ios") cl.platform = *v;
        else error = "--platform needs desktop, android or ios, not '" + *v + "'";
    } else if (a == "--screenshot") {
        if (!(v = c.Path("a PNG file to write"))) return false;
        cl.screenshot = *v;
    } else if (a == "--size") {
        if (!(v = c.Value("a window size WIDTHxHEIGHT"))) return false;
        if (!ReadSize(*v, cl)) error = "--size needs WIDTHxHEIGHT in pixels, e.g. 720x1280, not '" + *v + "'";
    } else if (a == "--tap") {
        if (!(v = c.Value("a screen point X,Y"))) return false;
        if (!ReadTap(*v, cl))
            error = "--tap needs a screen point X,Y in whole pixels from the bottom left, e.g. 360,130, not '" + *v + "'";
    } else if (a == "--levels") {
        if (!(v = c.Value("a number of levels"))) return false;
        if (!ParseCount(*v, cl.levels) || cl.levels < 1)
            error = "--levels needs a whole number of levels, at least 1, not '" + *v + "'";
        // --levels turns on autoplay by itself, and so clashes with --tap even when --autoplay is
        // not given.
        cl.autoplay = true;
    } else {
        error = "unknown option '" + a + "' (see --help)";
    }
    // The branches that refuse a value only set `error` and end up here. This relies on `error`
    // being empty on entry, which ParseCommandLine sees to by clearing it before the loop.
    return error.empty();
}
}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    error.clear();
    for (ArgumentCursor c{args, error}; c.i < args.size(); ++c.i)
        if (!ReadOption(c, cl)) return std::nullopt;
    // 0 frames means running until the game quits, which would leave a screenshot without a set
    // last frame. An explicit "--frames 0" becomes 1 here as well.
    if (!cl.screenshot.empty() && cl.frames == 0) cl.frames = 1;
    if (!cl.taps.empty() && cl.autoplay) {
        error = "--tap and --autoplay both drive the pointer: use one of them";
        return std::nullopt;
    }
    return cl;
}


// The numbers in this text are written by hand: the default size has to follow CommandLine's width
// and height, and the tap frames the constants of ScriptedTaps.
std::string UsageText() {
    return "usage: stackslice [options]\n"
           "  --headless        run without a window\n"
           "  --frames N        stop after N frames\n"
           "  --screenshot FILE write the last frame (of --frames N, default 1) as a PNG\n"
           "  --scene NAME      open the content folder's scene NAME (e.g. Gallery) instead of the game\n"
           "  --size WxH        window size in pixels (default 720x1280)\n"
           "  --platform P      run as if on desktop, android or ios (what content shows per platform)\n"
           "  --tap X,Y         tap the screen point X,Y (pixels from the bottom left); repeatable,\n"
           "                    one tap every 10 frames from frame 3 (menus opened for screenshots)\n"
           "  --autoplay        the game plays itself (holds and steers by a plan)\n"
           "  --levels N        autoplay N levels in a row, print one line each; exit 0 if all were won\n"
           "  --check-levels    search each level for a winning lane plan; exit 1 if one has none\n"
           "  --timing          print the time to the first frame and CPU time per frame\n"
           "  --data-dir DIR    folder for the settings and progress files\n"
           "  --content DIR     content folder (scenes, templates, assets)\n"
           "  --version         print the version\n"
           "  --help            print this text\n";
}

// The first match wins. The flag and the environment variable are returned without a look at the
// disk, so a wrong folder there fails when its files are read instead of quietly giving way to
// another one.
std::string FindContentDir(const CommandLine& cl, const std::string& argv0) {
    if (!cl.contentDir.empty()) return cl.contentDir;
    if (const char* env = std::getenv("STACKSLICE_CONTENT"); env && *env) return env;
    std::error_code ec;
    // Resolves symbolic links, so a start through a link still looks beside the real executable.
    const auto exeDir = std::filesystem::weakly_canonical(std::filesystem::path(argv0), ec).parent_path();
    for (const auto& candidate : {exeDir / "content", exeDir / ".." / "share" / "stackslice" / "content"})
        if (std::filesystem::is_directory(candidate, ec)) return candidate.string();
    return STACKSLICE_SOURCE_CONTENT;
}

// Only works out the path; nothing is created here.
std::string FindDataDir(const CommandLine& cl, std::string& notice) {
    notice.clear();
    if (!cl.dataDir.empty()) return cl.dataDir;
    // A relative XDG_DATA_HOME is invalid and ignored, like an empty one.
    auto absolute = [](const char* name) -> std::optional<std::filesystem::path> {
        const char* value = std::getenv(name);
        if (!value || !*value || !std::filesystem::path(value).is_absolute()) return std::nullopt;
        return std::filesystem::path(value);
    };
    if (const auto xdg = absolute("XDG_DATA_HOME")) return (*xdg / "stackslice").string();
    if (const auto home = absolute("HOME")) return (*home / ".local" / "share" / "stackslice").string();
    std::error_code ec;
    // Made absolute so that the notice can say exactly where the files go; if that fails, the
    // relative name serves for both.
    const std::filesystem::path here = std::filesystem::absolute("stackslice-data", ec);
    const std::string dir = ec ? std::string("stackslice-data") : here.string();
    notice = "neither XDG_DATA_HOME nor HOME names an absolute folder: the settings and progress are saved in " + dir;
    return dir;
}

}  // namespace App
