/*
 * Shortens compiler type names by demangling and trimming them, and finds a type's described
 * fields and methods by linear search, returning pointers that last only until those vectors
 * change.
 */
#include "engine/reflect/TypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

std::string PlainTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    const std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Cut at the last "::" outside template arguments.
    int depth = 0;
    // For "A::B<C::D>" start ends at 3, giving "B<C::D>"; the inner "::" sits at depth 1.
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        else if (name[i] == '>') --depth;
        else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method, const std::function<bool(const MethodInfo&)>& fits) const {
    const MethodInfo* first = nullptr;
    for (const auto& m : methods) {
        if (m.name != method) continue;
        if (!fits || fits(m)) return &m;
        // Remembered so that a name whose overloads all fail `fits` still yields a method instead
        // of null.
        if (!first) first = &m;
    }
    return first;
}

}  // namespace Engine
