#pragma once
// ScreenText: a line of text drawn over the scene at a pixel position
// (origin at the bottom left, the position is the baseline's anchor). The
// text may carry rich-text markup (see TextSpan.h). It is the renderer's
// own minimal text overlay; UI labels are drawn by the UI pass.

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/TextSpan.h"
#include "engine/scene/Component.h"

namespace Engine {

class ScreenText : public Component {
public:
    std::string Text;
    Vector2 Position{0, 0};
    float FontSize = 32;
    Engine::Color Color = Engine::Color::White();
    bool Bold = false;
    bool Italic = false;
    bool RichText = true;
    TextAlignment Alignment = TextAlignment::Left;

    std::vector<TextSpan> Spans() const;

    template <class B>
    static void Describe(B& t) {
        t.Field("Text", &ScreenText::Text);
        t.Field("Position", &ScreenText::Position);
        t.Field("FontSize", &ScreenText::FontSize);
        t.Field("Color", &ScreenText::Color);
        t.Field("Bold", &ScreenText::Bold);
        t.Field("Italic", &ScreenText::Italic);
        t.Field("RichText", &ScreenText::RichText);
        t.Field("Alignment", &ScreenText::Alignment);
        t.Setter("Text", &ScreenText::SetText);
    }
    void SetText(std::string text) { Text = std::move(text); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
