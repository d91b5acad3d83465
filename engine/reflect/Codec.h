#pragma once
// Codec<T>: how a field of type T is read from and written to JSON.
//
// Reading reports errors through ReadContext::Fail, which names the file, the
// JSON pointer of the value and what was expected. References are resolved
// after every object of a file exists: their codecs defer the lookup.
// Layers above add types by specialising Codec<T>.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ObjectCast.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeInfo.h"

namespace Engine {

using Json = nlohmann::ordered_json;

// A refused content or save file. what() is one line:
// "<file>: <pointer>: expected <what>".
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string pointer, std::string expected);
    const std::string& File() const { return _file; }
    const std::string& Pointer() const { return _pointer; }
    const std::string& Expected() const { return _expected; }

private:
    std::string _file, _pointer, _expected;
};

// A content file refused after start-up (a template built on its first use):
// it ends the run as it would have ended the start. Component hooks pass it
// on rather than log it and go on (a routine's later steps still log it).
class LateContentError : public ContentError {
public:
    using ContentError::ContentError;
};

template <class T>
void* CastTo(Object* object) {
    return ObjectCast<T>(object);
}

class ReadContext {
public:
    explicit ReadContext(std::string file = "<memory>") : _file(std::move(file)) {}

    const std::string& File() const { return _file; }
    std::string Pointer() const;
    [[noreturn]] void Fail(std::string_view expected) const;
    // Runs `read`; an error thrown by the JSON library inside it becomes this
    // context's ContentError at the present pointer.
    template <class Fn>
    void Guard(Fn&& read) {
        try {
            read();
        } catch (const nlohmann::json::exception& e) {
            FailFromLibrary(e);
        }
    }
    [[noreturn]] void FailFromLibrary(const std::exception& e) const;

    // Scoped step into a member or an element, for the JSON pointer. A member
    // name is not copied: it must outlive the step (a key of the document
    // being read, a field name, a literal).
    class Step {
    public:
        Step(ReadContext& ctx, std::string_view key) : _ctx(ctx) { ctx._path.push_back({key, 0, false}); }
        Step(ReadContext& ctx, std::size_t index) : _ctx(ctx) { ctx._path.push_back({{}, index, true}); }
        ~Step() { _ctx._path.pop_back(); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        ReadContext& _ctx;
    };
    Step Enter(std::string_view key) { return Step(*this, key); }
    Step Enter(std::size_t index) { return Step(*this, index); }

    // Work to run once every object of the file exists (reference lookups).
    void Defer(std::function<void()> work);
    void RunDeferred();

    // Finds the object a reference names; `cast` says which type is wanted.
    // The loader installs it. Returns null when nothing matches.
    std::function<Object*(const Json& spec, void* (*cast)(Object*), ReadContext&)> resolve;

    // True while reading the player's save files: unknown keys are ignored.
    bool lenient = false;
    // Read only the fields flagged Saved of the file's own type (the player's
    // files); its other fields are skipped.
    bool savedOnly = false;

private:
    struct Segment {
        std::string_view key;
        std::size_t index;
        bool isIndex;
    };
    struct Deferred {
        std::size_t pointerStart, pointerSize;  // in _deferredPointers
        std::function<void()> work;
    };
    void AppendPointer(std::string& out) const;

    std::string _file;
    std::vector<Segment> _path;
    // While deferred work runs: the pointer where it was deferred, and the
    // first step taken since.
    std::string _base;
    std::size_t _pathStart = 0;
    // Deferred work keeps its pointer as text (the keys it names may be gone
    // by the time it runs), all of them in one buffer.
    std::vector<Deferred> _deferred;
    std::string _deferredPointers;
};

class WriteContext {
public:
    // How a reference is written; by default as {"id": instance id}.
    std::function<Json(const Object*)> writeRef;
    // Write only fields flagged Saved (the player's files).
    bool savedOnly = false;
};

template <class T, class Enable = void>
struct Codec;  // specialised below and by the layers above

template <class T>
void ReadValue(const Json& j, T& out, ReadContext& ctx) {
    Codec<T>::Read(j, out, ctx);
}
template <class T>
Json WriteValue(const T& value, WriteContext& ctx) {
    return Codec<T>::Write(value, ctx);
}

// Writes a float in the shortest decimal form that reads back to the same float.
Json ShortestFloat(float value);

template <>
struct Codec<bool> {
    static void Read(const Json& j, bool& out, ReadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("true or false");
        out = j.get<bool>();
    }
    static Json Write(bool v, WriteContext&) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& j, T& out, ReadContext& ctx) {
        if (j.is_number_integer()) {
            if constexpr (std::is_signed_v<T>) {
                const auto v = j.get<std::int64_t>();
                if (j.is_number_unsigned() && j.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<T>::max()))
                    ctx.Fail("an integer in range");
                if (v < std::int64_t(std::numeric_limits<T>::min()) || v > std::int64_t(std::numeric_limits<T>::max()))
                    ctx.Fail("an integer in range");
                out = T(v);
            } else {
                if (!j.is_number_unsigned() || j.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<T>::max()))
                    ctx.Fail("a non-negative integer in range");
                out = T(j.get<std::uint64_t>());
            }
            return;
        }
        ctx.Fail("an integer");
    }
    static Json Write(T v, WriteContext&) { return v; }
};

// A JSON number as a float, refused (false) when a float cannot hold it: a
// float is never read as infinity. Values that round to the largest float are
// accepted.
bool ToFloat(const Json& j, float& out);

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const Json& j, T& out, ReadContext& ctx) {
        if (!j.is_number()) ctx.Fail("a number");
        if constexpr (std::is_same_v<T, float>) {
            if (!ToFloat(j, out)) ctx.Fail("a number within the range of a float (-3.4028235e38 to 3.4028235e38)");
        } else {
            out = j.get<T>();
        }
    }
    static Json Write(T v, WriteContext&) {
        if constexpr (std::is_same_v<T, float>) return ShortestFloat(v);
        else return v;
    }
};

template <>
struct Codec<std::string> {
    static void Read(const Json& j, std::string& out, ReadContext& ctx) {
        if (!j.is_string()) ctx.Fail("a string");
        out = j.get<std::string>();
    }
    static Json Write(const std::string& v, WriteContext&) { return v; }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using U = std::underlying_type_t<E>;
    static void Read(const Json& j, E& out, ReadContext& ctx) {
        if (j.is_string()) {
            if (auto v = EnumInfo<E>::Parse(j.get<std::string>())) {
                out = *v;
                return;
            }
            ctx.Fail(EnumInfo<E>::Expected());
        }
        U raw{};
        Codec<U>::Read(j, raw, ctx);
        out = E(raw);
    }
    static Json Write(E v, WriteContext&) { return U(v); }
};

namespace detail {
template <int N>
void ReadFloats(const Json& j, float* out, ReadContext& ctx, const char* expected) {
    if (!j.is_array() || j.size() != std::size_t(N)) ctx.Fail(expected);
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number()) ctx.Fail(expected);
        if (!ToFloat(j[i], out[i])) {
            auto step = ctx.Enter(std::size_t(i));
            ctx.Fail("a number within the range of a float (-3.4028235e38 to 3.4028235e38)");
        }
    }
}
template <int N>
Json WriteFloats(const float* v) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(ShortestFloat(v[i]));
    return a;
}
}  // namespace detail

template <int N>
struct Codec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(const Json& j, V& out, ReadContext& ctx) {
        static const std::string expected = "an array of " + std::to_string(N) + " numbers";
        detail::ReadFloats<N>(j, &out[0], ctx, expected.c_str());
    }
    static Json Write(const V& v, WriteContext&) { return detail::WriteFloats<N>(&v[0]); }
};

// Integer vectors: an array of N integers.
template <int N>
struct Codec<glm::vec<N, int, glm::defaultp>> {
    using V = glm::vec<N, int, glm::defaultp>;
    static void Read(const Json& j, V& out, ReadContext& ctx) {
        static const std::string expected = "an array of " + std::to_string(N) + " integers";
        if (!j.is_array() || j.size() != std::size_t(N)) ctx.Fail(expected);
        for (int i = 0; i < N; ++i) {
            auto step = ctx.Enter(std::size_t(i));
            Codec<int>::Read(j[std::size_t(i)], out[i], ctx);
        }
    }
    static Json Write(const V& v, WriteContext& ctx) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(Codec<int>::Write(v[i], ctx));
        return a;
    }
};

// Rotations: three Euler angles in degrees, or a quaternion [x, y, z, w].
template <>
struct Codec<Quaternion> {
    static void Read(const Json& j, Quaternion& out, ReadContext& ctx);
    static Json Write(const Quaternion& q, WriteContext&);
};

// Colours: [r, g, b] or [r, g, b, a] from 0 to 1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct Codec<Color> {
    static void Read(const Json& j, Color& out, ReadContext& ctx);
    static Json Write(const Color& c, WriteContext&);
};

template <class T, class A>
struct Codec<std::vector<T, A>> {
    static void Read(const Json& j, std::vector<T, A>& out, ReadContext& ctx) {
        if (!j.is_array()) ctx.Fail("an array");
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto step = ctx.Enter(i);
            Codec<T>::Read(j[i], out[i], ctx);
        }
    }
    static Json Write(const std::vector<T, A>& v, WriteContext& ctx) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(Codec<T>::Write(e, ctx));
        return a;
    }
};

// A value that may be absent: a missing member leaves it empty.
template <class T>
struct Codec<std::optional<T>> {
    static void Read(const Json& j, std::optional<T>& out, ReadContext& ctx) {
        // Read in place: a reference inside is resolved later, into this value.
        out.emplace();
        Codec<T>::Read(j, *out, ctx);
    }
    static Json Write(const std::optional<T>& v, WriteContext& ctx) {
        return v ? Codec<T>::Write(*v, ctx) : Json(nullptr);
    }
};

// A member kept as JSON, read later by its owner (a component's fields, an
// object's children): points into the document being read, which must
// outlive it. Null when the member is absent.
struct JsonValue {
    const Json* value = nullptr;
    explicit operator bool() const { return value != nullptr; }
    const Json& operator*() const { return *value; }
    const Json* operator->() const { return value; }
};

// A member kept as a copy of its JSON (read again later, e.g. for each
// instance made from it).
template <>
struct Codec<Json> {
    static void Read(const Json& j, Json& out, ReadContext&) { out = j; }
    static Json Write(const Json& v, WriteContext&) { return v; }
};

template <>
struct Codec<JsonValue> {
    static void Read(const Json& j, JsonValue& out, ReadContext&) { out.value = &j; }
    static Json Write(const JsonValue& v, WriteContext&) { return v.value ? *v.value : Json(nullptr); }
};

// References: {"object": path}, {"component": path, "type": T}, {"asset": name},
// or null. The lookup runs after every object of the file exists.
template <class T>
struct Codec<Ref<T>> {
    static void Read(const Json& j, Ref<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_object()) ctx.Fail("a reference ({\"object\": path}, {\"component\": path, \"type\": name} or {\"asset\": name}) or null");
        if (!ctx.resolve) ctx.Fail("no reference here (this file cannot refer to objects)");
        Ref<T>* target = &out;
        ctx.Defer([target, spec = j, &ctx] {
            Object* found = ctx.resolve(spec, &CastTo<T>, ctx);
            if (!found) ctx.Fail("a reference to an existing object of the wanted type");
            *target = Ref<T>(ObjectCast<T>(found));
        });
    }
    static Json Write(const Ref<T>& r, WriteContext& ctx) {
        if (!r) return nullptr;
        if (ctx.writeRef) return ctx.writeRef(r.Get());
        return Json{{"id", r->InstanceId()}};
    }
};

// Values that a plain assignment copies exactly as writing and reading them
// back would: they refer to no object. Layers above may specialise it for
// their own value types.
template <class T>
struct PlainValue : std::bool_constant<std::is_arithmetic_v<T> || std::is_enum_v<T>> {};
template <>
struct PlainValue<std::string> : std::true_type {};
template <int N, class E>
struct PlainValue<glm::vec<N, E, glm::defaultp>> : std::true_type {};
template <>
struct PlainValue<Quaternion> : std::true_type {};
template <>
struct PlainValue<Color> : std::true_type {};
template <>
struct PlainValue<Json> : std::true_type {};
template <class T, class A>
struct PlainValue<std::vector<T, A>> : PlainValue<T> {};
template <class T>
struct PlainValue<std::optional<T>> : PlainValue<T> {};

// The one field reader: reads the described fields of `type` from a JSON
// object into `self`. Unknown members are refused unless the context is
// lenient; Required fields must be present; with savedOnly only the Saved
// fields are read. Every error names the file and the JSON pointer.
void ReadFields(const TypeInfo& type, const Json& j, void* self, ReadContext& ctx);
Json WriteFields(const TypeInfo& type, const void* self, WriteContext& ctx);

// The description of a plain serializable struct (built on first use).
template <class S>
const TypeInfo& StructType();

template <class T>
class TypeBuilder;

template <class S>
concept DescribedStruct = !std::is_base_of_v<Object, S> && requires(TypeBuilder<S>& b) { S::Describe(b); };

template <class S>
    requires DescribedStruct<S>
struct Codec<S> {
    static void Read(const Json& j, S& out, ReadContext& ctx) { ReadFields(StructType<S>(), j, &out, ctx); }
    static Json Write(const S& v, WriteContext& ctx) { return WriteFields(StructType<S>(), &v, ctx); }
};

}  // namespace Engine
