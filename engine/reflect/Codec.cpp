/*
 * Reads and writes JSON values and described structs, and keeps track of where in the document a
 * read stands. ReadFields walks an object's members, enters each on the context's path and calls
 * the field's reader, so a failure at any depth can name its JSON pointer. Work that needs the
 * whole file is queued by Defer together with its pointer text, and RunDeferred must be called
 * once all objects exist. WriteFields is the reverse walk, and floats pass through ShortestFloat
 * on the way out.
 */
#include "engine/reflect/Codec.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <utility>

namespace Engine {

namespace {
// JSON pointer escaping: "a/b~c" becomes "a~1b~0c". A segment with neither character is appended
// in one go.
void AppendEscaped(std::string& out, std::string_view segment) {
    bool plain = true;
    for (char c : segment) plain &= c != '~' && c != '/';
    if (plain) {
        out += segment;
        return;
    }
    for (char c : segment) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
}
// The numbers of a short array, each a float in range.
void ReadNumbers(const Json& j, float* out, ReadContext& ctx, const char* expected) {
    // The caller must have checked that the array fits into out. An element that is no number
    // fails at the array's own pointer with the whole expected form, while a number out of range
    // fails at its element: for [1, 1e39, 0] the pointer ends in /1.
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) ctx.Fail(expected);
        if (!ToFloat(j[i], out[i])) {
            auto step = ctx.Enter(i);
            ctx.Fail("a number within the range of a float (-3.4028235e38 to 3.4028235e38)");
        }
    }
}

}  // namespace

// The base class is initialised first, so the message is built before the strings are moved into
// the members. An empty pointer, the document root, shows as "/" in the message but stays empty in
// Pointer().
ContentError::ContentError(std::string file, std::string pointer, std::string expected)
    : std::runtime_error(fmt::format("{}: {}: expected {}", file, pointer.empty() ? "/" : pointer, expected)),
      _file(std::move(file)),
      _pointer(std::move(pointer)),
      _expected(std::move(expected)) {}

// Outside deferred work _base is empty and _pathStart is 0, so this gives the full path. During
// deferred work, the steps below _pathStart belong to whoever called RunDeferred and are left out.
void ReadContext::AppendPointer(std::string& out) const {
    out += _base;
    for (std::size_t i = _pathStart; i < _path.size(); ++i) {
        const Segment& s = _path[i];
        out += '/';
        if (!s.isIndex) {
            AppendEscaped(out, s.key);
            continue;
        }
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, s.index).ptr;
        out.append(digits, end);
    }
}

std::string ReadContext::Pointer() const {
    std::string p;
    AppendPointer(p);
    return p;
}

void ReadContext::Fail(std::string_view expected) const { throw ContentError(_file, Pointer(), std::string(expected)); }

// The JSON library starts its messages with a tag such as "[json.exception.type_error.302] "; only
// the text after it is kept. A message without a tag is used whole.
void ReadContext::FailFromLibrary(const std::exception& e) const {
    std::string what = e.what();
    if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
    Fail("a value of another kind (" + what + ")");
}

// Stores an offset and a size rather than a view, since the shared buffer may move as later
// pointers are appended.
void ReadContext::Defer(std::function<void()> work) {
    const std::size_t start = _deferredPointers.size();
    AppendPointer(_deferredPointers);
    _deferred.push_back({start, _deferredPointers.size() - start, std::move(work)});
}

void ReadContext::RunDeferred() {
    // Deferred work may defer more (nested references); run until none is
    // left. Each runs at the pointer where it was deferred.
    struct Restore {
        ReadContext& ctx;
        std::string base;
        std::size_t start;
        // Runs on an exception too, so the context gets its former base and path start back when
        // deferred work fails.
        ~Restore() {
            ctx._base = std::move(base);
            ctx._pathStart = start;
        }
    } restore{*this, std::move(_base), _pathStart};
    // From here only steps taken by the work itself count: work deferred at /a/2 that enters "x"
    // reports /a/2/x.
    _pathStart = _path.size();
    // Goes by index because the work may append to _deferred, which would invalidate iterators.
    for (std::size_t i = 0; i < _deferred.size(); ++i) {
        _base.assign(_deferredPointers, _deferred[i].pointerStart, _deferred[i].pointerSize);
        // Moved out first: if the work defers more, _deferred may reallocate, and the function
        // must not be moved while it runs.
        auto work = std::move(_deferred[i].work);
        Guard(work);
    }
    _deferred.clear();
    _deferredPointers.clear();
}

bool ToFloat(const Json& j, float& out) {
    const double v = j.get<double>();
    // Halfway between the largest float and the next power of two: below it a
    // value rounds to the largest float, from it on to infinity.
    static const double limit = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
    // The check must come before the cast, as converting a double beyond the float range is
    // undefined. On refusal out is left untouched. 3.4028235e38 passes; 3.5e38 does not.
    if (!std::isfinite(v) || std::abs(v) >= limit) return false;
    out = static_cast<float>(v);
    return true;
}

// Widening 0.1f directly would print as 0.10000000149011612; going through the text "0.1" gives
// the double that prints as 0.1. JSON has no infinity or NaN, so those become null.
Json ShortestFloat(float value) {
    if (!std::isfinite(value)) return nullptr;
    std::array<char, 32> buf{};
#if defined(__cpp_lib_to_chars)
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    (void)ec;
    *end = '\0';
#else
    // A C++ library without floating-point to_chars (the browser build's):
    // fmt prints the same shortest round-trip digits.
    *fmt::format_to_n(buf.data(), buf.size() - 1, "{}", value).out = '\0';
#endif
    // The double nearest to the shortest decimal prints back as that decimal.
    return std::strtod(buf.data(), nullptr);
}

void Codec<Quaternion>::Read(const Json& j, Quaternion& out, ReadContext& ctx) {
    const char* expected = "three Euler angles in degrees or a quaternion [x, y, z, w]";
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.Fail(expected);
    float v[4] = {0, 0, 0, 0};
    ReadNumbers(j, v, ctx, expected);
    // The JSON order is x, y, z, w but the constructor takes w first: [0, 0, 0, 1] becomes
    // Quaternion(1, 0, 0, 0).
    if (j.size() == 3) out = EulerDegrees({v[0], v[1], v[2]});
    else out = Quaternion(v[3], v[0], v[1], v[2]);
}

// Writes the four-number form, so reading it back involves no conversion from Euler angles.
Json Codec<Quaternion>::Write(const Quaternion& q, WriteContext&) {
    return Json::array({ShortestFloat(q.x), ShortestFloat(q.y), ShortestFloat(q.z), ShortestFloat(q.w)});
}

void Codec<Color>::Read(const Json& j, Color& out, ReadContext& ctx) {
    const char* expected = "a colour: [r, g, b], [r, g, b, a] or \"#RRGGBB\" / \"#RRGGBBAA\"";
    if (j.is_string()) {
        const auto s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') ctx.Fail(expected);
        // Starts at one so that alpha stays opaque when the string has only six digits.
        float c[4] = {1, 1, 1, 1};
        // A size of 7 gives three rounds and 9 gives four. "#FF8000" reads as 1, 128/255 (about
        // 0.502), 0, with alpha 1.
        for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            unsigned v = 0;
            auto [p, ec] = std::from_chars(s.data() + 1 + i * 2, s.data() + 3 + i * 2, v, 16);
            // from_chars stops quietly at the first character that is no hex digit, so "4G" would
            // pass as 4; comparing the end position refuses it.
            if (ec != std::errc() || p != s.data() + 3 + i * 2) ctx.Fail(expected);
            c[i] = float(v) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.Fail(expected);
    float v[4] = {0, 0, 0, 1};
    ReadNumbers(j, v, ctx, expected);
    out = {v[0], v[1], v[2], v[3]};
}

Json Codec<Color>::Write(const Color& c, WriteContext&) {
    return Json::array({ShortestFloat(c.r), ShortestFloat(c.g), ShortestFloat(c.b), ShortestFloat(c.a)});
}

namespace {
std::string KeyList(const TypeInfo& type) {
    std::string keys;
    for (std::size_t i = 0; i < type.fields.size(); ++i) {
        if (i) keys += ", ";
        keys += type.fields[i].name;
    }
    return keys;
}
}  // namespace

// Goes by the members of the document, so a field that is absent keeps the value it has in self.
// Required fields are checked before any field is read, so a missing one fails with self
// unchanged.
void ReadFields(const TypeInfo& type, const Json& j, void* self, ReadContext& ctx) {
    // savedOnly picks among the fields of the file's own type; a saved
    // struct is read whole.
    struct Restore {
        ReadContext& ctx;
        bool savedOnly;
        ~Restore() { ctx.savedOnly = savedOnly; }
    } restore{ctx, ctx.savedOnly};
    // Cleared for the time the fields are read, since nested structs come back through here with
    // the same context; the guard above puts it back, on failure too.
    const bool savedOnly = std::exchange(ctx.savedOnly, false);
    if (!j.is_object()) ctx.Fail(type.shape.empty() ? "an object with the fields of " + type.name : type.shape);
    for (const FieldInfo& field : type.fields)
        if ((field.flags & Required) && !j.contains(field.name))
            ctx.Fail(fmt::format("a member \"{}\" in {}", field.name, type.shape.empty() ? type.name : type.shape));
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* field = type.FindField(it.key());
        // Entered before the field is checked, so the error for an unknown key points at that key.
        auto step = ctx.Enter(it.key());
        if (!field) {
            if (ctx.lenient) continue;
            if (!type.shape.empty()) ctx.Fail("one of " + KeyList(type));
            ctx.Fail(fmt::format("a field of {} (it has no field '{}')", type.name, it.key()));
        }
        // Comes after the unknown-key check: a known field that is not Saved is passed over
        // without an error, even when the context is not lenient.
        if (savedOnly && !(field->flags & Saved)) continue;
        ctx.Guard([&] { field->read(it.value(), self, ctx); });
    }
}

Json WriteFields(const TypeInfo& type, const void* self, WriteContext& ctx) {
    Json j = Json::object();
    for (const auto& field : type.fields) {
        if (ctx.savedOnly && !(field.flags & Saved)) continue;
        // Indexing creates the member as null for the writer to fill. Json keeps insertion order,
        // so members appear in the order of the type's fields.
        field.write(j[field.name], self, ctx);
    }
    return j;
}

}  // namespace Engine
