#pragma once

#include <string>
#include <vector>

namespace App {
// The first scene named by the content folder's project.json: required, and a
// name inside the content's scenes/ folder. Raises ContentError otherwise.
std::string ReadFirstScene(const std::string& contentDir);
// The scenes of the content folder (scenes/*.json without the extension), sorted.
std::vector<std::string> ListScenes(const std::string& contentDir);
}  // namespace App
