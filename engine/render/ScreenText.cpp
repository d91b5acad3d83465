/*
 * Makes styled spans from the component's text, with its own fields as the base style.
 */
#include "engine/render/ScreenText.h"

#include "engine/render/RenderWorld.h"

namespace Engine {

void ScreenText::OnEnable() { RenderWorld::Join(RenderWorld::Current().texts, *this); }
void ScreenText::OnDisable() { RenderWorld::Leave(RenderWorld::Current().texts, *this); }

std::vector<TextSpan> ScreenText::Spans() const {
    TextSpan base{"", FontSize, Bold, Italic, Color};
    if (RichText) return ParseRichText(Text, base);
    // Without markup there is one span even for empty text, where ParseRichText returns none.
    base.text = Text;
    return {base};
}

}  // namespace Engine
