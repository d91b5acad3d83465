#pragma once
// ContentLoader: builds data assets, templates and scenes from JSON, and
// copies object trees (Instantiate).
//
// Guarantees:
// - A refused file raises ContentError naming the file, the JSON pointer and
//   what was expected (whatever the JSON library reports, numbers a field's
//   type cannot hold, nesting deeper than MaxJsonDepth, a template that
//   contains itself, an asset name used twice), and leaves nothing half-built: the scene being read
//   is dropped whole; a refused asset folder adds no asset.
// - Objects are built first, then fields are read, then references and event
//   calls are resolved once every object of the file (and every asset) exists.
// - No component hook runs while a file is built; the caller activates the
//   finished tree (OnCreate then OnEnable, object by object in hierarchy order).
//
// Formats:
//   scene     {"name": "Main", "objects": [object...]}
//   object    {"name", "tag", "layer", "active", "position", "rotation", "scale",
//              "components": [{"type": T, "enabled": bool, "fields": {...}}],
//              "children": [object...]}
//             or {"template": name, ...}: a copy of a template, whose listed
//             components' fields override those of the copy.
//   template  content/templates/<file>.json holds one object tree
//   asset     content/assets/<file>.json holds {"type", "name", "fields"} or a list of them
//   reference {"object": path} | {"component": path, "type": T} | {"asset": name} | null
//             where a path's first segment is a root object of the file.

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/reflect/Codec.h"

namespace Engine {

class SceneHost;
class Scene;
class SceneObject;
class Transform;
class Template;

class ContentLoader {
public:
    // Reads content/templates/*.json and content/assets/*.json into the asset database.
    // With `templatesOnFirstUse`, a template file whose first key is its
    // "name" is only read now: its tree is built on its first Root() (what
    // the first scene uses is built while it loads), and a bad file is
    // refused then, with a LateContentError (see Template.h).
    static void LoadAssets(SceneHost& host, const std::filesystem::path& contentDir, bool templatesOnFirstUse = false);
    // Starts parsing, on other threads, what a start loads first: the asset
    // files and the scene `firstScene` with the templates it names (see
    // ParseAhead.h). Nothing is refused here; a bad file is refused when
    // LoadAssets or the scene's load comes to it, as without this.
    static void PrepareStart(const std::filesystem::path& contentDir, const std::string& firstScene);
    // Parses the file of a template not built yet on a start-up thread, for
    // its first use soon (the level the first scene builds, say).
    static void PrepareTemplate(const Template& tpl);
    // Adds one data asset or template (tests); `kind` is "asset" or "template".
    static Object& LoadAssetText(SceneHost& host, const std::string& text, const std::string& file,
                                 const std::string& kind = "asset");

    // A built, not yet activated scene (with `live` false, one that never
    // runs, to be copied: see SceneCache).
    static std::unique_ptr<Scene> ReadScene(SceneHost& host, const std::filesystem::path& file);
    static std::unique_ptr<Scene> ReadSceneText(SceneHost& host, const std::string& text, const std::string& file,
                                                bool live = true);
    // A file's whole text; a missing or unreadable file raises ContentError.
    static std::string ReadText(const std::filesystem::path& file);

    // Copies `original` and its subtree into `scene` under `parent`.
    // References inside the copied tree point into the copy.
    static SceneObject& Clone(const SceneObject& original, Scene& scene, Transform* parent);
    // Copies several trees as one: references between them point into the
    // copy. Returns the copies of `originals`, in order.
    static std::vector<SceneObject*> CloneTrees(std::span<const SceneObject* const> originals, Scene& scene,
                                                Transform* parent);

    // The deepest nesting of arrays and objects a file may have: deeper
    // content is refused at parse time, before anything walks it. An object
    // tree takes two levels per generation, so about 125 generations fit.
    static constexpr std::size_t MaxJsonDepth = 256;

    // Any error of the JSON library, and nesting beyond MaxJsonDepth, raises
    // ContentError with the pointer of the value where it happened.
    static Json ParseFile(const std::filesystem::path& file);
    static Json ParseText(const std::string& text, const std::string& file);
};

// Copies an object tree (or a template) into the active scene, or under `parent`.
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject& Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);
SceneObject& Instantiate(const Template& original, Transform* parent = nullptr);
// Copies the component's object and returns the copy's matching component.
template <class T>
T& Instantiate(const T& component, Transform* parent = nullptr);

}  // namespace Engine

#include "engine/scene/Component.h"

namespace Engine {
template <class T>
T& Instantiate(const T& component, Transform* parent) {
    const SceneObject& source = component.GetSceneObject();
    const auto& list = source.Components();
    std::size_t index = 0;
    for (; index < list.size(); ++index)
        if (list[index].get() == &component) break;
    SceneObject& copy = Instantiate(source, parent);
    return *ObjectCast<T>(copy.Components().at(index).get());
}
}  // namespace Engine
