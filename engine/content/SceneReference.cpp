/*
 * Checks scene names as they are read, and asks the current SceneHost to load the scene. Null and
 * an empty string both read as an unassigned reference, which is written back as null.
 */
#include "engine/content/SceneReference.h"

#include <filesystem>
#include <system_error>

#include "engine/content/AssetDatabase.h"

namespace Engine {

void SceneReference::Load(LoadSceneMode mode) const {
    if (!IsAssigned()) return;
    SceneHost::Current().LoadScene(_sceneName, mode);
}

bool SceneReference::IsValidSceneName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    // The cast keeps bytes above 0x7F, as in UTF-8 names, from counting as negative where char is
    // signed and being refused as control characters.
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

void Codec<SceneReference>::Read(const Json& j, SceneReference& out, ReadContext& ctx) {
    if (j.is_null()) {
        out = SceneReference();
        return;
    }
    if (!j.is_string()) ctx.Fail("a scene name (a file of content/scenes without \".json\") or null");
    const std::string name = j.get<std::string>();
    if (name.empty()) {
        out = SceneReference();
        return;
    }
    if (!SceneReference::IsValidSceneName(name))
        ctx.Fail("a scene name without folders (a file of content/scenes without \".json\"), not \"" + name + "\"");
    // Without a host or a content folder there is nothing to look in, so a well-formed name is
    // accepted unchecked.
    if (SceneHost::TryCurrent() && !AssetDatabase::Current().ContentDir().empty()) {
        const auto scenes = AssetDatabase::Current().ContentDir() / "scenes";
        // With the error_code overload, a file system error counts as "no such file" instead of
        // throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(scenes / (name + ".json"), ec))
            ctx.Fail("the name of a scene in " + scenes.string() + " (there is no " + name + ".json)");
    }
    out = SceneReference(name);
}

Json Codec<SceneReference>::Write(const SceneReference& v, WriteContext&) {
    if (!v.IsAssigned()) return nullptr;
    return v.SceneName();
}

}  // namespace Engine
