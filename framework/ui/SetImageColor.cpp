/*
 * Caches the image at creation and recolours it only when the text parses; without a cached image
 * a call does nothing.
 */
#include "framework/ui/SetImageColor.h"

#include "engine/core/HtmlColor.h"

namespace Varrow::UI {

void SetImageColor::OnCreate() { _image = GetComponent<Engine::Image>(); }

void SetImageColor::SetColor(std::string color) {
    Engine::Image* image = _image.Get();
    if (!image || color.empty()) return;
    if (auto parsed = Engine::ParseHtmlColor(color)) image->SetColor(*parsed);
}

}  // namespace Varrow::UI
