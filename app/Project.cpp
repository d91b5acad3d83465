#include "app/Project.h"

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

}  // namespace App
