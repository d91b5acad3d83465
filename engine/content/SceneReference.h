#pragma once
// SceneReference: a serializable reference to a scene of the content folder.
//
// In content it is the scene's name, the file content/scenes/<name>.json
// without its extension, or null (or "") when unassigned:
//
//   "SceneToLoad": "Gallery"
//
// A name is checked as it is read: a plain file name (no folder separators,
// not starting with a dot), and, when the running engine has a content
// folder, the name of a scene file that exists there. So a typo in a scene
// file is refused when that file loads, not when a button is pressed.

#include <string>
#include <string_view>

#include "engine/scene/SceneHost.h"
#include "engine/reflect/Clone.h"
#include "engine/reflect/Codec.h"

namespace Engine {

class SceneReference {
public:
    SceneReference() = default;
    explicit SceneReference(std::string sceneName) : _sceneName(std::move(sceneName)) {}

    const std::string& SceneName() const { return _sceneName; }
    bool IsAssigned() const { return !_sceneName.empty(); }

    // Loads the scene between frames (Single replaces every loaded scene,
    // Additive loads it beside them). Does nothing when unassigned.
    void Load(LoadSceneMode mode = LoadSceneMode::Single) const;

    // A name that can only mean a file directly in content/scenes.
    static bool IsValidSceneName(std::string_view name);

    friend bool operator==(const SceneReference&, const SceneReference&) = default;

private:
    std::string _sceneName;
};

template <>
struct Codec<SceneReference> {
    static void Read(const Json& j, SceneReference& out, ReadContext& ctx);
    static Json Write(const SceneReference& v, WriteContext&);
};

// A name read once is as good in the copy.
template <>
struct Cloner<SceneReference> {
    static constexpr bool defined = true;
    static void Copy(const SceneReference& from, SceneReference& to, CloneContext&) { to = from; }
};

}  // namespace Engine
