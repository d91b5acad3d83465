#pragma once
// Text labels. TextLabel draws its text as it stands in one style;
// RichTextLabel reads a markup subset and splits the text into styled runs:
//   <b>..</b>  <i>..</i>  <color=#RRGGBB>..</color> (or #RRGGBBAA, or a name:
//   white, black, red, green, blue, yellow)  <size=N>..</size>
// Tags nest; an unknown or malformed tag stays in the text as written; a
// closing tag without its opening one is dropped.

#include <string>
#include <vector>

#include "engine/reflect/EnumInfo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/TextRun.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
constexpr auto EnumMembers(TextAnchor) {
    return std::to_array<Engine::EnumMember<TextAnchor>>({{"UpperLeft", TextAnchor::UpperLeft},
                                                          {"UpperCenter", TextAnchor::UpperCenter},
                                                          {"UpperRight", TextAnchor::UpperRight},
                                                          {"MiddleLeft", TextAnchor::MiddleLeft},
                                                          {"MiddleCenter", TextAnchor::MiddleCenter},
                                                          {"MiddleRight", TextAnchor::MiddleRight},
                                                          {"LowerLeft", TextAnchor::LowerLeft},
                                                          {"LowerCenter", TextAnchor::LowerCenter},
                                                          {"LowerRight", TextAnchor::LowerRight}});
}

class FontMetrics;

// Splits marked-up text into runs; `base` gives the style outside any tag.
std::vector<TextRun> ParseRichText(const std::string& text, const TextRun& base);

class TextGraphic : public Graphic {
public:
    float fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::string font;  // font asset name; empty: the backend's default
    // Fitting in the label's rectangle: `wrap` breaks lines within its width;
    // `bestFit` draws at the largest size between `fontSizeMin` and
    // `fontSizeMax` at which the (wrapped) text fits its width and height.
    bool wrap = false;
    bool bestFit = false;
    float fontSizeMin = 18;
    float fontSizeMax = 72;
    // Where a caret line is drawn: a byte offset into the text (an input
    // field sets it while it has the focus), or -1 for none.
    int caretIndex = -1;

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    // The text to draw, in styled runs, with the draw colour applied.
    virtual std::vector<TextRun> Runs() const;
    // The runs as drawn in a box of `width` x `height` pixels, sizes times
    // `pixelScale` (the canvas scale), wrapped and best-fitted as set.
    // Remembers the last fit: the same text in the same box costs a compare.
    const FittedText& Fitted(float width, float height, float pixelScale, FontMetrics& metrics) const;

    template <class B>
    static void Describe(B& t) {
        Graphic::Describe(t);
        t.Field("text", &TextGraphic::_text);
        t.Field("fontSize", &TextGraphic::fontSize);
        t.Field("alignment", &TextGraphic::alignment);
        t.Field("font", &TextGraphic::font);
        t.Field("wrap", &TextGraphic::wrap);
        t.Field("bestFit", &TextGraphic::bestFit);
        t.Field("fontSizeMin", &TextGraphic::fontSizeMin);
        t.Field("fontSizeMax", &TextGraphic::fontSizeMax);
        t.Setter("Text", &TextGraphic::SetText);
    }

protected:
    TextRun BaseRun() const;
    std::string _text;

private:
    struct FitCache {
        std::vector<TextRun> input;
        float width = -1, height = -1, scale = 0;
        TextFitOptions options;
        FittedText result;
    };
    mutable FitCache _fit;
};

// The plain text label.
class TextLabel : public TextGraphic {};

// The rich-text label.
class RichTextLabel : public TextGraphic {
public:
    bool richText = true;  // false: tags are shown as text

    std::vector<TextRun> Runs() const override;
    // The text without its tags.
    std::string ParsedText() const;

    template <class B>
    static void Describe(B& t) {
        TextGraphic::Describe(t);
        t.Field("richText", &RichTextLabel::richText);
    }
};

}  // namespace Engine
