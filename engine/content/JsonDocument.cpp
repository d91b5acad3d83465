#include "engine/content/JsonDocument.h"

#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

namespace {

// The library's SAX interface: one call per value, key and container edge.
class DocumentBuilder {
public:
    explicit DocumentBuilder(std::size_t maxDepth) : _maxDepth(maxDepth) {}

    bool null() { return Push(Json(nullptr)); }
    bool boolean(bool v) { return Push(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return Push(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Push(Json(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Push(Json(v)); }
    // The lexer clears its buffer before the next token: its text can be taken.
    bool string(Json::string_t& v) { return Push(Json(std::move(v))); }
    bool binary(Json::binary_t& v) { return Push(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(false); }
    bool key(Json::string_t& k) {
        _keys.push_back(std::move(k));
        ++_frames.back().count;
        return true;
    }
    bool end_object() {
        const Frame f = _frames.back();
        _frames.pop_back();
        Json object(Json::value_t::object);
        auto& members = *object.get_ptr<Json::object_t*>();
        const std::size_t n = _values.size() - f.valueStart;
        members.reserve(n);
        // A repeated key keeps its first place and takes the later value.
        std::unordered_map<std::string_view, std::size_t> seen;
        if (n > kLinearKeys) seen.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            std::string& key = _keys[f.keyStart + i];
            Json& value = _values[f.valueStart + i];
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
            if (n > kLinearKeys) seen.emplace(members.back().first, at);
        }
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
        elements.reserve(_values.size() - f.valueStart);
        for (std::size_t i = f.valueStart; i < _values.size(); ++i) elements.push_back(std::move(_values[i]));
        _values.resize(f.valueStart);
        return Push(std::move(array));
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        std::string what = e.what();
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        _error.expected = e.id == 406 ? "a number that a double can hold (" + what + ")" : "valid JSON (" + what + ")";
        _error.pointer = Pointer();
        return false;
    }

    Json TakeRoot() { return _values.empty() ? Json() : std::move(_values.front()); }
    JsonReadError& Error() { return _error; }

private:
    static constexpr std::size_t kLinearKeys = 16;

    struct Frame {
        bool array = false;
        std::size_t valueStart = 0;  // its members' or elements' values on the stack
        std::size_t keyStart = 0;    // objects: its keys on the key stack
        std::size_t count = 0;       // arrays: elements read; objects: keys read
    };

    bool Push(Json value) {
        _values.push_back(std::move(value));
        if (!_frames.empty() && _frames.back().array) ++_frames.back().count;
        return true;
    }
    bool Open(bool array) {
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
        std::string p;
        for (const Frame& f : _frames) {
            if (f.array) {
                p += '/';
                p += std::to_string(f.count);
            } else if (f.count > 0) {
                p += '/';
                for (char c : _keys[f.keyStart + f.count - 1]) {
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

}  // namespace

bool ReadJsonDocument(const std::string& text, std::size_t maxDepth, Json& out, JsonReadError& error) {
    DocumentBuilder builder(maxDepth);
    if (!Json::sax_parse(text.data(), text.data() + text.size(), &builder)) {
        error = std::move(builder.Error());
        if (error.expected.empty()) error.expected = "valid JSON";
        return false;
    }
    out = builder.TakeRoot();
    return true;
}

}  // namespace Engine
