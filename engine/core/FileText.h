#pragma once
// ReadFileText: a whole file into a string in as few system calls as the
// platform allows (open, size, one read, close), with no stream buffer of
// its own in between. A file that turns out longer than its size said (it
// grows meanwhile, or is a pipe) is read on to its end.

#include <filesystem>
#include <string>

namespace Engine {

// False when the file cannot be opened or read (`out` is then unspecified).
bool ReadFileText(const std::filesystem::path& file, std::string& out);

}  // namespace Engine
