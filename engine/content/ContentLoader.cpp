/*
 * Turns JSON content into objects: assets and templates load as one batch into the asset database,
 * scenes are read into a new Scene, and existing object trees are copied. A FileBuilder handles
 * one document: it creates the objects, reads component fields through the registered types and
 * resolves references. An AssetBatch runs many builders, lets them build each other's templates on
 * demand, and takes its assets out again if loading throws. Work that reading puts off runs
 * through RunDeferred once the objects exist, so that call must follow the building.
 */
#include "engine/content/ContentLoader.h"

#include <dirent.h>
#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <typeindex>
#include <unordered_map>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentFiles.h"
#include "engine/content/DataAsset.h"
#include "engine/content/JsonDocument.h"
#include "engine/content/ParseAhead.h"
#include "engine/content/Template.h"
#include "engine/core/FileText.h"
#include "engine/reflect/Clone.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

// Builds the objects of one file and resolves the references inside it.
class FileBuilder {
public:
    FileBuilder(AssetDatabase& assets, std::string file) : ctx(std::move(file)), _assets(assets) {
        ctx.resolve = [this](const Json& spec, void* (*cast)(Object*), ReadContext&) { return Resolve(spec, cast); };
    }
    // The resolve callback in ctx holds this builder's address, so a copy would look up references
    // in the wrong builder. This also rules out moving, which is why AssetBatch keeps its builders
    // behind unique_ptr.
    FileBuilder(const FileBuilder&) = delete;

    SceneObject& BuildObject(const Json& node, Scene& scene, Transform* parent);
    Object* Resolve(const Json& spec, void* (*cast)(Object*));

    // Called when a template node names a template not built yet.
    std::function<Template*(const std::string&)> templateLookup;
    // The objects without a parent, in file order; FindPath starts from these.
    std::vector<SceneObject*> roots;
    std::vector<RefBase> table;  // {"ptr": k} references of copies
    ReadContext ctx;

private:
    SceneObject& CreateObject(const ObjectNode& node, Scene& scene, Transform* parent);
    void ApplyObjectValues(const ObjectNode& node, SceneObject& object);
    void AddComponents(const ObjectNode& node, SceneObject& object);
    SceneObject* FindPath(const std::string& path) const;
    AssetDatabase& _assets;
};

SceneObject* FileBuilder::FindPath(const std::string& path) const {
    // Splits at the first slash: "Ship/Gun/Barrel" looks for a root "Ship" and asks its transform
    // for "Gun/Barrel". If several roots share the name, the search goes on to the next one when
    // the rest of the path is not found; a path without a slash takes the first.
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (SceneObject* root : roots)
        if (root->Name() == first) {
            if (slash == std::string::npos) return root;
            if (Transform* t = root->GetTransform().Find(std::string_view(path).substr(slash + 1)))
                return &t->GetSceneObject();
        }
    return nullptr;
}

// Fits an object to the type a field wants, where `cast` returns null for a wrong type. The object
// itself comes first, then the first fitting component of a scene object, the owner of a
// component, or whatever fits in a template's root. A component is not exchanged for a sibling: a
// reference to one component where the field wants another gives null.
Object* Pick(Object* o, void* (*cast)(Object*)) {
    if (!o) return nullptr;
    if (cast(o)) return o;
    if (auto* so = ObjectCast<SceneObject>(o)) {
        for (const auto& c : so->Components())
            if (cast(c.get())) return c.get();
        return nullptr;
    }
    if (auto* c = ObjectCast<Component>(o)) return cast(&c->GetSceneObject()) ? &c->GetSceneObject() : nullptr;
    if (auto* t = ObjectCast<Template>(o)) return t->Root() ? Pick(t->Root(), cast) : nullptr;
    return nullptr;
}

Object* FileBuilder::Resolve(const Json& spec, void* (*cast)(Object*)) {
    // The keys are tried in the order ptr, object, component, asset, and the first one present
    // decides. The lines after each Fail use the checked value, so they depend on Fail not
    // returning.
    if (spec.contains("ptr")) {
        auto s = ctx.Enter("ptr");
        if (!spec["ptr"].is_number_unsigned()) ctx.Fail("the index of an object of this copy");
        const auto k = spec["ptr"].get<std::size_t>();
        // Unlike the other forms, an index past the table or an entry without an object gives a
        // null reference and no error.
        return k < table.size() ? Pick(table[k].GetObject(), cast) : nullptr;
    }
    if (spec.contains("object")) {
        auto s = ctx.Enter("object");
        if (!spec["object"].is_string()) ctx.Fail("the path of an object in this file");
        const auto path = spec["object"].get<std::string>();
        SceneObject* o = FindPath(path);
        if (!o) ctx.Fail("the path of an object in this file (nothing at '" + path + "')");
        Object* picked = Pick(o, cast);
        if (!picked) ctx.Fail("an object with a component of the field's type at '" + path + "'");
        return picked;
    }
    if (spec.contains("component")) {
        auto s = ctx.Enter("component");
        if (!spec["component"].is_string()) ctx.Fail("the path of an object in this file");
        const auto path = spec["component"].get<std::string>();
        SceneObject* o = FindPath(path);
        if (!o) ctx.Fail("the path of an object in this file (nothing at '" + path + "')");
        if (!spec.contains("type") || !spec["type"].is_string()) ctx.Fail("a component reference with a \"type\"");
        const auto typeName = spec["type"].get<std::string>();
        const TypeInfo* type = Registry::Current().Find(typeName);
        if (!type) ctx.Fail("a registered type (there is no type '" + typeName + "')");
        Component* c = o->GetComponent(*type);
        if (!c) ctx.Fail(fmt::format("a {} on '{}' (it has none)", typeName, path));
        // The component may not be what the field holds: a field that takes a scene object gets
        // the component's owner.
        Object* picked = Pick(c, cast);
        if (!picked) ctx.Fail(fmt::format("a reference of the field's type ({} does not fit)", typeName));
        return picked;
    }
    if (spec.contains("asset")) {
        auto s = ctx.Enter("asset");
        if (!spec["asset"].is_string()) ctx.Fail("the name of a loaded asset");
        const auto name = spec["asset"].get<std::string>();
        // Loaded objects come before templates of the batch. A template that BuildTemplate is
        // still working on can be found here too, because it enters the database before its
        // objects are built.
        Object* a = _assets.Find(name);
        if (!a && templateLookup) a = templateLookup(name);
        // Last resort: a type whose cast function is the same as the field's may supply an object
        // for the unknown name. Comparing the function pointers identifies the field's type, as
        // only its cast is known here.
        if (!a)
            for (const TypeInfo* t : Registry::Current().Types())
                if (t->cast == cast && t->missingAsset) a = t->missingAsset(name);
        if (!a) ctx.Fail("the name of a loaded asset or template (there is no '" + name + "')");
        Object* picked = Pick(a, cast);
        if (!picked) ctx.Fail("an asset of the field's type ('" + name + "' does not fit)");
        return picked;
    }
    ctx.Fail("a reference: {\"object\": path}, {\"component\": path, \"type\": name} or {\"asset\": name}");
}

// Builds one node and its subtree, parents before children. The order matters: a template copy
// comes first, then the node's own values and components are laid over it, and then the children
// are made under it.
SceneObject& FileBuilder::BuildObject(const Json& json, Scene& scene, Transform* parent) {
    ObjectNode node;
    ReadValue(json, node, ctx);
    SceneObject& object = CreateObject(node, scene, parent);
    // Listed before the components are read, so that a path starting at this root can already be
    // found when a reference is resolved.
    if (!parent) roots.push_back(&object);
    ApplyObjectValues(node, object);
    AddComponents(node, object);
    if (node.children) {
        auto s = ctx.Enter("children");
        if (!node.children->is_array()) ctx.Fail("a list of objects");
        // Listed children are added beside the ones a template copy brought along; they are not
        // matched with them by name. Each Enter adds a step to the error position, such as
        // children, 2, components, 0.
        for (std::size_t i = 0; i < node.children->size(); ++i) {
            auto si = ctx.Enter(i);
            BuildObject((*node.children)[i], scene, &object.GetTransform());
        }
    }
    return object;
}

SceneObject& FileBuilder::CreateObject(const ObjectNode& node, Scene& scene, Transform* parent) {
    // Without a template the node starts as an empty object, named "Object" if the file gives no
    // name.
    if (!node.templateName) return scene.CreateObject(node.name.value_or("Object"), parent);
    Template* tpl = nullptr;
    {
        auto s = ctx.Enter("template");
        // A template of the batch being loaded first (it may be under
        // construction: then it contains itself), then the loaded ones.
        tpl = templateLookup ? templateLookup(*node.templateName) : nullptr;
        if (!tpl) tpl = _assets.Find<Template>(*node.templateName);
        // Covers templates built on first use, whose builder has no templateLookup. Templates of
        // the batch are caught earlier, in BuildTemplate.
        if (tpl && tpl->IsBuilding())
            ctx.Fail("no template that contains itself ('" + *node.templateName + "' is used inside itself)");
        if (!tpl || !tpl->Root()) ctx.Fail("the name of a loaded template (there is no '" + *node.templateName + "')");
    }
    // The callers hold a BuildScope on their host. When that is the current host, CloneTrees
    // leaves the copy inactive, and the node's own values can still be applied before it is
    // activated.
    SceneObject& object = ContentLoader::Clone(*tpl->Root(), scene, parent);
    if (node.name) object.SetName(*node.name);
    return object;
}

void FileBuilder::ApplyObjectValues(const ObjectNode& node, SceneObject& object) {
    // A value missing from the node is left alone, so a template copy keeps the template's tag,
    // layer, active flag and placement. Position, rotation and scale are relative to the parent.
    if (node.tag) object.SetTag(*node.tag);
    if (node.layer) {
        if (*node.layer < 0 || *node.layer > 31) {
            auto s = ctx.Enter("layer");
            ctx.Fail("a layer from 0 to 31");
        }
        object.SetLayer(*node.layer);
    }
    if (node.active) object.SetActive(*node.active);
    Transform& t = object.GetTransform();
    if (node.position) t.SetLocalPosition(*node.position);
    if (node.rotation) t.SetLocalRotation(*node.rotation);
    if (node.scale) t.SetLocalScale(*node.scale);
}

void FileBuilder::AddComponents(const ObjectNode& node, SceneObject& object) {
    auto s = ctx.Enter("components");
    // Components on the object that no entry has taken yet, by exact type,
    // in component order: each is indexed once, so a long list builds in
    // linear time.
    std::unordered_map<std::type_index, std::deque<Component*>> unlisted;
    std::size_t indexed = 0;
    // Files the components added since the last call under their type. `listedNow` is left out
    // because its entry has already taken it: otherwise, with two entries of one type, the second
    // would overwrite the first component instead of adding another.
    auto indexNew = [&](const Component* listedNow) {
        const auto& all = object.Components();
        for (; indexed < all.size(); ++indexed)
            if (all[indexed].get() != listedNow) unlisted[typeid(*all[indexed])].push_back(all[indexed].get());
    };
    // Collects what the object has before any entry is read, such as the components of a template
    // copy.
    indexNew(nullptr);
    for (std::size_t i = 0; i < node.components.size(); ++i) {
        auto si = ctx.Enter(i);
        const ComponentEntry& entry = node.components[i];
        const TypeInfo* type = Registry::Current().Find(entry.type);
        // The type must be a component and have a create function; a registered type without one
        // cannot be added from a file.
        if (!type || type->kind != TypeKind::Component || !type->create) {
            auto st = ctx.Enter("type");
            ctx.Fail("a registered component type (there is no component '" + entry.type + "')");
        }
        // A sibling added because another component requires it, or one the
        // template copy already has, takes the listed values.
        Component* component = nullptr;
        // Entries take waiting components of exactly their type, in order. If a template copy has
        // two of a type, the first entry changes the first, the second entry the second, and a
        // third entry adds a new component.
        if (auto it = unlisted.find(type->type); it != unlisted.end() && !it->second.empty()) {
            component = it->second.front();
            it->second.pop_front();
        } else {
            component = &object.AddComponent(*type);
            indexNew(component);  // and the siblings it required
        }
        if (entry.enabled) component->SetEnabled(*entry.enabled);
        // Only the fields listed are read. The cast gives ReadFields the address of the registered
        // type, which need not equal the address of the Component base.
        if (entry.fields) {
            auto sf = ctx.Enter("fields");
            ReadFields(*type, *entry.fields, type->cast(component), ctx);
        }
    }
}

std::string ReadAll(const std::filesystem::path& file) {
    std::string text;
    // A file that cannot be read is reported like a content error, with an empty position because
    // there is no document to point into.
    if (!ReadFileText(file, text))
        throw ContentError(file.string(), "", "a readable file (it is missing or cannot be opened)");
    return text;
}

// The .json files of a folder (a link to one included), sorted by name. By
// the folder's own listing: the library's iterator makes and parses a path
// per entry, and sorting paths compares them part by part.
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    // A folder that is missing or cannot be opened gives an empty list, so content without
    // templates or assets loads without an error.
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string_view name = e->d_name;
            // More than five characters are required, so a file named just ".json" is skipped.
            if (name.size() <= 5 || name.substr(name.size() - 5) != ".json") continue;
            bool regular = e->d_type == DT_REG;
            // Some file systems do not report the entry's type, and a link reports itself instead
            // of its target. stat follows the link and settles both cases.
            if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
                struct stat st {};
                regular = stat((dir / std::string(name)).c_str(), &st) == 0 && S_ISREG(st.st_mode);
            }
            if (regular) names.emplace_back(name);
        }
        closedir(d);
    }
    // The listing comes in no fixed order. Sorting makes the load order, and with it the order of
    // searches through the database, the same on every machine.
    std::sort(names.begin(), names.end());
    std::vector<std::filesystem::path> files;
    files.reserve(names.size());
    for (const std::string& name : names) files.push_back(dir / name);
    return files;
}

// Loads a set of template and asset files as one unit: everything or nothing.
class AssetBatch {
public:
    AssetBatch(SceneHost& host, AssetDatabase& assets) : _host(host), _assets(assets) {}

    void AddTemplateFile(const std::string& file, Json j) {
        // The file name is used when the document has no string "name": "templates/Rock.json"
        // becomes "Rock". The error position moves to "name" only if that key was the source.
        std::string name = std::filesystem::path(file).stem().string();
        const bool named = j.is_object() && j.contains("name") && j["name"].is_string();
        if (named) name = j["name"].get<std::string>();
        ReadContext ctx(file);
        std::optional<ReadContext::Step> step;
        if (named) step.emplace(ctx, "name");
        ClaimName(name, file, ctx);
        // ClaimName has already thrown for a repeated name, so this cannot replace another file's
        // template.
        _templates[name] = {file, std::move(j)};
        _templateOrder.push_back(name);
    }
    void AddAssetFile(const std::string& file, Json j) { _assetFiles.push_back({file, std::move(j)}); }
    // A template built on its first use when its name can be read without
    // parsing the file; else it is parsed now, as AddTemplateFile.
    void AddTemplateText(const std::string& file, std::string text) {
        std::optional<std::string> name = LeadingName(text);
        if (!name) return AddTemplateFile(file, ContentLoader::ParseText(text, file));
        ReadContext ctx(file);
        ReadContext::Step step(ctx, "name");
        ClaimName(*name, file, ctx);
        // Only the name has been read at this point. An error further on in the text shows up when
        // the template is first built, not while the batch loads.
        _onFirstUse.push_back({*name, file, std::move(text)});
    }

    std::vector<Object*> Load() {
        try {
            // The order follows what each step needs. First-use templates and assets exist by name
            // before template objects refer to them, and asset fields are read last because they
            // may name any asset or template of the batch.
            CreateOnFirstUse();
            CreateAssets();
            // A template that an earlier one asked for is already built and is returned as it is,
            // so the files need no order of dependence.
            for (const auto& name : _templateOrder) BuildTemplate(name);
            ReadAssetFields();
        } catch (...) {
            // Undoes the whole batch, including templates whose building was interrupted, since
            // each is listed in _made as soon as it enters the database.
            for (Object* o : _made) _assets.Remove(*o);
            throw;
        }
        // Waits until the fields and deferred references of the whole batch are done, so an asset
        // can look at the others it refers to.
        for (auto& [asset, builder] : _assetReads) asset->OnLoaded();
        return _made;
    }

    // Frees the files' documents on a start-up thread (a tree of many small
    // blocks: freeing it is a quarter of loading the assets), or here.
    void ReleaseDocuments() {
        // The pending entries point into the documents handed over below, so they go first. Call
        // this only after Load, which reads through those pointers.
        _pending.clear();
        ParseAhead::Post([templates = std::move(_templates), files = std::move(_assetFiles)]() mutable {
            templates.clear();
            files.clear();
        });
    }

private:
    struct Source {
        std::string file;
        Json json;
    };
    struct Text {
        std::string name, file, text;
    };

    // The string value of the top object's first key when that key is
    // "name" (as in every template of ours), read without going further.
    static std::optional<std::string> LeadingName(const std::string& text) {
        // Returning false from a handler stops the parser. For {"name": "Rock", ...} it passes the
        // brace and the key, stores "Rock" and stops. A different first key, a value that is not a
        // string or broken text leaves the name empty, and AddTemplateText then parses the whole
        // file, which reports errors properly.
        struct Probe : nlohmann::json_sax<Json> {
            int depth = 0;
            bool keyed = false, wantName = false;
            std::optional<std::string> name;
            bool null() override { return false; }
            bool boolean(bool) override { return false; }
            bool number_integer(number_integer_t) override { return false; }
            bool number_unsigned(number_unsigned_t) override { return false; }
            bool number_float(number_float_t, const string_t&) override { return false; }
            bool string(string_t& v) override {
                if (wantName) name = std::move(v);
                return false;
            }
            bool binary(binary_t&) override { return false; }
            bool start_object(std::size_t) override { return ++depth == 1; }
            bool key(string_t& k) override {
                if (depth != 1 || keyed) return false;
                keyed = true;
                wantName = k == "name";
                return wantName;
            }
            bool end_object() override { return false; }
            bool start_array(std::size_t) override { return false; }
            bool end_array() override { return false; }
            bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
        } probe;
        // The result is ignored because stopping early also counts as failure; only probe.name
        // tells whether a name was found.
        Json::sax_parse(text.begin(), text.end(), &probe);
        return probe.name;
    }

    void CreateOnFirstUse() {
        for (Text& t : _onFirstUse) {
            auto tpl = std::make_unique<Template>();
            tpl->SetName(t.name);
            Template* raw = tpl.get();
            // The name, file and text are captured by value because the builder may run long after
            // the batch is gone. The host and the database are captured by reference, so both must
            // still exist when the template is built.
            tpl->SetBuilder([&host = _host, &assets = _assets, name = t.name, file = t.file,
                             text = std::move(t.text)](Template& self) {
                BuildFromText(host, assets, name, file, text, self);
            });
            _made.push_back(&_assets.Add(std::move(tpl), t.file));
            // Marks the template as done for the batch, so BuildTemplate hands out this object
            // when another file names it.
            _built[t.name] = raw;
        }
    }

    static void BuildFromText(SceneHost& host, AssetDatabase& assets, const std::string& name, const std::string& file,
                              const std::string& text, Template& tpl) {
        Json json = ContentLoader::ParseText(text, file);
        // The name was claimed from the first key alone. A second "name" key later in the object
        // can give the parsed document another one, and the template would then be registered
        // under a name its document does not have.
        if (json.contains("name") && json["name"] != name) {
            ReadContext ctx(file);
            ReadContext::Step step(ctx, "name");
            ctx.Fail("one name for the template (the first is '" + name + "')");
        }
        {
            FileBuilder builder(assets, file);
            SceneHost::BuildScope scope(host);
            SceneObject& root = builder.BuildObject(json, tpl.Storage(), nullptr);
            // Set before the deferred work, so a reference that leads back to this template
            // already finds its root; BuildTemplate keeps the same order.
            tpl.SetRoot(&root);
            builder.ctx.RunDeferred();
        }
        // Freeing the document is a third of building the template: a start-up thread does it.
        ParseAhead::Post([document = std::move(json)]() mutable { document = Json(); });
    }

    void CreateAssets() {
        for (auto& src : _assetFiles) {
            ReadContext ctx(src.file);
            // A file holds either one asset or a list of them. In a list the index becomes part of
            // the error position, so a bad type in the third entry is reported under 2, then
            // "type".
            const bool many = src.json.is_array();
            const std::size_t n = many ? src.json.size() : 1;
            for (std::size_t i = 0; i < n; ++i) {
                std::optional<ReadContext::Step> step;
                if (many) step.emplace(ctx, i);
                const Json& j = many ? src.json[i] : src.json;
                AssetHeader header;
                ReadValue(j, header, ctx);
                const TypeInfo* type = Registry::Current().Find(header.type);
                if (!type || type->kind != TypeKind::DataAsset || !type->create) {
                    auto s = ctx.Enter("type");
                    ctx.Fail("a registered data-asset type (there is no data asset '" + header.type + "')");
                }
                auto made = type->create();
                made->SetName(header.name);
                {
                    auto s = ctx.Enter("name");
                    ClaimName(made->Name(), src.file, ctx);
                }
                // Taken before ownership moves to the database; the object itself stays where it
                // is, so the pointer remains good.
                auto* asset = ObjectCast<DataAsset>(made.get());
                Object& added = _assets.Add(std::move(made), src.file);
                _made.push_back(&added);
                // Each asset keeps its own builder beyond this loop, because its fields are read
                // later and its deferred references later still.
                auto builder = std::make_unique<FileBuilder>(_assets, src.file);
                // Fields wait until every asset of the batch exists, so two assets can refer to
                // each other whatever their order. &j points into _assetFiles, which must not
                // change until ReadAssetFields is done.
                _pending.push_back({asset, type, &j, many ? std::optional<std::size_t>(i) : std::nullopt, builder.get()});
                _assetReads.emplace_back(asset, std::move(builder));
            }
        }
    }

    void ReadAssetFields() {
        for (auto& p : _pending) {
            ReadContext& ctx = p.builder->ctx;
            p.builder->templateLookup = [this, b = p.builder](const std::string& n) { return BuildTemplate(n, &b->ctx); };
            // The step opened in CreateAssets has ended, so the list index is entered again for
            // errors in the fields.
            std::optional<ReadContext::Step> step;
            if (p.index) step.emplace(ctx, *p.index);
            if (const auto fields = p.json->find("fields"); fields != p.json->end()) {
                auto s = ctx.Enter("fields");
                ReadFields(*p.type, *fields, p.type->cast(p.asset), ctx);
            }
        }
        // A separate pass: no deferred work runs until the fields of all the assets have been
        // read.
        for (auto& p : _pending) p.builder->ctx.RunDeferred();
    }

    // `from` is where the template is asked for (null: loading the batch).
    Template* BuildTemplate(const std::string& name, const ReadContext* from = nullptr) {
        if (auto it = _built.find(name); it != _built.end()) return it->second;
        auto it = _templates.find(name);
        // Null means that the name is not a template of this batch; the caller then searches
        // elsewhere or reports it.
        if (it == _templates.end()) return nullptr;
        // If A uses B and B uses A, building A builds B, which asks for A while A is still in
        // _building. Without this check the calls would never end. `from` is B's context here, so
        // the error names the place where the circle closes.
        if (_building.count(name)) {
            const std::string expected = "no template that contains itself ('" + name + "' is used inside itself)";
            if (from) from->Fail(expected);
            ReadContext(it->second.file).Fail(expected);
        }
        _building.insert(name);
        auto tpl = std::make_unique<Template>();
        tpl->SetName(name);
        Template* raw = tpl.get();
        _made.push_back(&_assets.Add(std::move(tpl), it->second.file));
        FileBuilder builder(_assets, it->second.file);
        // Passes this builder's own context on, so that a failure in a nested request is reported
        // where this file asks for the template.
        builder.templateLookup = [this, &builder](const std::string& n) { return BuildTemplate(n, &builder.ctx); };
        {
            SceneHost::BuildScope scope(_host);
            SceneObject& root = builder.BuildObject(it->second.json, raw->Storage(), nullptr);
            raw->SetRoot(&root);
            builder.ctx.RunDeferred();
        }
        _building.erase(name);
        _built[name] = raw;
        return raw;
    }

    // Assets are found by name: a name already loaded, or taken by another
    // file of this batch, refuses the file.
    void ClaimName(const std::string& name, const std::string& file, const ReadContext& ctx) {
        // The caller sets the position in `ctx` beforehand, as that is what the error will show. A
        // free name is entered at once, so the next file with the same name fails.
        std::string other;
        if (auto it = _names.find(name); it != _names.end()) other = it->second;
        else if (const Object* loaded = _assets.Find(name))
            other = _assets.SourceFile(*loaded).empty() ? "an asset made in code" : _assets.SourceFile(*loaded);
        else {
            _names.emplace(name, file);
            return;
        }
        ctx.Fail("a name that no other asset or template has ('" + name + "' is taken by " + other + ")");
    }

    // What ReadAssetFields needs to finish one asset. Nothing here is owned: the JSON belongs to
    // _assetFiles and the builder to _assetReads, where it keeps its address as the list grows.
    struct PendingFields {
        DataAsset* asset;
        const TypeInfo* type;
        const Json* json;
        std::optional<std::size_t> index;
        FileBuilder* builder;
    };

    SceneHost& _host;
    AssetDatabase& _assets;
    std::map<std::string, Source> _templates;
    std::vector<std::string> _templateOrder;
    std::vector<Source> _assetFiles;
    std::vector<Text> _onFirstUse;
    std::map<std::string, Template*> _built;
    // The templates whose objects are being created right now; a name moves from here to _built
    // when its template is complete.
    std::set<std::string> _building;
    std::map<std::string, std::string> _names;  // asset and template names of this batch, with their files
    // Everything the batch put into the database, in order of creation: the result of Load, and
    // the list to undo after a failure.
    std::vector<Object*> _made;
    std::vector<PendingFields> _pending;
    std::vector<std::pair<DataAsset*, std::unique_ptr<FileBuilder>>> _assetReads;
};

}  // namespace

Json ContentLoader::ParseText(const std::string& text, const std::string& file) {
    Json root;
    JsonReadError error;
    // An empty result means that nothing was prepared for this text, and it is parsed below. A
    // result of false means that it was parsed ahead and failed; the error is thrown here, where
    // the caller can catch it.
    if (const auto prepared = ParseAhead::Take(text, file, root, error)) {
        if (!*prepared) throw ContentError(file, error.pointer, error.expected);
        return root;
    }
    if (!ReadJsonDocument(text, MaxJsonDepth, root, error)) throw ContentError(file, error.pointer, error.expected);
    return root;
}

Json ContentLoader::ParseFile(const std::filesystem::path& file) {
    // Read ahead: that reading is the file's (no second read to compare).
    Json root;
    JsonReadError error;
    if (const auto prepared = ParseAhead::TakeFile(file.string(), root, error)) {
        if (!*prepared) throw ContentError(file.string(), error.pointer, error.expected);
        return root;
    }
    return ParseText(ReadAll(file), file.string());
}

std::string ContentLoader::ReadText(const std::filesystem::path& file) { return ReadAll(file); }

void ContentLoader::LoadAssets(SceneHost& host, const std::filesystem::path& contentDir, bool templatesOnFirstUse) {
    AssetBatch batch(host, AssetDatabase::Current());
    // The asset files are parsed on other threads while the templates are read.
    const auto assetFiles = JsonFiles(contentDir / "assets");
    ParseAhead::Prepare(assetFiles);
    // Templates claim their names as they are added, assets only during Load. When both use one
    // name, the error is therefore reported in the asset's file.
    for (const auto& f : JsonFiles(contentDir / "templates")) {
        if (templatesOnFirstUse) batch.AddTemplateText(f.string(), ReadAll(f));
        else batch.AddTemplateFile(f.string(), ParseFile(f));
    }
    for (const auto& f : assetFiles) batch.AddAssetFile(f.string(), ParseFile(f));
    batch.Load();
    batch.ReleaseDocuments();
}

void ContentLoader::PrepareStart(const std::filesystem::path& contentDir, const std::string& firstScene) {
    auto files = JsonFiles(contentDir / "assets");
    // Puts the scene ahead of the assets: "Level1" becomes scenes/Level1.json. With an empty name
    // only the assets are prepared.
    if (!firstScene.empty()) files.insert(files.begin(), contentDir / "scenes" / (firstScene + ".json"));
    ParseAhead::Prepare(files);
}

void ContentLoader::PrepareTemplate(const Template& tpl) {
    if (tpl.IsBuilt()) return;
    // A template made in code has no source file, so there is nothing to parse ahead.
    if (const std::string& file = AssetDatabase::Current().SourceFile(tpl); !file.empty()) ParseAhead::Prepare({file});
}

Object& ContentLoader::LoadAssetText(SceneHost& host, const std::string& text, const std::string& file,
                                     const std::string& kind) {
    AssetBatch batch(host, AssetDatabase::Current());
    // Any other kind is read as a data asset file, which may also hold a list.
    if (kind == "template") batch.AddTemplateFile(file, ParseText(text, file));
    else batch.AddAssetFile(file, ParseText(text, file));
    auto made = batch.Load();
    // An empty list loads nothing and fails here. From a list with several entries all are loaded,
    // but only the first is returned.
    if (made.empty()) throw ContentError(file, "", "one asset");
    return *made.front();
}

namespace {
// A scene is read again each time it loads (every level of the game reloads
// its scene): the documents of the latest texts are kept, and a text equal to
// a kept one is not parsed again.
std::shared_ptr<const Json> SceneDocument(const std::string& text, const std::string& file) {
    struct Kept {
        std::string file, text;
        std::shared_ptr<const Json> json;
    };
    // Shared by all callers without a lock, so scenes must be read from one thread at a time.
    static std::vector<Kept> kept;
    for (const Kept& k : kept)
        if (k.text == text && k.file == file) return k.json;
    auto json = std::make_shared<const Json>(ContentLoader::ParseText(text, file));
    // Holds four documents at most: a fifth text pushes out the one parsed longest ago, even if it
    // was used since. A reader still holding that document keeps it alive through its shared_ptr.
    if (kept.size() == 4) kept.erase(kept.begin());
    kept.push_back({file, text, json});
    return json;
}
}  // namespace

std::unique_ptr<Scene> ContentLoader::ReadSceneText(SceneHost& host, const std::string& text, const std::string& file,
                                                    bool live) {
    const std::shared_ptr<const Json> document = SceneDocument(text, file);
    const Json& j = *document;
    FileBuilder builder(AssetDatabase::Current(), file);
    ReadContext& ctx = builder.ctx;
    SceneFile sceneFile;
    ReadValue(j, sceneFile, ctx);
    // Without a "name" the scene is called after its file: "scenes/Level1.json" gives "Level1".
    auto scene = std::make_unique<Scene>(sceneFile.name.value_or(std::filesystem::path(file).stem().string()), live);
    scene->SetPath(file);
    // Stays open until the deferred references are done, so template copies placed in the scene
    // are not activated half finished. The new scene is returned without activating its objects
    // here.
    SceneHost::BuildScope scope(host);
    if (sceneFile.objects) {
        auto s = ctx.Enter("objects");
        if (!sceneFile.objects->is_array()) ctx.Fail("a list of objects");
        for (std::size_t i = 0; i < sceneFile.objects->size(); ++i) {
            auto si = ctx.Enter(i);
            builder.BuildObject((*sceneFile.objects)[i], *scene, nullptr);
        }
    }
    ctx.RunDeferred();
    return scene;
}

std::unique_ptr<Scene> ContentLoader::ReadScene(SceneHost& host, const std::filesystem::path& file) {
    return ReadSceneText(host, ReadAll(file), file.string());
}

SceneObject& ContentLoader::Clone(const SceneObject& original, Scene& scene, Transform* parent) {
    const SceneObject* originals[] = {&original};
    return *CloneTrees(originals, scene, parent).front();
}

// Copies in two passes: first all objects and components, filling a map from original to copy,
// then the fields. Since the trees share one map, a reference from one original into another leads
// to the matching copy.
std::vector<SceneObject*> ContentLoader::CloneTrees(std::span<const SceneObject* const> originals, Scene& scene,
                                                    Transform* parent) {
    SceneHost& host = SceneHost::Current();
    std::vector<SceneObject*> roots;
    roots.reserve(originals.size());
    {
        SceneHost::BuildScope scope(host);
        std::unordered_map<const Object*, Object*> map;
        struct CopiedComponent {
            const Component* from;
            Component* to;
            const TypeInfo* type;
        };
        std::vector<CopiedComponent> components;
        std::vector<std::pair<const SceneObject*, Transform*>> stack;
        // Sized once for every object and component of the trees: no rehash
        // while copying.
        std::size_t objects = 0, componentCount = 0;
        std::vector<const SceneObject*> walk(originals.begin(), originals.end());
        while (!walk.empty()) {
            const SceneObject* o = walk.back();
            walk.pop_back();
            ++objects;
            componentCount += o->Components().size();
            for (const Transform* child : o->GetTransform().Children()) walk.push_back(&child->GetSceneObject());
        }
        map.reserve(objects + componentCount);
        components.reserve(componentCount);
        const Registry& registry = Registry::Current();
        for (const SceneObject* original : originals) {
            stack.emplace_back(original, parent);
            bool first = true;
            while (!stack.empty()) {
                // Copied out of the stack before the pop, which destroys the entry.
                auto [from, under] = stack.back();
                stack.pop_back();
                SceneObject& to = scene.CreateObject(from->Name(), under);
                // The stack held only the original itself at the start, so the first object taken
                // from it is the root of the copy.
                if (first) roots.push_back(&to);
                first = false;
                to.SetTag(from->Tag());
                to.SetLayer(from->Layer());
                to.SetActive(from->ActiveSelf());
                to.GetTransform().SetLocalPosition(from->GetTransform().LocalPosition());
                to.GetTransform().SetLocalRotation(from->GetTransform().LocalRotation());
                to.GetTransform().SetLocalScale(from->GetTransform().LocalScale());
                map[from] = &to;
                for (const auto& c : from->Components()) {
                    // A destroyed component gets neither a copy nor an entry in the map.
                    if (c->IsDestroyed()) continue;
                    // The tag is the first way to find the type; typeid serves when the tag is not
                    // registered.
                    const TypeInfo* type = registry.FindByTag(c->DynamicTypeTag());
                    if (!type) type = registry.Find(typeid(*c));
                    if (!type || !type->create || type->kind != TypeKind::Component)
                        throw std::logic_error(fmt::format("Instantiate: cannot copy a {} on {}: register its type",
                                                           typeid(*c).name(), from->Name()));
                    // The check of the type's kind above is what makes this downcast valid.
                    auto* copy = static_cast<Component*>(type->create().release());
                    Component& attached = to.Attach(std::unique_ptr<Component>(copy), false, type->hookMask);
                    attached.SetEnabled(c->Enabled());
                    map[c.get()] = &attached;
                    components.push_back({c.get(), &attached, type});
                }
                const auto& children = from->GetTransform().Children();
                // Pushed in reverse because the stack gives back the last entry first: children A,
                // B, C go in as C, B, A, so A is copied first and the copies keep their order.
                for (auto it = children.rbegin(); it != children.rend(); ++it)
                    stack.emplace_back(&(*it)->GetSceneObject(), &to.GetTransform());
            }
        }
        // Fields are copied directly (references into the copy redirected);
        // kinds with a codec of their own go through their JSON form, whose
        // references are written as indexes into the copy's table.
        std::optional<FileBuilder> builder;
        WriteContext write;
        CloneContext clone;
        clone.copies = &map;
        clone.fallback = [&](const FieldInfo& field, const void* from, void* to) {
            // Made for the first field that needs it and then shared by the rest; a copy without
            // such fields never creates a builder.
            if (!builder) {
                builder.emplace(AssetDatabase::Current(), "<copy of " + originals.front()->Name() + ">");
                write.writeRef = [&](const Object* o) {
                    // Stores the redirected object and writes its position: the first reference
                    // becomes {"ptr": 0}, the next {"ptr": 1}. Resolve looks these up in the same
                    // table. It only grows, so indexes written for earlier fields still hold when
                    // RunDeferred uses them.
                    builder->table.emplace_back(clone.Map(o));
                    return Json{{"ptr", builder->table.size() - 1}};
                };
            }
            Json value;
            field.write(value, from, write);
            ReadContext& ctx = builder->ctx;
            auto step = ctx.Enter(field.name);
            ctx.Guard([&] { field.read(value, to, ctx); });
        };
        // Starts only after every object has been copied, because a field may refer to an object
        // further on in the trees.
        for (const CopiedComponent& c : components) {
            // The cast function takes a non-const object; the original is only read through the
            // result.
            const void* from = c.type->cast(const_cast<Component*>(c.from));
            void* to = c.type->cast(c.to);
            for (const FieldInfo& field : c.type->fields) clone.CopyField(field, from, to);
        }
        if (builder) builder->ctx.RunDeferred();
    }
    // The scope above has closed by now, so IsBuilding is true only if a caller has one open;
    // activation is then left to that caller. Copies in a scene that is not live stay inactive.
    if (!host.IsBuilding() && scene.IsLive())
        for (SceneObject* root : roots) host.ActivateTree(*root);
    return roots;
}

SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
    SceneHost& host = SceneHost::Current();
    // A parent decides the scene, even if another one is active; the active scene is used only
    // without a parent.
    Scene* scene = parent ? parent->GetSceneObject().GetScene() : host.ActiveScene();
    if (!scene) throw std::logic_error("Instantiate: no scene is loaded to put the copy in: create or load a scene first");
    return ContentLoader::Clone(original, *scene, parent);
}

SceneObject& Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    SceneHost& host = SceneHost::Current();
    Scene* scene = parent ? parent->GetSceneObject().GetScene() : host.ActiveScene();
    if (!scene) throw std::logic_error("Instantiate: no scene is loaded to put the copy in: create or load a scene first");
    // Place the copy before its hooks run, as a copy made at that spot.
    SceneObject* copy = nullptr;
    {
        // With this scope open, CloneTrees skips its own activation. Without it the hooks would
        // run while the copy still had the original's placement.
        SceneHost::BuildScope scope(host);
        copy = &ContentLoader::Clone(original, *scene, parent);
        copy->GetTransform().SetPosition(position);
        copy->GetTransform().SetRotation(rotation);
    }
    // Activates the copy once, now that it is in place, under the same condition as CloneTrees;
    // inside an outer build it is left to that build.
    if (!host.IsBuilding() && scene->IsLive()) host.ActivateTree(*copy);
    return *copy;
}

SceneObject& Instantiate(const Template& original, Transform* parent) {
    // Checked before the root is dereferenced, so an empty template gives an error with its name.
    if (!original.Root()) throw std::logic_error("Instantiate: template '" + original.Name() + "' has no object");
    return Instantiate(*original.Root(), parent);
}

}  // namespace Engine
