#pragma once
// The asset database: owns data assets and templates by name.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectCast.h"

namespace Engine {

class AssetDatabase {
public:
    AssetDatabase();
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // The running engine's database (the runtime owns it and makes it
    // current); throws a clear error when none runs.
    static AssetDatabase& Current() { return s_current ? *s_current : NoCurrent(); }
    static AssetDatabase* TryCurrent() { return s_current; }
    static void SetCurrent(AssetDatabase* assets) { s_current = assets; }

    // The content folder the assets come from (empty: none).
    const std::filesystem::path& ContentDir() const { return _contentDir; }
    void SetContentDir(std::filesystem::path dir) { _contentDir = std::move(dir); }

    // `sourceFile`: the content file the asset was read from (empty: made in code).
    Object& Add(std::unique_ptr<Object> asset, std::string sourceFile = {});
    // The content file an asset was read from; empty when it was made in code.
    const std::string& SourceFile(const Object& asset) const;
    // The first asset of that name, or null.
    Object* Find(std::string_view name) const;
    template <class T>
    T* Find(std::string_view name) const {
        for (const auto& a : _assets)
            if (a->Name() == name)
                if (auto* t = ObjectCast<T>(a.get())) return t;
        return nullptr;
    }
    // Every loaded asset of T or a derived type, in load order.
    template <class T>
    std::vector<T*> FindObjectsOfTypeAll() const {
        std::vector<T*> out;
        for (const auto& a : _assets)
            if (auto* t = ObjectCast<T>(a.get()); t && !a->IsDestroyed()) out.push_back(t);
        return out;
    }
    void Remove(Object& asset);
    void Clear();
    std::size_t Count() const { return _assets.size(); }
    // Changes whenever an asset is added or removed: a search that found
    // nothing need not run again while it stands.
    std::uint64_t Version() const { return _version; }

private:
    [[noreturn, gnu::cold]] static AssetDatabase& NoCurrent();
    static inline AssetDatabase* s_current = nullptr;
    std::vector<std::unique_ptr<Object>> _assets;
    std::filesystem::path _contentDir;
    std::unordered_map<const Object*, std::string> _files;
    std::uint64_t _version = 0;
};

namespace Assets {
// Every loaded object of T (or derived) in the running engine's asset database.
template <class T>
std::vector<T*> FindObjectsOfTypeAll() {
    return AssetDatabase::Current().FindObjectsOfTypeAll<T>();
}
}  // namespace Assets

}  // namespace Engine
