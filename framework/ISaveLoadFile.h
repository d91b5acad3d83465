#pragma once
// A store that saves itself to and loads itself from one player file.

#include <string>

namespace Varrow {

class ISaveLoadFile {
public:
    virtual ~ISaveLoadFile() = default;
    virtual std::string FileFullPath() const = 0;
    virtual void SaveToFile(bool compressed) = 0;
    // True when a file was read.
    virtual bool LoadFromFile() = 0;
};

}  // namespace Varrow
