#include "app/Project.h"

#include <filesystem>

#include "engine/content/ContentLoader.h"

namespace App {

std::string ReadFirstScene(const std::string& contentDir) {
    const auto project = std::filesystem::path(contentDir) / "project.json";
    const Engine::Json j = Engine::ContentLoader::ParseFile(project);
    Engine::ReadContext ctx(project.string());
    if (!j.is_object() || !j.contains("firstScene")) ctx.Fail("{\"firstScene\": name}");
    auto step = ctx.Enter("firstScene");
    std::string name;
    Engine::ReadValue(j["firstScene"], name, ctx);
    return name;
}

}  // namespace App
