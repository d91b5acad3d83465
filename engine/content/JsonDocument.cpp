/*
 * Turns JSON text into a tree with at most two passes over it. A recursive-descent reader goes
 * first and makes the same event calls to a builder as the library's SAX parser does. If it gives
 * up, its half-filled builder is thrown away and the library drives a fresh one, whose result is
 * final. The builder keeps finished values and keys on two stacks: opening a container records
 * their heights, closing it folds everything above those marks into one value. `out` is written
 * only on success, and `error` only when the second pass fails.
 */
#include "engine/content/JsonDocument.h"

#include "engine/core/Utf8.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

namespace {

// The library's SAX interface: one call per value, key and container edge.
class DocumentBuilder {
public:
    explicit DocumentBuilder(std::size_t maxDepth) : _maxDepth(maxDepth) {}

    // A callback returns true to go on; false stops whichever reader is calling.
    bool null() { return Push(Json(nullptr)); }
    bool boolean(bool v) { return Push(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return Push(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Push(Json(v)); }
    // The number's source text is ignored, so the fast reader can pass the same unused string
    // every time.
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Push(Json(v)); }
    // The lexer clears its buffer before the next token: its text can be taken.
    bool string(Json::string_t& v) { return Push(Json(std::move(v))); }
    // The SAX interface demands this call, though JSON text has no binary values.
    bool binary(Json::binary_t& v) { return Push(Json::binary(std::move(v))); }
    // The size is ignored: JSON text does not tell it in advance, and the value stack gives it
    // when the container closes.
    bool start_object(std::size_t) { return Open(false); }
    // The key is counted before its value is read, so a refusal inside the value already points at
    // this key. One value follows each key, which lets end_object pair the two stacks by index.
    bool key(Json::string_t& k) {
        _keys.push_back(std::move(k));
        ++_frames.back().count;
        return true;
    }
    bool end_object() {
        const Frame f = _frames.back();
        // The frame goes before the final Push, so that the finished object is counted by its
        // parent and not by itself.
        _frames.pop_back();
        Json object(Json::value_t::object);
        auto& members = *object.get_ptr<Json::object_t*>();
        const std::size_t n = _values.size() - f.valueStart;
        // Room for all n members up front: growing would copy them, and would also leave the views
        // in `seen` pointing at keys that are gone.
        members.reserve(n);
        // A repeated key keeps its first place and takes the later value.
        std::unordered_map<std::string_view, std::size_t> seen;
        if (n > kLinearKeys) seen.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            std::string& key = _keys[f.keyStart + i];
            Json& value = _values[f.valueStart + i];
            // An index equal to the member count means the key is new. For {"a":1,"b":2,"a":3} the
            // third round finds index 0, so the result is a = 3, b = 2.
            std::size_t at = members.size();
            if (n <= kLinearKeys) {
                for (std::size_t m = 0; m < members.size(); ++m)
                    if ((members.begin() + std::ptrdiff_t(m))->first == key) at = m;
            } else if (auto it = seen.find(key); it != seen.end()) {
                at = it->second;
            }
            if (at < members.size()) {
                (members.begin() + std::ptrdiff_t(at))->second = std::move(value);
                continue;
            }
            members.emplace_back(std::move(key), std::move(value));
            // The view is taken from the key stored in `members`, since the text of `key` was just
            // moved away. `at` was read before the insertion, so it is the new member's index.
            if (n > kLinearKeys) seen.emplace(members.back().first, at);
        }
        // Only moved-from values and keys lie above the marks. They must go before Push, so that
        // the object takes their place as one value of the enclosing container.
        _values.resize(f.valueStart);
        _keys.resize(f.keyStart);
        return Push(std::move(object));
    }
    bool start_array(std::size_t) { return Open(true); }
    bool end_array() {
        const Frame f = _frames.back();
        _frames.pop_back();
        Json array(Json::value_t::array);
        auto& elements = *array.get_ptr<Json::array_t*>();
        // Whatever lies above the frame's mark belongs to this array, in reading order; nested
        // containers have already shrunk to one value each.
        elements.reserve(_values.size() - f.valueStart);
        for (std::size_t i = f.valueStart; i < _values.size(); ++i) elements.push_back(std::move(_values[i]));
        _values.resize(f.valueStart);
        return Push(std::move(array));
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        std::string what = e.what();
        // The library's message starts with a bracketed exception name; the text is kept from
        // after the first "] ".
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        // 406 is the library's id for a number out of range, such as 1e999, which is well-formed
        // JSON and so gets its own wording.
        _error.expected = e.id == 406 ? "a number that a double can hold (" + what + ")" : "valid JSON (" + what + ")";
        _error.pointer = Pointer();
        return false;
    }

    // A completed read leaves exactly one value on the stack. It is moved out, so this can be
    // called once per builder.
    Json TakeRoot() { return _values.empty() ? Json() : std::move(_values.front()); }
    JsonReadError& Error() { return _error; }

private:
    // Up to this many members, a new key is compared with the earlier ones in turn; larger objects
    // pay for a hash map instead.
    static constexpr std::size_t kLinearKeys = 16;

    // An open container, as marks into the shared stacks; it owns no values itself.
    struct Frame {
        bool array = false;
        std::size_t valueStart = 0;  // its members' or elements' values on the stack
        std::size_t keyStart = 0;    // objects: its keys on the key stack
        std::size_t count = 0;       // arrays: elements read; objects: keys read
    };

    bool Push(Json value) {
        _values.push_back(std::move(value));
        // An array's count rises only after an element is complete, so while one is being read the
        // count is its index. Objects are counted in key() instead.
        if (!_frames.empty() && _frames.back().array) ++_frames.back().count;
        return true;
    }
    bool Open(bool array) {
        // The limit is on containers open at once: with a maximum of 2, [[1]] is read and [[[1]]]
        // is refused at its third bracket. This also bounds the recursion of the fast reader,
        // which stops when a start call returns false.
        if (_frames.size() >= _maxDepth) {
            _error.expected = "at most " + std::to_string(_maxDepth) + " levels of nested arrays and objects";
            _error.pointer = Pointer();
            return false;
        }
        _frames.push_back({array, _values.size(), _keys.size(), 0});
        return true;
    }
    // The pointer of the value being read: each array's element index, each
    // object's latest key.
    std::string Pointer() const {
        // While x is read in {"a":[1,{"b/c":x}]}, the frames give "/a", "/1" and "/b~1c". An
        // object whose first key has not been read adds nothing.
        std::string p;
        for (const Frame& f : _frames) {
            if (f.array) {
                p += '/';
                p += std::to_string(f.count);
            } else if (f.count > 0) {
                p += '/';
                for (char c : _keys[f.keyStart + f.count - 1]) {
                    // In a JSON pointer "/" separates the parts and "~" starts an escape, so both
                    // must be escaped within a key.
                    if (c == '~') p += "~0";
                    else if (c == '/') p += "~1";
                    else p += c;
                }
            }
        }
        return p;
    }

    std::size_t _maxDepth;
    std::vector<Frame> _frames;
    std::vector<Json> _values;
    std::vector<std::string> _keys;
    JsonReadError _error;
};

// Reads the text straight through, with the document builder above: no
// per-character virtual input, no token buffer, numbers converted in place.
// It accepts only text the library accepts and builds the same tree; at
// anything it does not handle (any refusal, a byte order mark, a float
// beyond a double's range or below its smallest) it gives up, and the
// library reads the text again, so errors keep the library's messages.
class FastReader {
public:
    // The text is not copied: it and the builder must outlive the reader.
    FastReader(const std::string& text, DocumentBuilder& builder)
        : _p(text.data()), _end(text.data() + text.size()), _builder(builder) {}

    // After false the builder holds a partial tree and must be discarded. Anything but white space
    // after the root value is also a false.
    bool Read() {
        if (_p != _end && static_cast<unsigned char>(*_p) == 0xEF) return false;  // a BOM: the library's case
        SkipSpace();
        if (!Value()) return false;
        SkipSpace();
        return _p == _end;
    }

private:
    void SkipSpace() {
        while (_p != _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
    }

    bool Value() {
        if (_p == _end) return false;
        switch (*_p) {
            case '{': return Object();
            case '[': return Array();
            case '"': {
                std::string s;
                return String(s) && _builder.string(s);
            }
            case 't': return Literal("true", 4) && _builder.boolean(true);
            case 'f': return Literal("false", 5) && _builder.boolean(false);
            case 'n': return Literal("null", 4) && _builder.null();
            // Number refuses whatever starts with neither a digit nor a minus sign, so stray
            // characters end up there.
            default: return Number();
        }
    }

    bool Literal(const char* word, std::size_t n) {
        // The length is compared first, so memcmp stays within the text. For "truex" this
        // succeeds, and the caller then refuses the "x".
        if (std::size_t(_end - _p) < n || std::memcmp(_p, word, n) != 0) return false;
        _p += n;
        return true;
    }

    bool Object() {
        ++_p;
        if (!_builder.start_object(std::size_t(-1))) return false;
        SkipSpace();
        if (_p != _end && *_p == '}') {
            ++_p;
            return _builder.end_object();
        }
        for (;;) {
            // Reached again after each comma, so a trailing comma as in {"a":1,} gives up here.
            if (_p == _end || *_p != '"') return false;
            std::string key;
            if (!String(key) || !_builder.key(key)) return false;
            SkipSpace();
            if (_p == _end || *_p != ':') return false;
            ++_p;
            SkipSpace();
            if (!Value()) return false;
            SkipSpace();
            if (_p == _end) return false;
            if (*_p == ',') {
                ++_p;
                SkipSpace();
                continue;
            }
            if (*_p != '}') return false;
            ++_p;
            return _builder.end_object();
        }
    }

    bool Array() {
        ++_p;
        if (!_builder.start_array(std::size_t(-1))) return false;
        SkipSpace();
        if (_p != _end && *_p == ']') {
            ++_p;
            return _builder.end_array();
        }
        for (;;) {
            // After a comma a value must follow: in [1,] the bracket reaches Number, which refuses
            // it.
            if (!Value()) return false;
            SkipSpace();
            if (_p == _end) return false;
            if (*_p == ',') {
                ++_p;
                SkipSpace();
                continue;
            }
            if (*_p != ']') return false;
            ++_p;
            return _builder.end_array();
        }
    }

    // _p at the opening quote; `out` gets the decoded text.
    bool String(std::string& out) {
        const char* start = ++_p;
        // The common case: plain ASCII up to the closing quote, taken whole.
        while (_p != _end) {
            const auto c = static_cast<unsigned char>(*_p);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
            ++_p;
        }
        if (_p == _end) return false;
        if (*_p == '"') {
            out.assign(start, _p);
            ++_p;
            return true;
        }
        // An escape, a non-ASCII byte or a control character stopped the scan. The plain text
        // before it is kept and the rest is decoded piece by piece.
        out.assign(start, _p);
        while (_p != _end) {
            const auto c = static_cast<unsigned char>(*_p);
            if (c == '"') {
                ++_p;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                if (!Escape(out)) return false;
            } else if (c >= 0x80) {
                const char* from = _p;
                if (!Utf8Sequence()) return false;
                out.append(from, _p);
            } else {
                out += char(c);
                ++_p;
            }
        }
        // The text ended before the closing quote.
        return false;
    }

    // One well-formed UTF-8 sequence (no overlong forms, no surrogates, at most U+10FFFF).
    bool Utf8Sequence() {
        const auto b0 = static_cast<unsigned char>(*_p);
        // The bounds apply to the second byte. Some lead bytes narrow them: E0 80 would be an
        // overlong form, and ED A0 the start of a surrogate.
        unsigned char lo = 0x80, hi = 0xBF;
        std::size_t more = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF) more = 1;
        else if (b0 == 0xE0) more = 2, lo = 0xA0;
        else if ((b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF) more = 2;
        else if (b0 == 0xED) more = 2, hi = 0x9F;
        else if (b0 == 0xF0) more = 3, lo = 0x90;
        else if (b0 >= 0xF1 && b0 <= 0xF3) more = 3;
        else if (b0 == 0xF4) more = 3, hi = 0x8F;
        else return false;
        // The lead byte counts too: a sequence with three more bytes needs four left.
        if (std::size_t(_end - _p) <= more) return false;
        for (std::size_t i = 1; i <= more; ++i) {
            const auto b = static_cast<unsigned char>(_p[i]);
            if (b < lo || b > hi) return false;
            // Only the second byte has narrowed bounds; later ones take the full continuation
            // range.
            lo = 0x80, hi = 0xBF;
        }
        _p += more + 1;
        return true;
    }

    bool Hex4(unsigned& v) {
        if (_end - _p < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *_p++;
            // Each digit shifts the earlier ones up by four bits: "00e9" goes through 0, 0, 0xE
            // and ends as 0xE9.
            v <<= 4;
            if (c >= '0' && c <= '9') v |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f') v |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= unsigned(c - 'A' + 10);
            else return false;
        }
        return true;
    }

    bool Escape(std::string& out) {
        if (++_p == _end) return false;
        const char e = *_p++;
        switch (e) {
            case '"': out += '"'; return true;
            case '\\': out += '\\'; return true;
            case '/': out += '/'; return true;
            case 'b': out += '\b'; return true;
            case 'f': out += '\f'; return true;
            case 'n': out += '\n'; return true;
            case 'r': out += '\r'; return true;
            case 't': out += '\t'; return true;
            case 'u': break;
            default: return false;
        }
        unsigned cp = 0;
        if (!Hex4(cp)) return false;
        // A low surrogate is valid only right after a high one, where the branch below consumes
        // it.
        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            unsigned low = 0;
            if (_end - _p < 2 || _p[0] != '\\' || _p[1] != 'u') return false;
            _p += 2;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        Utf8::Append(out, char32_t(cp));
        return true;
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? as the library types it:
    // an integer without a sign is unsigned, with one signed, and either
    // beyond 64 bits is a double.
    bool Number() {
        const char* start = _p;
        if (*_p == '-') ++_p;
        if (_p == _end || !Digit(*_p)) return false;
        // Nothing may follow a leading zero but a fraction or exponent: "01" stops after the 0,
        // and the caller refuses the 1.
        if (*_p == '0') ++_p;
        else
            while (_p != _end && Digit(*_p)) ++_p;
        bool integer = true;
        if (_p != _end && *_p == '.') {
            integer = false;
            ++_p;
            if (_p == _end || !Digit(*_p)) return false;
            while (_p != _end && Digit(*_p)) ++_p;
        }
        if (_p != _end && (*_p == 'e' || *_p == 'E')) {
            integer = false;
            ++_p;
            if (_p != _end && (*_p == '+' || *_p == '-')) ++_p;
            if (_p == _end || !Digit(*_p)) return false;
            while (_p != _end && Digit(*_p)) ++_p;
        }
        if (integer) {
            if (*start == '-') {
                std::int64_t v = 0;
                // A value out of range falls through to the double below, as 18446744073709551616
                // does in the unsigned branch.
                if (std::from_chars(start, _p, v).ec == std::errc()) return _builder.number_integer(v);
            } else {
                std::uint64_t v = 0;
                if (std::from_chars(start, _p, v).ec == std::errc()) return _builder.number_unsigned(v);
            }
        }
        double d = 0;
#if defined(__cpp_lib_to_chars)
        const auto [end, ec] = std::from_chars(start, _p, d);
        // The conversion must end exactly where the scan above did, or the two disagree about the
        // number.
        if (ec != std::errc() || end != _p || !std::isfinite(d)) return false;
#else
        // A C++ library without floating-point from_chars (the browser
        // build's): the C library's, in the "C" locale the program runs in.
        errno = 0;
        char* end = nullptr;
        // strtod sets errno on a range error but does not clear it on success, hence the reset
        // above. It takes no end pointer and relies on the null that ends the string's data.
        d = std::strtod(start, &end);
        if (errno == ERANGE || end != _p || !std::isfinite(d)) return false;
#endif
        return _builder.number_float(d, _noText);
    }

    const char* _p;
    const char* _end;
    DocumentBuilder& _builder;
    const Json::string_t _noText;
};

// The library's own reading of the text: the reference, and the messages.
bool ReadWithLibrary(const std::string& text, std::size_t maxDepth, Json& out, JsonReadError& error) {
    DocumentBuilder builder(maxDepth);
    if (!Json::sax_parse(text.data(), text.data() + text.size(), &builder)) {
        error = std::move(builder.Error());
        // Covers a refusal for which no callback gave a reason.
        if (error.expected.empty()) error.expected = "valid JSON";
        return false;
    }
    out = builder.TakeRoot();
    return true;
}

}  // namespace

bool ReadJsonDocument(const std::string& text, std::size_t maxDepth, Json& out, JsonReadError& error) {
    {
        // The inner scope frees this builder, and any partial tree in it, before the library
        // starts over.
        DocumentBuilder builder(maxDepth);
        if (FastReader(text, builder).Read()) {
            out = builder.TakeRoot();
            return true;
        }
    }
    return ReadWithLibrary(text, maxDepth, out, error);
}

bool ReadJsonDocumentWithLibrary(const std::string& text, std::size_t maxDepth, Json& out, JsonReadError& error) {
    return ReadWithLibrary(text, maxDepth, out, error);
}

}  // namespace Engine
