// Reads the #include lines of every source of the four layers and checks each
// arrow against the two tables of engine/README.md: the layers, and the
// engine's folders. A new engine folder must get its row in the table.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = STACKSLICE_SOURCE_ROOT;

using Table = std::map<std::string, std::set<std::string>>;

// The rows of the markdown table whose header starts with `header`:
// | `name` | `a` `b` ... | (further cells are prose; "-" for none).
Table ReadTable(const std::string& header) {
    std::ifstream in(kRoot / "engine/README.md");
    std::string line;
    Table table;
    bool inside = false;
    const std::regex name("`([^`]+)`");
    while (std::getline(in, line)) {
        if (!inside) {
            inside = line.rfind(header, 0) == 0;
            continue;
        }
        if (line.empty() || line[0] != '|') break;
        if (line.find("---") != std::string::npos) continue;
        const std::size_t bar = line.find('|', 1), next = line.find('|', bar + 1);
        const std::string left = line.substr(1, bar - 1), right = line.substr(bar + 1, next - bar - 1);
        std::smatch m;
        if (!std::regex_search(left, m, name)) continue;
        std::set<std::string>& allowed = table[m[1]];
        for (std::sregex_iterator it(right.begin(), right.end(), name), end; it != end; ++it) allowed.insert((*it)[1]);
    }
    return table;
}

struct Include {
    std::string file;  // relative to the repository
    int line;
    std::string target;  // as written, e.g. "engine/core/Log.h"
};

std::vector<Include> IncludesUnder(const std::string& dir) {
    std::vector<Include> out;
    const std::regex include(R"(^\s*#\s*include\s*\"([^\"]+)\")");
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / dir)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            std::smatch m;
            if (std::regex_search(text, m, include))
                out.push_back({fs::relative(entry.path(), kRoot).generic_string(), number, m[1]});
        }
    }
    return out;
}

std::string FirstPart(const std::string& path) { return path.substr(0, path.find('/')); }

// The engine folder of a path inside engine/ ("core" for engine/core/Log.h;
// "" for the files at the top of engine/, which bring the layer together).
std::string EngineFolder(const std::string& path) {
    const std::string rest = path.substr(std::string("engine/").size());
    const std::size_t slash = rest.find('/');
    return slash == std::string::npos ? "" : rest.substr(0, slash);
}

// Names a cycle of the table, or returns "" when there is none.
std::string FindCycle(const Table& table) {
    std::map<std::string, int> state;  // 1 visiting, 2 done
    std::vector<std::string> path;
    std::function<std::string(const std::string&)> visit = [&](const std::string& node) -> std::string {
        state[node] = 1;
        path.push_back(node);
        auto it = table.find(node);
        if (it != table.end())
            for (const std::string& next : it->second) {
                if (state[next] == 1) {
                    std::string cycle;
                    for (auto p = std::find(path.begin(), path.end(), next); p != path.end(); ++p) cycle += *p + " -> ";
                    return cycle + next;
                }
                if (state[next] == 0)
                    if (std::string c = visit(next); !c.empty()) return c;
            }
        path.pop_back();
        state[node] = 2;
        return "";
    };
    for (const auto& [node, _] : table)
        if (state[node] == 0)
            if (std::string c = visit(node); !c.empty()) return c;
    return "";
}

const char* const kLayers[] = {"engine", "framework", "game", "app"};

}  // namespace

TEST(IncludeOrder, TablesAreReadAndHaveNoCycle) {
    const Table layers = ReadTable("| layer |");
    const Table folders = ReadTable("| folder |");
    ASSERT_EQ(layers.size(), 4u) << "the layer table of engine/README.md";
    ASSERT_GE(folders.size(), 10u) << "the folder table of engine/README.md";
    EXPECT_EQ(FindCycle(layers), "");
    EXPECT_EQ(FindCycle(folders), "");
    for (const auto& entry : fs::directory_iterator(kRoot / "engine")) {
        if (!entry.is_directory()) continue;
        EXPECT_TRUE(folders.count(entry.path().filename().string()))
            << "engine/" << entry.path().filename().string() << "/ has no row in the folder table of engine/README.md";
    }
}

TEST(IncludeOrder, LayersIncludeOnlyTheLayersBelow) {
    const Table layers = ReadTable("| layer |");
    std::ostringstream wrong;
    for (const char* layer : kLayers)
        for (const Include& inc : IncludesUnder(layer)) {
            const std::string to = FirstPart(inc.target);
            if (!layers.count(to) || to == layer) continue;  // a library's or this layer's own header
            if (!layers.at(layer).count(to))
                wrong << inc.file << ":" << inc.line << ": " << layer << " includes " << inc.target
                      << ", but the layer table does not let " << layer << " include " << to << "\n";
        }
    EXPECT_EQ(wrong.str(), "");
}

TEST(IncludeOrder, EngineFoldersIncludeOnlyTheFoldersTheTableAllows) {
    const Table folders = ReadTable("| folder |");
    std::ostringstream wrong;
    for (const Include& inc : IncludesUnder("engine")) {
        if (FirstPart(inc.target) != "engine") continue;
        const std::string from = EngineFolder(inc.file), to = EngineFolder(inc.target);
        if (from.empty() || to.empty() || from == to) continue;
        auto row = folders.find(from);
        if (row == folders.end() || !row->second.count(to))
            wrong << inc.file << ":" << inc.line << ": " << from << "/ includes " << inc.target
                  << ", but the folder table does not let " << from << "/ include " << to << "/\n";
    }
    EXPECT_EQ(wrong.str(), "");
}
