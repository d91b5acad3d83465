#pragma once
// The wrappers of content files, described like any other type so that the
// one field reader (ReadFields) checks their keys, required members and value
// types and names the file and the JSON pointer of every error. The members
// that hold a registered type's own fields or nested lists stay JSON
// (JsonValue) and are read by the loader once their type is known.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/TypeBuilder.h"

namespace Engine {

// One entry of an object's "components".
struct ComponentEntry {
    std::string type;
    std::optional<bool> enabled;
    JsonValue fields;

    template <class B>
    static void Describe(B& t) {
        t.Field("type", &ComponentEntry::type, Required);
        t.Field("enabled", &ComponentEntry::enabled);
        t.Field("fields", &ComponentEntry::fields);
        t.Shape("a component {\"type\": name, \"enabled\": true or false, \"fields\": {...}}");
    }
};

// An object of a scene or a template: its own values, or a copy of a template
// ("template") with some of them changed.
struct ObjectNode {
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    std::optional<Vector3> scale;
    std::vector<ComponentEntry> components;
    JsonValue children;
    std::optional<std::string> templateName;

    template <class B>
    static void Describe(B& t) {
        t.Field("name", &ObjectNode::name);
        t.Field("tag", &ObjectNode::tag);
        t.Field("layer", &ObjectNode::layer);
        t.Field("active", &ObjectNode::active);
        t.Field("position", &ObjectNode::position);
        t.Field("rotation", &ObjectNode::rotation);
        t.Field("scale", &ObjectNode::scale);
        t.Field("components", &ObjectNode::components);
        t.Field("children", &ObjectNode::children);
        t.Field("template", &ObjectNode::templateName);
        t.Shape("an object {\"name\": ..., \"components\": [...], \"children\": [...]}");
    }
};

// A scene file.
struct SceneFile {
    std::optional<std::string> name;
    JsonValue objects;

    template <class B>
    static void Describe(B& t) {
        t.Field("name", &SceneFile::name);
        t.Field("objects", &SceneFile::objects);
        t.Shape("a scene {\"name\": name, \"objects\": [...]}");
    }
};

// A data asset file (or one entry of a file that lists several).
struct AssetHeader {
    std::string type;
    std::string name;
    JsonValue fields;

    template <class B>
    static void Describe(B& t) {
        t.Field("type", &AssetHeader::type, Required);
        t.Field("name", &AssetHeader::name, Required);
        t.Field("fields", &AssetHeader::fields);
        t.Shape("a data asset {\"type\": name, \"name\": name, \"fields\": {...}}");
    }
};

}  // namespace Engine
