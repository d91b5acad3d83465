/*
 * Keeps loaded assets in load order and remembers which file each came from. Every add and removal
 * raises the version, which lets callers keep the result of a failed search until it changes.
 * Removal takes the object out of the list before marking it destroyed.
 */
#include "engine/content/AssetDatabase.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

AssetDatabase& AssetDatabase::NoCurrent() {
    throw std::logic_error("no engine is running: create an Engine::Runtime (or a Testing::World) first");
}

AssetDatabase::AssetDatabase() = default;

AssetDatabase::~AssetDatabase() { Clear(); }

Object& AssetDatabase::Add(std::unique_ptr<Object> asset, std::string sourceFile) {
    if (!sourceFile.empty()) _files[asset.get()] = std::move(sourceFile);
    _assets.push_back(std::move(asset));
    ++_version;
    return *_assets.back();
}

const std::string& AssetDatabase::SourceFile(const Object& asset) const {
    // Gives the returned reference something lasting to point at when the asset has no file.
    static const std::string none;
    const auto it = _files.find(&asset);
    return it == _files.end() ? none : it->second;
}

Object* AssetDatabase::Find(std::string_view name) const {
    for (const auto& a : _assets)
        if (a->Name() == name && !a->IsDestroyed()) return a.get();
    return nullptr;
}

void AssetDatabase::Remove(Object& asset) {
    auto it = std::find_if(_assets.begin(), _assets.end(), [&](const auto& a) { return a.get() == &asset; });
    if (it == _assets.end()) return;
    // Held here so that the object outlives its list entry until it is marked destroyed; an asset
    // not in the list is ignored.
    auto owned = std::move(*it);
    _assets.erase(it);
    ++_version;
    _files.erase(owned.get());
    MarkDestroyed(*owned);
}

void AssetDatabase::Clear() {
    // Templates are freed before the assets their components may refer to.
    while (!_assets.empty()) {
        auto owned = std::move(_assets.back());
        _assets.pop_back();
        ++_version;
        _files.erase(owned.get());
        MarkDestroyed(*owned);
    }
}

}  // namespace Engine
