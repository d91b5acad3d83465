#include "engine/core/ObjectCast.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

namespace Engine {

namespace detail {

namespace {
std::unordered_map<std::type_index, std::uint32_t>& TagMap() {
    static std::unordered_map<std::type_index, std::uint32_t> tags;
    return tags;
}
}  // namespace

std::uint32_t TagOfType(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::uint32_t>& tags = TagMap();
    // Tag 0 stays free: it marks an object whose tag is not known yet.
    return tags.try_emplace(std::type_index(type), std::uint32_t(tags.size() + 1)).first->second;
}

std::int32_t LearnCast(std::uint32_t dynamicTag, std::uint32_t askedTag, std::int32_t offset) {
    auto& table = g_castTable;
    if (dynamicTag >= table.size()) table.resize(dynamicTag + 1);
    auto& row = table[dynamicTag];
    // Rows get room for the tags known now and some to come, so the first
    // test of a pair late in play rarely has to grow its row.
    if (askedTag >= row.size()) row.resize(std::max<std::size_t>(askedTag + 1, TagMap().size() + 64), CastUnknown);
    row[askedTag] = offset;
    return offset;
}

}  // namespace detail

std::uint32_t Object::ComputeDynamicTypeTag() const {
    _typeTag = detail::TagOfType(typeid(*this));
    return _typeTag;
}

}  // namespace Engine
