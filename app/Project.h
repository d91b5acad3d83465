#pragma once

#include <string>

namespace App {
// The first scene named by the content folder's project.json: required, and a
// name inside the content's scenes/ folder. Raises ContentError otherwise.
std::string ReadFirstScene(const std::string& contentDir);
}  // namespace App
