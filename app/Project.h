#pragma once

#include <string>

namespace App {
// The first scene named by the content folder's project.json.
std::string ReadFirstScene(const std::string& contentDir);
}  // namespace App
