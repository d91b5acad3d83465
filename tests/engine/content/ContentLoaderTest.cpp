/*
 * Checks how JSON text and folders become scenes, templates and data assets, how component fields
 * are written back, and how bad content is refused. The local types describe their fields to the
 * registry that LoaderOptions fills, so a test world can build them from the type names in the
 * JSON. Refusal tests catch the content error, compare its file, pointer or expectation, and then
 * confirm that the world kept nothing of the load. Cases run in worlds of their own because names
 * and asset counts belong to a world, whereas the EngineTests::Calls() log outlives it and is
 * cleared by hand.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "engine/Recorder.h"

using namespace Engine;

namespace {

// The gap between 0 and 3 matters: a writer that stored the position in the list would give 1 for
// Angry, not 3.
enum class Mood { Calm = 0, Angry = 3 };

struct Range {
    // The defaults stand in for members the JSON leaves out: {"max": 5} reads as min 0 and max 5.
    float min = 0;
    float max = 1;
    template <class B>
    static void Describe(B& t) {
        t.Field("min", &Range::min);
        t.Field("max", &Range::max);
    }
};

class Palette : public DataAsset {
public:
    Color tint;
    std::vector<int> counts;
    Ref<Template> prefab;
    // Left out of Describe, so it is neither read nor written; it counts how often OnLoaded has
    // run.
    int loaded = 0;
    template <class B>
    static void Describe(B& t) {
        t.Field("tint", &Palette::tint);
        t.Field("counts", &Palette::counts);
        t.Field("prefab", &Palette::prefab);
    }
    void OnLoaded() override { ++loaded; }
};

// One field per kind the loader must read and write: plain values, an enum, math types, a list of
// structs, and references to an object, a component and an asset.
class Everything : public Component {
public:
    bool flag = false;
    int count = 0;
    // Sixty-four bits wide because the scene stores 9000000000, which a 32-bit integer cannot
    // hold.
    std::int64_t big = 0;
    float speed = 0;
    std::string text;
    Mood mood = Mood::Calm;
    Vector3 offset{0, 0, 0};
    Quaternion turn{1, 0, 0, 0};
    Color color;
    std::vector<Range> ranges;
    Ref<SceneObject> other;
    Ref<EngineTests::Recorder> recorder;
    Ref<Palette> palette;
    template <class B>
    static void Describe(B& t) {
        t.Field("flag", &Everything::flag);
        t.Field("count", &Everything::count);
        t.Field("big", &Everything::big);
        t.Field("speed", &Everything::speed);
        t.Field("text", &Everything::text);
        t.Field("mood", &Everything::mood);
        t.Field("offset", &Everything::offset);
        t.Field("turn", &Everything::turn);
        t.Field("color", &Everything::color);
        t.Field("ranges", &Everything::ranges);
        t.Field("other", &Everything::other);
        t.Field("recorder", &Everything::recorder);
        t.Field("palette", &Everything::palette);
    }
};

// Copies its template when created (as a level manager builds its level).
class TemplateCopier : public Component {
public:
    Ref<Template> prefab;
    template <class B>
    static void Describe(B& t) {
        t.Field("prefab", &TemplateCopier::prefab);
    }

protected:
    void OnCreate() override {
        // Runs while the scene is still loading, so a template that cannot be built fails in the
        // middle of that load.
        if (prefab) Instantiate(*prefab);
    }
};

Testing::WorldOptions LoaderOptions() {
    return {.registerTypes = [](Registry& r) {
        EngineTests::RegisterTestTypes(r);
        // Enum names have to be registered for "Angry" to be readable; the same list supplies the
        // names quoted when a value such as "Sad" is refused.
        r.Enum<Mood>({{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
        r.Type<Palette>();
        r.Type<Everything>();
        r.Type<TemplateCopier>();
    }};
}

// Holder refers to its own child, Kid, which appears later in the text, so references must be
// resolved after the objects exist. Kid is inactive and gives no position, which the test uses to
// check path lookup and the inherited transform.
const char* kScene = R"({"name": "All", "objects": [
  {"name": "Holder", "tag": "Player", "layer": 5, "position": [1, 2, 3], "scale": [2, 2, 2],
   "components": [{"type": "Everything", "fields": {
     "flag": true, "count": -7, "big": 9000000000, "speed": 0.55, "text": "héllo", "mood": "Angry",
     "offset": [1, 0.5, -2], "turn": [0, 90, 0], "color": "#FF800080",
     "ranges": [{"min": 1, "max": 2}, {"max": 5}],
     "other": {"object": "Holder/Kid"}, "recorder": {"object": "Holder/Kid"},
     "palette": {"asset": "Warm"}}}],
   "children": [{"name": "Kid", "active": false, "components": [{"type": "Recorder"}]}]}
]})";

}  // namespace

TEST(ContentLoader, ReadsEveryFieldKindAndWritesThemBack) {
    Testing::World world(LoaderOptions());
    // Crate comes before the palette, and the palette before the scene, because an asset reference
    // is refused when nothing of that name is loaded.
    world.LoadTemplateJson(R"({"name": "Crate"})");
    auto& palette = dynamic_cast<Palette&>(world.LoadAssetJson(
        R"({"type": "Palette", "name": "Warm", "fields": {"tint": [1, 0, 0], "counts": [3, 4], "prefab": {"asset": "Crate"}}})"));
    // OnLoaded ran exactly once for the one load.
    EXPECT_EQ(palette.loaded, 1);
    EXPECT_EQ(palette.counts, (std::vector<int>{3, 4}));
    ASSERT_TRUE(palette.prefab);
    EXPECT_EQ(palette.prefab->Name(), "Crate");
    // The template Crate is loaded as well but is not a DataAsset, so the palette is the single
    // match.
    EXPECT_EQ(world.GetRuntime().Assets().FindObjectsOfTypeAll<DataAsset>().size(), 1u);

    Scene& scene = world.LoadSceneJson(kScene);
    SceneObject& holder = *scene.Find("Holder");
    EXPECT_EQ(holder.Tag(), "Player");
    EXPECT_EQ(holder.Layer(), 5);
    EXPECT_EQ(holder.GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_FALSE(scene.Find("Holder/Kid")->ActiveInHierarchy());
    // Kid's own offset is zero, so its world position is Holder's (1, 2, 3); Holder's scale of 2
    // has nothing to enlarge.
    EXPECT_EQ(scene.Find("Holder/Kid")->GetTransform().Position(), Vector3(1, 2, 3));
    auto& e = *holder.GetComponent<Everything>();
    EXPECT_TRUE(e.flag);
    EXPECT_EQ(e.count, -7);
    EXPECT_EQ(e.big, 9000000000);
    EXPECT_FLOAT_EQ(e.speed, 0.55f);
    EXPECT_EQ(e.text, "héllo");
    EXPECT_EQ(e.mood, Mood::Angry);
    EXPECT_EQ(e.ranges.size(), 2u);
    EXPECT_FLOAT_EQ(e.ranges[1].min, 0);
    EXPECT_FLOAT_EQ(e.ranges[1].max, 5);
    // In "#FF800080" the second pair is green: hexadecimal 80 is 128, stored as 128/255, about
    // 0.502.
    EXPECT_NEAR(e.color.g, 128 / 255.0f, 1e-6);
    // Three numbers are read as angles in degrees: 90 about Y carries the forward axis (0, 0, 1)
    // to (1, 0, 0), so x is near 1.
    const Vector3 turned = e.turn * Vector3(0, 0, 1);
    EXPECT_NEAR(turned.x, 1, 1e-5);
    EXPECT_EQ(e.other.Get(), scene.Find("Holder/Kid"));
    // The recorder field names an object in the JSON, yet the reference ends at the Recorder
    // component on that object.
    EXPECT_EQ(&e.recorder->GetSceneObject(), scene.Find("Holder/Kid"));
    EXPECT_EQ(e.palette.Get(), &palette);

    // Writing, then reading into a fresh component, gives the same values.
    const TypeInfo& type = *world.GetRegistry().Find<Everything>();
    WriteContext w;
    const Json written = WriteFields(type, &e, w);
    // The shortest text that gives the same float back. Widening 0.55f to a double first would
    // print extra digits such as 0.550000011920929.
    EXPECT_EQ(written["speed"].dump(), "0.55");
    // Enums are written as their number, although the scene gave the name; reading accepts either
    // form.
    EXPECT_EQ(written["mood"], 3);
    SceneObject& copy = Instantiate(holder);
    auto& c = *copy.GetComponent<Everything>();
    EXPECT_EQ(WriteFields(type, &c, w)["text"], written["text"]);
    // Every value but the references into the copy is the same.
    Json copied = WriteFields(type, &c, w), original = written;
    // These two references point inside the copied tree, so they rightly differ between original
    // and copy. They are dropped from both sides before the comparison and checked by address
    // instead; the palette lies outside the tree and stays in.
    for (const char* intoCopy : {"other", "recorder"}) {
        copied.erase(intoCopy);
        original.erase(intoCopy);
    }
    // Comparing the dumped text also compares member order and number formatting.
    EXPECT_EQ(copied.dump(), original.dump());
    EXPECT_EQ(c.palette.Get(), &palette);
    EXPECT_EQ(c.other.Get(), &copy.GetTransform().GetChild(0).GetSceneObject());
}

TEST(ContentLoader, RefusesMalformedFilesWithFilePointerAndExpectation) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The pointer names the deepest offending value. An unknown member is reported at its own name
    // (/objects/0/colour), while a missing one is reported at the object that lacks it
    // (/objects/0/components/0). Numbers meet two limits: 1e400 is too large even for a double and
    // fails in parsing, whereas 1e39 parses but does not fit a float field.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"count": "three"}}]}]})",
         "<test scene>: /objects/0/components/0/fields/count: expected an integer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"speeed": 1}}]}]})",
         "<test scene>: /objects/0/components/0/fields/speeed: expected a field of Everything (it has no field 'speeed')"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nothing"}]}]})",
         "<test scene>: /objects/0/components/0/type: expected a registered component type (there is no component 'Nothing')"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"mood": "Sad"}}]}]})",
         "<test scene>: /objects/0/components/0/fields/mood: expected one of Calm, Angry or a number"},
        {R"({"objects": [{"name": "A", "layer": 40}]})", "<test scene>: /objects/0/layer: expected a layer from 0 to 31"},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})",
         "<test scene>: /objects/0/position: expected an array of 3 numbers"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"palette": {"asset": "Cold"}}}]}]})",
         "<test scene>: /objects/0/components/0/fields/palette/asset: expected the name of a loaded asset or template (there is no 'Cold')"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"recorder": {"object": "A"}}}]}]})",
         "<test scene>: /objects/0/components/0/fields/recorder/object: expected an object with a component of the field's type at 'A'"},
        {R"({"objects": [{"name": "A", "colour": 1}]})",
         "<test scene>: /objects/0/colour: expected one of name, tag, layer, active, position, rotation, scale, components, children, template"},
        {R"({"objects": [{"name": "A", "components": [{"fields": {}}]}]})",
         "<test scene>: /objects/0/components/0: expected a member \"type\" in a component {\"type\": name, \"enabled\": true or false, \"fields\": {...}}"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "enable": false}]}]})",
         "<test scene>: /objects/0/components/0/enable: expected one of type, enabled, fields"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "enabled": 0}]}]})",
         "<test scene>: /objects/0/components/0/enabled: expected true or false"},
        {R"({"objects": [{"name": 7}]})", "<test scene>: /objects/0/name: expected a string"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "tag": ["x"]}]}]})",
         "<test scene>: /objects/0/children/0/tag: expected a string"},
        {R"({"name": "S", "object": []})", "<test scene>: /object: expected one of name, objects"},
        {R"([])", "<test scene>: /: expected a scene {\"name\": name, \"objects\": [...]}"},
        // Whatever the JSON library refuses, and numbers the field's type cannot hold.
        {R"({"objects": [{"name": "A", "position": [0, 1e400, 0]}]})",
         "<test scene>: /objects/0/position/1: expected a number that a double can hold (number overflow parsing '1e400')"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"speed": 3.5e38}}]}]})",
         "<test scene>: /objects/0/components/0/fields/speed: expected a number within the range of a float (-3.4028235e38 to 3.4028235e38)"},
        {R"({"objects": [{"name": "A", "position": [1e39, 0, 0]}]})",
         "<test scene>: /objects/0/position/0: expected a number within the range of a float (-3.4028235e38 to 3.4028235e38)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"color": [0, -1e39, 0]}}]}]})",
         "<test scene>: /objects/0/components/0/fields/color/1: expected a number within the range of a float (-3.4028235e38 to 3.4028235e38)"},
        {R"({"objects": [{"name": "A", "rotation": [0, 0, 0, 4e38]}]})",
         "<test scene>: /objects/0/rotation/3: expected a number within the range of a float (-3.4028235e38 to 3.4028235e38)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"recorder": {"ptr": "x"}}}]}]})",
         "<test scene>: /objects/0/components/0/fields/recorder/ptr: expected the index of an object of this copy"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"ranges": [{"min": 1}, {"max": 1e39}]}}]}]})",
         "<test scene>: /objects/0/components/0/fields/ranges/1/max: expected a number within the range of a float (-3.4028235e38 to 3.4028235e38)"},
        {R"({"objects": [)",
         "<test scene>: /objects/0: expected valid JSON (parse error at line 1, column 14: syntax error while parsing value - "
         "unexpected end of input; expected '[', '{', or a literal)"},
    };
    for (const auto& c : cases) {
        Testing::World world(LoaderOptions());
        // The log is shared by all worlds, so entries from an earlier case would look like hooks
        // run by this one.
        EngineTests::Calls().clear();
        try {
            world.LoadSceneJson(c.json);
            // Reached only if the load did not throw; without it an accepted file would pass
            // unnoticed.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // A refusal leaves no scene behind, and the empty log shows that checking finished before
        // any recorded hook could run, even when an earlier part of the file was valid.
        EXPECT_TRUE(world.GetRuntime().LoadedScenes().empty());
        EXPECT_TRUE(EngineTests::Calls().empty()) << "a hook ran for a refused file";
    }
}

TEST(ContentLoader, NestingIsRefusedBeyondTheStatedDepthBeforeAnythingWalksIt) {
    // Generation g of an object tree sits at JSON depth 2 g + 1: 127 fit in the limit.
    auto tree = [](int generations) {
        std::string open, close;
        for (int i = 0; i < generations; ++i) {
            open += R"({"name": "n", "children": [)";
            close += "]}";
        }
        // The root object is level 1 and its "objects" array level 2, so the first generation is
        // at level 3 and its "children" array at level 4. Each further generation adds two levels.
        return R"({"objects": [)" + open + close + "]}";
    };
    {
        Testing::World world(LoaderOptions());
        // The 126th generation sits at level 253 and its empty children array at 254, inside the
        // limit of 256.
        Scene& scene = world.LoadSceneJson(tree(126));
        EXPECT_EQ(scene.RootObjects().size(), 1u);
    }
    // With 128 generations the last object would be at level 257, just past the limit. The two far
    // larger inputs would exhaust the stack of a reader that recursed through everything before
    // checking the depth.
    for (const std::string& json : {tree(128), tree(10000), "[" + std::string(100000, '[')}) {
        Testing::World world(LoaderOptions());
        try {
            world.LoadSceneJson(json);
            ADD_FAILURE() << "accepted " << json.size() << " bytes";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.Expected(), "at most 256 levels of nested arrays and objects");
            // The pointer stops at the first value that is too deep. For bare arrays that is 256
            // steps of "/0", two characters each, so 512. For trees it is "/objects/0" followed by
            // 127 steps of "/children/0", 11 characters each, which leads to generation 128.
            EXPECT_EQ(e.Pointer().size(), json[0] == '[' ? 2u * 256 : std::string("/objects/0").size() + 127u * 11) << e.Pointer().substr(0, 40);
        }
        EXPECT_TRUE(world.GetRuntime().LoadedScenes().empty());
    }
}

TEST(ContentLoader, OnlyTheJsonFilesOfTheFoldersAreRead) {
    Testing::World world(LoaderOptions());
    const auto dir = world.DataDir() / "content";
    // A directory whose name ends in .json must be passed over, not opened as a file.
    std::filesystem::create_directories(dir / "assets" / "folder.json");
    std::filesystem::create_directories(dir / "elsewhere");
    std::ofstream(dir / "assets" / "Warm.json") << R"({"type": "Palette", "name": "Warm"})";
    std::ofstream(dir / "elsewhere" / "Cool.json") << R"({"type": "Palette", "name": "Cool"})";
    // The target lies in a folder that is not read, so Cool can be found only by following the
    // link.
    std::filesystem::create_symlink(dir / "elsewhere" / "Cool.json", dir / "assets" / "Cool.json");
    // None of these has .json as its extension. For the name ".json" the standard path rules treat
    // the whole name as the stem, leaving the extension empty. Their contents are invalid, so
    // reading any one of them would make the load fail.
    for (const char* other : {"notes.txt", "Warm.json.bak", ".json"}) std::ofstream(dir / "assets" / other) << "not JSON";
    ContentLoader::LoadAssets(world.GetRuntime(), dir);
    auto& assets = world.GetRuntime().Assets();
    // Warm and the linked Cool, and nothing else.
    EXPECT_EQ(assets.Count(), 2u);
    EXPECT_NE(assets.Find<Palette>("Warm"), nullptr);
    EXPECT_NE(assets.Find<Palette>("Cool"), nullptr);
}

TEST(ContentLoader, TemplatesThatContainThemselvesAndTakenNamesAreRefused) {
    struct Case {
        const char* name;
        // The A and B templates carry no name member, so they are known by their file names.
        // Building A leads into B, and B asks for A while A is still under way, which is why
        // B.json is the file blamed.
        std::vector<std::pair<std::string, std::string>> files;  // relative path, JSON
        std::string file;                                           // the refused one
        // Holds only the start of the message; for the taken names, the text goes on after "is
        // taken by ".
        std::string message;
    } cases[] = {
        {"a template inside itself",
         {{"templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})"}},
         "templates/Loop.json",
         "/children/0/template: expected no template that contains itself ('Loop' is used inside itself)"},
        {"two templates inside each other",
         {{"templates/A.json", R"({"children": [{"template": "B"}]})"}, {"templates/B.json", R"({"children": [{"template": "A"}]})"}},
         "templates/B.json", "/children/0/template: expected no template that contains itself ('A' is used inside itself)"},
        {"two assets of one name",
         {{"assets/a.json", R"({"type": "Palette", "name": "Warm"})"}, {"assets/b.json", R"({"type": "Palette", "name": "Warm"})"}},
         "assets/b.json", "/name: expected a name that no other asset or template has ('Warm' is taken by "},
        {"an asset named like a template",
         {{"templates/Warm.json", R"({"name": "Warm"})"}, {"assets/a.json", R"([{"type": "Palette", "name": "Warm"}])"}},
         "assets/a.json", "/0/name: expected a name that no other asset or template has ('Warm' is taken by "},
    };
    // The last case shows that templates and assets share one set of names, and that templates are
    // taken first, since the asset file is the one refused. Its pointer starts with /0 because an
    // asset file may hold an array of assets.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::World world(LoaderOptions());
        const auto dir = world.DataDir() / "content";
        std::filesystem::create_directories(dir / "assets");
        std::filesystem::create_directories(dir / "templates");
        for (const auto& [path, json] : c.files) std::ofstream(dir / path) << json;
        try {
            ContentLoader::LoadAssets(world.GetRuntime(), dir);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), (dir / c.file).string());
            EXPECT_TRUE(std::string(e.what()).starts_with((dir / c.file).string() + ": " + c.message)) << e.what();
        }
        // The load takes effect as a whole: the valid file that came before the refused one is not
        // kept either.
        EXPECT_EQ(world.GetRuntime().Assets().Count(), 0u);
    }
    // Also against what is loaded already.
    Testing::World world(LoaderOptions());
    world.LoadAssetJson(R"({"type": "Palette", "name": "Warm"})");
    EXPECT_THROW(world.LoadAssetJson(R"({"type": "Palette", "name": "Warm"})"), ContentError);
    // The first Warm survives the refused second one.
    EXPECT_EQ(world.GetRuntime().Assets().Count(), 1u);
}

TEST(ContentLoader, TemplatesBuiltOnFirstUseRefuseABadFileThenWithTheLineTheLoadWouldHaveGiven) {
    const std::pair<std::string, std::string> bad[] = {
        {"Loop", R"({"name": "Loop", "children": [{"template": "Loop"}]})"},
        {"Typo", R"({"name": "Typo", "components": [{"type": "Nope"}]})"},
        {"Broken", R"({"name": "Broken", "children": [})"},
    };
    // Writes each file as its name plus .json inside the given world's data folder, and returns
    // the content folder to load.
    auto folder = [](Testing::World& world, const std::vector<std::pair<std::string, std::string>>& files) {
        const auto dir = world.DataDir() / "content";
        std::filesystem::create_directories(dir / "templates");
        for (const auto& [name, json] : files) std::ofstream(dir / "templates" / (name + ".json")) << json;
        return dir;
    };
    std::vector<std::pair<std::string, std::string>> all{{"Good", R"({"name": "Good", "children": [{"name": "Kid"}]})"}};
    std::map<std::string, std::string> atLoad;  // what loading each bad file at once says
    for (const auto& file : bad) {
        all.push_back(file);
        Testing::World world(LoaderOptions());
        try {
            ContentLoader::LoadAssets(world.GetRuntime(), folder(world, {file}));
            ADD_FAILURE() << file.first << " accepted";
        } catch (const ContentError& e) {
            // The message begins with a path inside this world's data folder. Cutting that prefix
            // off leaves text that can be compared with the message from another world.
            atLoad[file.first] = std::string(e.what()).substr(world.DataDir().string().size());
        }
    }

    Testing::World world(LoaderOptions());
    // The last argument puts off building: all four templates are registered, bad ones included,
    // and their faults come out on first use.
    ContentLoader::LoadAssets(world.GetRuntime(), folder(world, all), true);
    auto& assets = world.GetRuntime().Assets();
    // Even Broken, which is not valid JSON, is counted, so registering a template does not need
    // its text to parse.
    ASSERT_EQ(assets.Count(), all.size());
    for (const auto& [name, json] : all) EXPECT_FALSE(assets.Find<Template>(name)->IsBuilt()) << name;
    // Asking for the root is what builds a template. The good one succeeds although three bad ones
    // are registered beside it.
    ASSERT_NE(assets.Find<Template>("Good")->Root(), nullptr);
    EXPECT_NE(assets.Find<Template>("Good")->Root()->GetTransform().Find("Kid"), nullptr);
    for (const auto& [name, json] : bad) {
        SCOPED_TRACE(name);
        Template& tpl = *assets.Find<Template>(name);
        // The second attempt must fail with the same message as the first, so a failed build may
        // leave neither a null root nor a half-finished one to be returned later.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                tpl.Root();
                ADD_FAILURE() << "built";
            } catch (const LateContentError& e) {
                EXPECT_EQ(std::string(e.what()).substr(world.DataDir().string().size()), atLoad[name]);
            }
        }
        EXPECT_TRUE(tpl.Storage().RootObjects().empty()) << "nothing half-built is kept";
    }
    // A hook that copies a bad one does not log it and go on: the load fails.
    EXPECT_THROW(world.LoadSceneJson(R"({"objects": [{"name": "Maker", "components": [
        {"type": "TemplateCopier", "fields": {"prefab": {"asset": "Typo"}}}]}]})"),
                 LateContentError);
    // Recorded errors would mean the failure was absorbed inside OnCreate's handling; it has to
    // reach the caller of the load.
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}

TEST(ContentLoader, RefusedAssetFolderAddsNoAsset) {
    Testing::World world(LoaderOptions());
    const auto dir = world.DataDir() / "content";
    std::filesystem::create_directories(dir / "assets");
    // A valid asset whose name sorts first, so the refusal of b.json has something that must not
    // be kept.
    std::ofstream(dir / "assets" / "a.json") << R"({"type": "Palette", "name": "Good", "fields": {}})";
    std::ofstream(dir / "assets" / "b.json") << R"({"type": "Palette", "name": "Bad", "fields": {"counts": 3}})";
    try {
        ContentLoader::LoadAssets(world.GetRuntime(), dir);
        ADD_FAILURE() << "accepted a bad asset";
    } catch (const ContentError& e) {
        // The pointer starts at the asset itself because the file holds one asset and not an
        // array.
        EXPECT_EQ(e.Pointer(), "/fields/counts");
        EXPECT_EQ(e.Expected(), "an array");
        EXPECT_NE(e.File().find("b.json"), std::string::npos);
    }
    EXPECT_EQ(world.GetRuntime().Assets().Count(), 0u);
}

TEST(ContentLoader, RefusesMalformedAssetHeaders) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The pointer is "/" when the asset object itself is at fault, here for lacking a name.
    // Everything is a registered type but a component, so it is still refused as a data asset.
    const Case cases[] = {
        {R"({"type": "Palette", "fields": {}})",
         "<test asset>: /: expected a member \"name\" in a data asset {\"type\": name, \"name\": name, \"fields\": {...}}"},
        {R"({"type": "Palette", "name": "P", "feilds": {}})", "<test asset>: /feilds: expected one of type, name, fields"},
        {R"({"type": 3, "name": "P"})", "<test asset>: /type: expected a string"},
        {R"({"type": "Everything", "name": "P"})",
         "<test asset>: /type: expected a registered data-asset type (there is no data asset 'Everything')"},
    };
    for (const auto& c : cases) {
        Testing::World world(LoaderOptions());
        try {
            world.LoadAssetJson(c.json);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(world.GetRuntime().Assets().Count(), 0u);
    }
}

TEST(ContentLoader, TemplateNodeCopiesTheTemplateAndOverridesListedFields) {
    Testing::World world(LoaderOptions());
    // Both fields start with values of their own, so an override of count alone can be told apart
    // from a component that was replaced whole.
    world.LoadTemplateJson(R"({"name": "Post", "components": [{"type": "Everything", "fields": {"count": 1, "text": "keep"}}],
                              "children": [{"name": "Top"}]})");
    Scene& scene = world.LoadSceneJson(R"({"objects": [
      {"template": "Post", "name": "Left", "position": [-2, 0, 0],
       "components": [{"type": "Everything", "fields": {"count": 5}}]}]})");
    // The node's name replaces the template's, so the copy is found as Left; its child Top comes
    // from the template.
    SceneObject* left = scene.Find("Left");
    ASSERT_NE(left, nullptr);
    EXPECT_NE(scene.Find("Left/Top"), nullptr);
    // Naming Everything again changes the component copied from the template and does not add a
    // second one.
    EXPECT_EQ(left->GetComponents<Everything>().size(), 1u);
    EXPECT_EQ(left->GetComponent<Everything>()->count, 5);
    // Not listed in the node, so the template's value remains.
    EXPECT_EQ(left->GetComponent<Everything>()->text, "keep");
    EXPECT_EQ(left->GetTransform().Position(), Vector3(-2, 0, 0));
}

TEST(ContentLoader, RepeatedKeysKeepTheirFirstPlaceAndTheirLastValue) {
    // Small objects and large ones (looked up otherwise) alike.
    std::string many = R"({"k0": 0)", manyExpected = R"({"k0":0)";
    for (int i = 1; i < 40; ++i) {
        many += ", \"k" + std::to_string(i) + "\": " + std::to_string(i);
        // The second "k3" comes at the very end of the input, but its value 99 must appear in the
        // fourth place, where the key was first seen.
        manyExpected += ",\"k" + std::to_string(i) + "\":" + std::to_string(i == 3 ? 99 : i);
    }
    many += R"(, "k3": 99})";
    manyExpected += "}";
    const std::pair<std::string, std::string> cases[] = {
        {R"({"b": 1, "a": [1, {"x": 2, "x": 3}], "b": {"c": 4}})", R"({"b":{"c":4},"a":[1,{"x":3}]})"},
        {many, manyExpected},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ContentLoader::ParseText(text, "<test>").dump(), expected);
}

TEST(ContentLoader, ASceneReadAgainFollowsItsText) {
    Testing::World world(LoaderOptions());
    const std::string first = R"({"objects": [{"name": "First"}]})", second = R"({"objects": [{"name": "Second"}]})";
    // First returns after Second, so a result remembered from an earlier read may be reused only
    // when the text is the same.
    for (const std::string* text : {&first, &second, &first}) {
        Scene& scene = world.LoadSceneJson(*text);
        ASSERT_EQ(scene.RootObjects().size(), 1u);
        // Compares addresses, which works because the loop points at the two strings themselves
        // and not at copies.
        EXPECT_EQ(scene.RootObjects()[0]->Name(), text == &first ? "First" : "Second");
    }
}
