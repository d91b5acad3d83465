/*
 * Feeds arbitrary bytes to the save file and content readers and aborts the process if a reader
 * does anything but accept them or throw ContentError. Save text that is accepted is also written
 * out and read back to see that its values survive. Scenes and save files use one long-lived world
 * with the game's types and content, while assets and templates are read into short-lived worlds.
 * The seed functions supply inputs to start from.
 */
#include "fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/content/ContentLoader.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/testing/World.h"
#include "framework/Register.h"
#include "framework/SaveFile.h"
#include "game/ApplicationSettings.h"
#include "game/PersistentDataStorage.h"
#include "game/Register.h"

namespace Fuzz {

namespace {

// An unset or empty STACKSLICE_CONTENT falls back to the path fixed at build time.
std::filesystem::path ContentDir() {
    const char* env = std::getenv("STACKSLICE_CONTENT");
    return env && *env ? env : STACKSLICE_SOURCE_CONTENT;
}

void RegisterGame(Engine::Registry& r) {
    Varrow::Register(r);
    TheGame::Register(r);
}

// abort() raises a signal that libFuzzer reports as a crash, together with the input that caused
// it. As the function never returns, Accepted needs no return value after calling it.
[[noreturn]] void Fault(const char* where, const char* what) {
    std::fprintf(stderr, "fuzz fault in %s: %s\n", where, what);
    std::fflush(stderr);
    std::abort();
}

// Runs `read`; a refusal with the reader's own error is fine, anything else is a fault.
template <class Fn>
bool Accepted(const char* where, Fn&& read) {
    // The ContentError handler has to come first: the wider handlers below it turn whatever they
    // catch into a fault.
    try {
        read();
        return true;
    } catch (const Engine::ContentError&) {
        return false;
    } catch (const std::exception& e) {
        Fault(where, e.what());
    } catch (...) {
        Fault(where, "an exception that is not a std::exception");
    }
}

// One engine with the game's types and the content's assets and templates,
// kept for the whole run (scenes refer to them).
Engine::Testing::World& ContentWorld() {
    // Built on first use and never deleted, so no teardown runs at exit, when other statics may
    // already be gone. LoadAssets is called outside Accepted, so an error in the content itself is
    // not mistaken for a refused input.
    static Engine::Testing::World* world = [] {
        auto* w = new Engine::Testing::World({.registerTypes = RegisterGame});
        Engine::ContentLoader::LoadAssets(w->GetRuntime(), ContentDir());
        return w;
    }();
    // The world outlives the single input, so without this its log would grow over the whole run.
    world->ClearLog();
    return *world;
}

// Compares values, not bytes, so input with unusual spacing passes as long as its fields survive.
// The accepted fields are formatted in both forms, each form is read into a fresh Store, and the
// fields of that Store must equal the first set. Refused input ends the function early.
template <class Store>
void ReadAndRoundTrip(const std::string& text, const char* where) {
    Store read;
    if (!Accepted(where, [&] { Varrow::SaveFile::ReadSavedFields(read, text, "fuzz.txt"); })) return;
    // What was accepted is written and read back unchanged, in both forms.
    const Engine::Json fields = Varrow::SaveFile::SavedFields(read);
    for (bool compressed : {true, false}) {
        const std::string written = Varrow::SaveFile::FormatText(fields, compressed);
        Store again;
        // Here even a ContentError is a fault, because the text comes from the program's own
        // writer.
        try {
            Varrow::SaveFile::ReadSavedFields(again, written, "written.txt");
        } catch (const std::exception& e) {
            Fault(where, (std::string("a written file is refused: ") + e.what() + " in " + written).c_str());
        }
        if (Varrow::SaveFile::SavedFields(again) != fields) Fault(where, ("a written file reads back otherwise: " + written).c_str());
    }
}

std::string ReadFile(const std::filesystem::path& p) {
    // Binary mode hands the bytes on as they are, without newline translation on platforms that do
    // it.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

void SaveFile(const std::uint8_t* data, std::size_t size) {
    ContentWorld();  // the registry the stores' types are found in
    // The length is passed explicitly because the input may contain zero bytes and has no
    // terminator.
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadAndRoundTrip<TheGame::ApplicationSettings>(text, "the settings file");
    ReadAndRoundTrip<TheGame::PersistentDataStorage>(text, "the progress file");
}

void ContentFile(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        Engine::Runtime& runtime = ContentWorld().GetRuntime();
        // The result is ignored: accepting and refusing are both fine, and a fault never returns.
        Accepted("a scene", [&] { Engine::ContentLoader::ReadSceneText(runtime, text, "fuzz.json"); });
    }
    // Assets and templates join the database: each goes into an engine of its own.
    for (const char* kind : {"asset", "template"}) {
        // A fresh world for each kind also means that an accepted file cannot clash with one from
        // an earlier input.
        Engine::Testing::World world({.registerTypes = RegisterGame});
        Accepted(kind, [&] { Engine::ContentLoader::LoadAssetText(world.GetRuntime(), text, "fuzz.json", kind); });
    }
}

// The first two seeds start with the UTF-8 byte order mark and are compact; the third has no mark
// and is indented. The third also goes to the limits: 2147483647 is the largest 32-bit int, and
// its _money is the lowest finite float.
std::vector<std::string> SaveFileSeeds() {
    return {
        "\xEF\xBB\xBF{\"_appID\":\"id:Linux\",\"_currentInputType\":1,\"_mouseSensitivity\":1.0,\"_controllerSensitivity\":1.0,"
        "\"_masterVolume\":0.55,\"_musicVolume\":0.55,\"_sfxVolume\":0.55,\"_voiceVolume\":0.55,\"_showFps\":true,"
        "\"_animMenus\":true,\"_postProcessing\":true,\"_language\":0,\"_demoProperty\":0.0}",
        "\xEF\xBB\xBF{\"_currentLevel\":5,\"_money\":12.5,\"_lastLevelReward\":0.0}",
        "{\n    \"_currentLevel\": 2147483647,\n    \"_money\": -3.4028234663852886e+38\n}",
    };
}

// All three folders must exist, as directory_iterator throws for a missing one. The order of files
// within a folder is unspecified, so the order of the seeds can differ between machines.
std::vector<std::string> ContentSeeds() {
    std::vector<std::string> seeds;
    for (const char* folder : {"scenes", "templates", "assets"})
        for (const auto& e : std::filesystem::directory_iterator(ContentDir() / folder))
            if (e.path().extension() == ".json") seeds.push_back(ReadFile(e.path()));
    return seeds;
}

}  // namespace Fuzz
