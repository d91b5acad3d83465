#pragma once
// Text labels. TextLabel draws its text as it stands in one style;
// RichTextLabel reads the markup subset of ParseRichText (render/TextSpan.h:
// <b>, <i>, <color=...>, <size=N>) into styled spans.

#include <string>
#include <vector>

#include "engine/render/TextSpan.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class TextGraphic : public Graphic {
public:
    float fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::string font;  // font asset name; empty: the backend's default

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    // The text to draw, in styled spans, with the canvas groups' alpha applied.
    virtual std::vector<TextSpan> Spans() const;

    template <class B>
    static void Describe(B& t) {
        Graphic::Describe(t);
        t.Field("text", &TextGraphic::_text);
        t.Field("fontSize", &TextGraphic::fontSize);
        t.Field("alignment", &TextGraphic::alignment);
        t.Field("font", &TextGraphic::font);
        t.Setter("Text", &TextGraphic::SetText);
    }

protected:
    TextSpan BaseSpan() const;  // the label colour (not yet faded), size and no tags
    std::vector<TextSpan> Faded(std::vector<TextSpan> spans) const;
    std::string _text;
};

// The plain text label.
class TextLabel : public TextGraphic {};

// The rich-text label.
class RichTextLabel : public TextGraphic {
public:
    bool richText = true;  // false: tags are shown as text

    std::vector<TextSpan> Spans() const override;
    // The text without its tags.
    std::string ParsedText() const;

    template <class B>
    static void Describe(B& t) {
        TextGraphic::Describe(t);
        t.Field("richText", &RichTextLabel::richText);
    }
};

}  // namespace Engine
