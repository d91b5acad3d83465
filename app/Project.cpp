#include "app/Project.h"

#include <algorithm>
#include <filesystem>

#include "engine/content/ContentLoader.h"
#include "engine/reflect/TypeBuilder.h"

namespace App {

namespace {
// content/project.json.
struct ProjectFile {
    std::string firstScene;

    template <class B>
    static void Describe(B& t) {
        t.Field("firstScene", &ProjectFile::firstScene, Engine::Required);
        t.Shape("{\"firstScene\": name}");
    }
};
}  // namespace

std::string ReadFirstScene(const std::string& contentDir) {
    const auto project = std::filesystem::path(contentDir) / "project.json";
    const Engine::Json j = Engine::ContentLoader::ParseFile(project);
    Engine::ReadContext ctx(project.string());
    ProjectFile file;
    Engine::ReadValue(j, file, ctx);
    return file.firstScene;
}

std::vector<std::string> ListScenes(const std::string& contentDir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(std::filesystem::path(contentDir) / "scenes", ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) names.push_back(it->path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace App
