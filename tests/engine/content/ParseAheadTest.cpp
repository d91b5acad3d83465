/*
 * Exercises ParseAhead, which reads and parses content files before the loader asks for them. Each
 * test writes files into a folder of its own, names them to Prepare or lets PrepareStart find
 * them, and then collects the results through Take, TakeFile, ContentLoader or a starting world. A
 * prepared result can be collected once, and a failed parse must give the same refusal as a direct
 * read. Prepared results are kept outside the tests' objects, so each test has to leave none
 * behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/Engine.h"
#include "engine/content/ParseAhead.h"
#include "engine/testing/World.h"

using namespace Engine;

namespace {

// The random number in the name keeps runs at the same time out of each other's folders.
struct Folder {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("stackslice-parseahead-" + std::to_string(std::random_device{}()));
    Folder() {
        for (const char* sub : {"scenes", "templates", "assets"}) std::filesystem::create_directories(dir / sub);
    }
    ~Folder() {
        // What was prepared belongs to no Folder and would otherwise last into the next test.
        ParseAhead::Clear();
        std::filesystem::remove_all(dir);
    }
    std::string Write(const std::string& file, const std::string& text) const {
        std::ofstream(dir / file, std::ios::binary) << text;
        return (dir / file).string();
    }
};

}  // namespace

TEST(ParseAhead, APreparedFileIsTakenOnceForItsOwnTextWithTheSameRefusal) {
    Folder f;
    const std::string scene = R"({"name": "S", "objects": [{"name": "A", "children": [{"template": "Menu"}]}]})";
    const std::string menu = R"({"name": "Menu", "children": []})";
    // Cut off after the colon, so the parser fails at a place where a value is due.
    const std::string bad = R"({"type": "Palette", "name": )";
    const std::string scenePath = f.Write("scenes/S.json", scene);
    const std::string menuPath = f.Write("templates/Menu.json", menu);
    const std::string badPath = f.Write("assets/bad.json", bad);
    const std::string changedPath = f.Write("assets/changed.json", "[1]");
    const std::string speltPath = f.Write("assets/spelt.json", "[3]");
    // The menu template is left out on purpose, as the scene has to bring it in. The last path
    // goes assets, ".", "..", assets and so ends at the same spelt.json that is asked for below by
    // its plain path.
    ParseAhead::Prepare({scenePath, badPath, changedPath, f.dir / "assets" / "." / ".." / "assets" / "spelt.json"});

    Json out;
    JsonReadError error;
    // Take has three answers: true for a parsed document, false for a prepared file that was
    // refused, and nullopt when there is nothing prepared to take.
    ASSERT_EQ(ParseAhead::Take(scene, scenePath, out, error), std::optional<bool>(true));
    EXPECT_EQ(out, ContentLoader::ParseText(scene, scenePath));
    EXPECT_EQ(ParseAhead::Take(scene, scenePath, out, error), std::nullopt) << "taken twice";
    // The scene named the template: it was prepared too.
    ASSERT_EQ(ParseAhead::Take(menu, menuPath, out, error), std::optional<bool>(true));
    EXPECT_EQ(out["name"], "Menu");

    ASSERT_EQ(ParseAhead::Take(bad, badPath, out, error), std::optional<bool>(false));
    Json unused;
    JsonReadError direct;
    // A direct read of the same text gives the error that the one read ahead must match, in both
    // place and expectation.
    ASSERT_FALSE(ReadJsonDocument(bad, ContentLoader::MaxJsonDepth, unused, direct));
    EXPECT_EQ(error.pointer, direct.pointer);
    EXPECT_EQ(error.expected, direct.expected);
    // One file is one file however its path is spelt.
    ASSERT_EQ(ParseAhead::Take("[3]", speltPath, out, error), std::optional<bool>(true));
    EXPECT_EQ(out, Json::parse("[3]"));
    // The text asked for is the one read, even when the file read ahead held another.
    EXPECT_EQ(ContentLoader::ParseText("[2]", changedPath), Json::parse("[2]"));
}

TEST(ParseAhead, AStartWithPreparedFilesRefusesABadAssetFileWithItsOneLine) {
    Folder f;
    f.Write("scenes/Main.json", R"({"name": "Main", "objects": []})");
    f.Write("assets/b.json", R"({"type": "Nothing", "name": "N"})");
    // Written after b.json, so its being refused first cannot come from the order of writing. The
    // lone bracket is not complete JSON, whereas b.json parses and could only fail later, on its
    // type.
    f.Write("assets/a.json", "[");
    ContentLoader::PrepareStart(f.dir, "Main");
    Testing::World world({.contentDir = f.dir, .firstScene = "Main"});
    try {
        world.Start();
        ADD_FAILURE() << "a bad asset file was accepted";
    } catch (const ContentError& e) {
        // The first file in order is the one refused, as without parsing ahead.
        EXPECT_EQ(e.File(), (f.dir / "assets/a.json").string());
        // rfind with position 0 looks only at the start, so this checks that the text begins with
        // these words.
        EXPECT_EQ(e.Expected().rfind("valid JSON (", 0), 0u) << e.what();
    }
}

// A caller that has not read the file takes the reading done ahead; a file
// that could not be read is left to the loader, which reports it.
TEST(ParseAhead, AFileTakenWithoutItsTextIsTheOneReadAheadAndAMissingOneIsTheLoadersToReport) {
    Folder f;
    const std::string goodPath = f.Write("assets/good.json", "[4]");
    const std::string badPath = f.Write("assets/bad.json", "[4,");
    const std::string missingPath = (f.dir / "assets" / "missing.json").string();
    ParseAhead::Prepare({goodPath, badPath, missingPath});

    Json out;
    JsonReadError error;
    ASSERT_EQ(ParseAhead::TakeFile(goodPath, out, error), std::optional<bool>(true));
    EXPECT_EQ(out, Json::parse("[4]"));
    EXPECT_EQ(ParseAhead::TakeFile(goodPath, out, error), std::nullopt) << "taken twice";
    EXPECT_EQ(ParseAhead::TakeFile(missingPath, out, error), std::nullopt);
    try {
        // The refusal found while reading ahead has to come out of ParseFile as a ContentError
        // that names the file.
        ContentLoader::ParseFile(badPath);
        ADD_FAILURE() << "a bad file is refused";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
    }
    EXPECT_THROW(ContentLoader::ParseFile(missingPath), ContentError);
    ParseAhead::Clear();
}
