#pragma once
// SetImageColor: sets the colour of the UI image on its object from a colour
// written as text (engine/core/HtmlColor.h: "#RRGGBB", "#RGBA", a name...).
// Text that is empty or no colour leaves the image as it is, silently.

#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace Varrow::UI {

class SetImageColor : public Engine::Component {
public:
    void SetColor(std::string color);

    template <class B>
    static void Describe(B& t) {
        t.Method("SetColor", &SetImageColor::SetColor);
        t.template Requires<Engine::Image>();
    }

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::Image> _image;
};

}  // namespace Varrow::UI
