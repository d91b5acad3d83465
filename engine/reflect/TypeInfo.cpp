#include "engine/reflect/TypeInfo.h"

namespace Engine {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const auto& m : methods)
        if (m.name == method) return &m;
    return nullptr;
}

}  // namespace Engine
