#pragma once
// SceneCache: the scenes of the content folder, each read once and kept
// built, to be copied each time it loads (every level of the game loads its
// scene again).
//
// A load reads the file's text: unchanged, the scene is a copy of the kept
// one (objects, components and fields as the file gives them, references
// into the copy, nothing carried over from an earlier copy, since the kept
// scene never runs); changed or new, the text is read as any scene file
// (a refused file raises ContentError and keeps nothing) and kept instead.
// The copy is built but not activated, as ContentLoader::ReadScene leaves it.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Scene;
class SceneHost;

class SceneCache {
public:
    SceneCache();
    ~SceneCache();
    SceneCache(const SceneCache&) = delete;
    SceneCache& operator=(const SceneCache&) = delete;

    std::unique_ptr<Scene> Load(SceneHost& host, const std::filesystem::path& file);
    // Drops every kept scene.
    void Clear();
    std::size_t KeptCount() const { return _kept.size(); }

private:
    struct Kept {
        std::string file, text;
        std::unique_ptr<Scene> scene;  // built, never live
    };
    std::vector<Kept> _kept;
};

}  // namespace Engine
