#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace App {

namespace {
bool ParseCount(const std::string& text, long long& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && out >= 0;
}
}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs " + what;
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--frames") {
            auto v = value("a number of frames");
            if (!v) return std::nullopt;
            if (!ParseCount(*v, cl.frames)) {
                error = "--frames needs a whole number of frames, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            auto v = value("a folder");
            if (!v) return std::nullopt;
            cl.dataDir = *v;
        } else if (a == "--content") {
            auto v = value("a folder");
            if (!v) return std::nullopt;
            cl.contentDir = *v;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    return cl;
}

std::string UsageText() {
    return "usage: stackslice [options]\n"
           "  --headless        run without a window\n"
           "  --frames N        stop after N frames\n"
           "  --data-dir DIR    folder for the settings and progress files\n"
           "  --content DIR     content folder (scenes, templates, assets)\n"
           "  --version         print the version\n"
           "  --help            print this text\n";
}

std::string FindContentDir(const CommandLine& cl, const std::string& argv0) {
    if (!cl.contentDir.empty()) return cl.contentDir;
    if (const char* env = std::getenv("STACKSLICE_CONTENT"); env && *env) return env;
    std::error_code ec;
    const auto exeDir = std::filesystem::weakly_canonical(std::filesystem::path(argv0), ec).parent_path();
    for (const auto& candidate : {exeDir / "content", exeDir / ".." / "share" / "stackslice" / "content"})
        if (std::filesystem::is_directory(candidate, ec)) return candidate.string();
    return STACKSLICE_SOURCE_CONTENT;
}

std::string FindDataDir(const CommandLine& cl) {
    if (!cl.dataDir.empty()) return cl.dataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (std::filesystem::path(xdg) / "stackslice").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (std::filesystem::path(home) / ".local" / "share" / "stackslice").string();
    return "stackslice-data";
}

}  // namespace App
