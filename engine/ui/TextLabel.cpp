#include "engine/ui/TextLabel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

TextSpan TextGraphic::BaseSpan() const {
    TextSpan s;
    s.color = color;
    s.size = fontSize;
    return s;
}

// Tag colours replace the label colour but still fade with the canvas groups.
std::vector<TextSpan> TextGraphic::Faded(std::vector<TextSpan> spans) const {
    const float alpha = CanvasGroup::EffectiveAlpha(GetSceneObject());
    for (auto& s : spans) s.color.a *= alpha;
    return spans;
}

std::vector<TextSpan> TextGraphic::Spans() const {
    if (_text.empty()) return {};
    TextSpan s = BaseSpan();
    s.text = _text;
    return Faded({s});
}

std::vector<TextSpan> RichTextLabel::Spans() const {
    if (!richText) return TextGraphic::Spans();
    return Faded(ParseRichText(_text, BaseSpan()));
}

std::string RichTextLabel::ParsedText() const {
    std::string out;
    for (const auto& s : Spans()) out += s.text;
    return out;
}

}  // namespace Engine
