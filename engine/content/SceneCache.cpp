/*
 * Serves each load with a new scene cloned from a kept one. Load always reads the file, compares
 * its text with the kept text, rebuilds the kept scene if they differ, and then clones its root
 * trees.
 */
#include "engine/content/SceneCache.h"

#include "engine/content/ContentLoader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHost.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

SceneCache::SceneCache() = default;
SceneCache::~SceneCache() = default;

void SceneCache::Clear() { _kept.clear(); }

std::unique_ptr<Scene> SceneCache::Load(SceneHost& host, const std::filesystem::path& path) {
    const std::string file = path.string();
    std::string text = ContentLoader::ReadText(path);
    // Entries are matched by the path's exact spelling, so two spellings of one path are kept
    // apart.
    Kept* kept = nullptr;
    for (Kept& k : _kept)
        if (k.file == file) kept = &k;
    if (!kept || kept->text != text) {
        // Read as a scene that never runs; a refused file raises and changes nothing kept.
        std::unique_ptr<Scene> built = ContentLoader::ReadSceneText(host, text, file, false);
        // The pointer stays valid because nothing else is added to `_kept` during this call.
        if (!kept) kept = &_kept.emplace_back();
        kept->file = file;
        kept->text = std::move(text);
        kept->scene = std::move(built);
    }
    const Scene& source = *kept->scene;
    auto scene = std::make_unique<Scene>(source.Name(), true);
    scene->SetPath(source.Path());
    SceneHost::BuildScope scope(host);
    const std::vector<SceneObject*> roots = source.RootObjects();
    std::vector<const SceneObject*> originals(roots.begin(), roots.end());
    ContentLoader::CloneTrees(originals, *scene, nullptr);
    return scene;
}

}  // namespace Engine
