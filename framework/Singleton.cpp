#include "framework/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Varrow::detail {

std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Cut at the last "::" outside template arguments.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        else if (name[i] == '>') --depth;
        else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

std::string DuplicateSingletonMessage(const std::string& type, const std::string& registered, const std::string& other) {
    return "There cannot be more than one " + type + " script in scene. The instances " + registered + " and " + other +
           " were found.";
}

}  // namespace Varrow::detail
