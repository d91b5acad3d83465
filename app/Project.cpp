/*
 * Finds out which scenes a content folder offers and which one opens first. ReadFirstScene fills a
 * ProjectFile from project.json, then checks the name as a path and reports a bad one through the
 * same ReadContext as the other read errors.
 */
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
    const std::string& name = file.firstScene;
    // The name of a file in the content's scenes/ folder, nothing outside it.
    const std::filesystem::path relative(name);
    // Subfolders are allowed: "menus/Main" passes, "/Main" does not. The root name test is for
    // Windows, where "C:Main" counts as relative but names a drive.
    bool inside = !name.empty() && relative.is_relative() && !relative.has_root_name();
    // Compares whole path parts, so "../Main" is refused but "a..b" is not.
    for (const auto& part : relative)
        if (part == "..") inside = false;
    if (!inside) {
        auto step = ctx.Enter("firstScene");
        ctx.Fail("the name of a scene in the content's scenes/ folder (not empty, no absolute path, no '..')");
    }
    return name;
}

std::vector<std::string> ListScenes(const std::string& contentDir) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error_code overloads a missing scenes/ folder gives an empty list instead of an
    // exception.
    for (std::filesystem::directory_iterator it(std::filesystem::path(contentDir) / "scenes", ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) names.push_back(it->path().stem().string());
    // Directory iteration has no defined order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace App
