#pragma once
// Tooltip: a small panel that shows, after an optional delay, while the
// pointer rests on an element with a TooltipTrigger; triggers can share one.
//
// States: hidden (object inactive, background inactive), pending (object
// active, background inactive, the delay running) and shown (both active,
// IsInShow). Show(offset, delay) activates the object and restarts the
// delayed showing, so a second Show during the delay starts over with its
// own offset and delay; Hide() always fires OnHide (also when nothing showed
// yet) and deactivates the object, which drops a pending showing.
//
// Placing: after every frame's updates, while shown, the tooltip's pivot
// goes to the pointer plus the offset (MouseFollow), or to the offset alone
// (Show() passes the position the tooltip had before its first frame). A
// canvas through a camera gets the point at depth 0. Screen-space canvases
// lay out in screen pixels in both modes here, so the point needs no
// conversion. The panel is then moved back inside the canvas where it would
// stick out at an edge (the whole background, if it is a child, counts).
//
// Fitting: the text wraps within its box's width, and before it is placed
// the panel grows downwards from its authored height until the wrapped
// lines fit, keeping the room the author left around one line (a panel
// whose text box does not stretch with it keeps its size).
//
// Before its first frame the tooltip finds its canvas, records its own
// position as the default offset and hides itself: its object should be
// active when the scene loads.

#include "engine/core/Math.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "framework/ui/TextLocalizatorTMP.h"

namespace Varrow::UI {

class Tooltip : public Engine::Component {
public:
    Engine::Event<> OnShow;
    Engine::Event<> OnHide;
    bool MouseFollow = true;
    Engine::Ref<Engine::SceneObject> TooltipBackground;
    Engine::Ref<Engine::Image> TooltipImage;
    Engine::Ref<Engine::RichTextLabel> TooltipText;
    Engine::Ref<TextLocalizatorTMP> TooltipLocText;

    void Show(const Engine::Vector3& offset, float delay);
    void Show() { Show(_defaultOffset, 0); }
    void Hide();

    bool IsInShow() const { return _isInShow; }

    template <class B>
    static void Describe(B& t) {
        t.Field("OnShow", &Tooltip::OnShow);
        t.Field("OnHide", &Tooltip::OnHide);
        t.Field("MouseFollow", &Tooltip::MouseFollow);
        t.Field("TooltipBackground", &Tooltip::TooltipBackground);
        t.Field("TooltipImage", &Tooltip::TooltipImage);
        t.Field("TooltipText", &Tooltip::TooltipText);
        t.Field("TooltipLocText", &Tooltip::TooltipLocText);
        t.Method("Show", static_cast<void (Tooltip::*)()>(&Tooltip::Show));
        t.Method("Hide", &Tooltip::Hide);
        t.template Requires<Engine::RectTransform>();
    }

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    Engine::Routine ShowDelayed(float delay);
    void ShowNow();
    void HideNow();
    void Place();
    void FitToText();

    Engine::Vector3 _defaultOffset{0, 0, 0};
    Engine::Vector3 _offset{0, 0, 0};
    float _activationDelay = 0;
    float _authoredHeight = 0;
    bool _isInShow = false;
    Engine::Ref<Engine::Canvas> _parentCanvas;
};

}  // namespace Varrow::UI
