/*
 * Turns a label's text into styled runs and caches their fitted layout. ParseRichText scans the
 * text once with a stack of open tags and a buffer of pending characters, and flushes the buffer
 * before a style change so that each piece keeps the style it was written under. Fitted rebuilds
 * the runs on each call but fits them again only when they, the box, the scale or the options have
 * changed.
 */
#include "engine/ui/TextLabel.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <utility>

namespace Engine {

namespace {

std::optional<Color> ParseColor(std::string_view v) {
    struct Named {
        const char* name;
        Color c;
    };
    static const Named names[] = {{"white", {1, 1, 1, 1}}, {"black", {0, 0, 0, 1}}, {"red", {1, 0, 0, 1}},
                                  {"green", {0, 1, 0, 1}}, {"blue", {0, 0, 1, 1}},  {"yellow", {1, 0.92f, 0.016f, 1}}};
    for (const auto& n : names)
        if (v == n.name) return n.c;
    // A '#' followed by three or four pairs of hex digits.
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    if (v[0] != '#') return std::nullopt;
    // Alpha starts at 1, so a colour given with three pairs is opaque.
    float ch[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < v.size(); ++i) {
        unsigned value = 0;
        const char* b = v.data() + 1 + i * 2;
        auto [p, ec] = std::from_chars(b, b + 2, value, 16);
        // from_chars stops at a bad digit without an error, so "1g" is caught only by checking
        // that both characters were read.
        if (ec != std::errc() || p != b + 2) return std::nullopt;
        ch[i] = float(value) / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

enum class Tag { Bold, Italic, Colour, Size };

// A tag that opens a style, with its colour or size.
struct OpenTag {
    Tag tag;
    Color color;
    float size;
};

// A positive size written whole ("24", "1.5"), else nothing.
std::optional<float> ParseSize(std::string_view s) {
    float v = 0;
#if defined(__cpp_lib_to_chars)
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up: "24px" is no size.
    const bool whole = ec == std::errc() && p == s.data() + s.size();
#else
    // No floating-point from_chars in the browser build's C++ library.
    const std::string text(s);
    char* end = nullptr;
    v = std::strtof(text.c_str(), &end);
    // strtof skips leading white space and from_chars does not; the isspace test makes both
    // branches reject it.
    const bool whole = !text.empty() && end == text.c_str() + text.size() && !std::isspace((unsigned char)text[0]);
#endif
    if (whole && v > 0) return v;
    return std::nullopt;
}

// The style a tag's inside (between '<' and '>') opens; nothing for a closing
// tag or text that is no known tag.
std::optional<OpenTag> ParseOpeningTag(std::string_view tag, const Color& baseColor) {
    if (tag == "b") return OpenTag{Tag::Bold, {}, 0};
    if (tag == "i") return OpenTag{Tag::Italic, {}, 0};
    if (tag.starts_with("color=")) {
        // 6 is the length of "color=", as 5 is that of "size=" below.
        auto c = ParseColor(tag.substr(6));
        if (!c) return std::nullopt;
        c->a *= baseColor.a;  // canvas-group fading still applies
        return OpenTag{Tag::Colour, *c, 0};
    }
    if (tag.starts_with("size=")) {
        if (auto v = ParseSize(tag.substr(5))) return OpenTag{Tag::Size, {}, *v};
    }
    return std::nullopt;
}

std::optional<Tag> ParseClosingTag(std::string_view tag) {
    if (tag == "/b") return Tag::Bold;
    if (tag == "/i") return Tag::Italic;
    if (tag == "/color") return Tag::Colour;
    if (tag == "/size") return Tag::Size;
    return std::nullopt;
}

}  // namespace

std::vector<TextRun> ParseRichText(const std::string& text, const TextRun& base) {
    std::vector<OpenTag> open;  // the open tags, innermost last
    std::vector<TextRun> runs;
    std::string pending;
    auto style = [&] {
        TextRun s = base;
        // Goes from the outermost tag to the innermost, so an inner colour or size overrides an
        // outer one.
        for (const OpenTag& o : open) {
            if (o.tag == Tag::Bold) s.bold = true;
            else if (o.tag == Tag::Italic) s.italic = true;
            else if (o.tag == Tag::Colour) s.color = o.color;
            else s.size = o.size;
        }
        return s;
    };
    auto flush = [&] {
        // Tags with nothing between them leave no empty run.
        if (pending.empty()) return;
        TextRun r = style();
        r.text = std::exchange(pending, {});
        if (!runs.empty()) {
            // With the text made equal, the comparison is about style alone. "a<b></b>c" thus ends
            // as one run "ac", because c has the same style as a.
            TextRun probe = runs.back();
            probe.text = r.text;
            if (probe == r) {
                runs.back().text += r.text;
                return;
            }
        }
        runs.push_back(std::move(r));
    };
    auto close = [&](Tag tag) {
        // Closes the innermost tag of this kind, even when others were opened after it: in
        // "<b><i>x</b>y" the y stays italic. With no match nothing changes, and the caller still
        // drops the closing tag from the text.
        for (std::size_t k = open.size(); k-- > 0;)
            if (open[k].tag == tag) {
                // The pending text belongs to the style that is about to end, so it must go out
                // before the erase.
                flush();
                open.erase(open.begin() + std::ptrdiff_t(k));
                return;
            }
    };

    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            pending += text[i++];
            continue;
        }
        const std::size_t end = text.find('>', i);
        if (end == std::string::npos) {
            // Without a closing '>' the rest is plain text.
            pending += text.substr(i);
            break;
        }
        const std::string_view tag(text.data() + i + 1, end - i - 1);
        const std::size_t next = end + 1;
        if (const auto closing = ParseClosingTag(tag)) {
            close(*closing);
            i = next;
            continue;
        }
        const std::optional<OpenTag> opened = ParseOpeningTag(tag, base.color);
        if (opened) {
            flush();
            open.push_back(*opened);
        } else {
            // An unknown tag, or one with a bad colour or size, stays in the text with its
            // brackets.
            pending.append(text, i, next - i);
        }
        i = next;
    }
    // Tags still open here simply last to the end of the text.
    flush();
    return runs;
}

TextRun TextGraphic::BaseRun() const {
    TextRun r;
    r.color = DrawColor();
    r.size = fontSize;
    return r;
}

std::vector<TextRun> TextGraphic::Runs() const {
    // Empty text gives no runs at all, not one empty run.
    if (_text.empty()) return {};
    TextRun r = BaseRun();
    r.text = _text;
    return {r};
}

const FittedText& TextGraphic::Fitted(float width, float height, float pixelScale, FontMetrics& metrics) const {
    std::vector<TextRun> runs = Runs();
    // Font sizes and limits are scaled but the box is not, so width and height must already be in
    // scaled pixels: size 20 at scale 2 is fitted as 40.
    if (pixelScale != 1)
        for (TextRun& r : runs) r.size *= pixelScale;
    const TextFitOptions options{wrap, bestFit, fontSizeMin * pixelScale, fontSizeMax * pixelScale};
    const bool same = _fit.width == width && _fit.height == height && _fit.scale == pixelScale &&
                      _fit.options.wrap == options.wrap && _fit.options.bestFit == options.bestFit &&
                      _fit.options.minSize == options.minSize && _fit.options.maxSize == options.maxSize &&
                      _fit.input == runs;
    if (!same) {
        // With neither wrapping nor best fit the runs pass through unmeasured, so the result's
        // size stays zero.
        _fit.result = options.wrap || options.bestFit ? FitText(runs, width, height, options, metrics)
                                                      : FittedText{runs, 1, {}, true};
        // Moved only after the fit has read the runs; from here on they are the key for the next
        // call.
        _fit.input = std::move(runs);
        _fit.width = width;
        _fit.height = height;
        _fit.scale = pixelScale;
        _fit.options = options;
    }
    // A reference into the cache, whose contents change when a later call fits again.
    return _fit.result;
}

std::vector<TextRun> RichTextLabel::Runs() const {
    if (!richText) return TextGraphic::Runs();
    return ParseRichText(_text, BaseRun());
}

std::string RichTextLabel::ParsedText() const {
    std::string out;
    // Recognised tags are gone from the joined text, while unknown ones remain, as the parser
    // keeps them as text.
    for (const auto& r : Runs()) out += r.text;
    return out;
}

}  // namespace Engine
