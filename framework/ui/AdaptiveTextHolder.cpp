/*
 * Picks the label type by asking which holder interface the concrete widget implements, then
 * stores the label found on the same object through that interface. The rich-text interface is
 * tested first, so it wins if a widget has both.
 */
#include "framework/ui/AdaptiveTextHolder.h"

#include "engine/core/ObjectCast.h"
#include "framework/Exceptions.h"
#include "framework/InvalidCastException.h"

namespace Varrow::UI {

void AdaptiveTextHolder::FindLabel(bool refresh) {
    if (auto* tmp = Engine::ObjectCast<ITMPTextHolder>(this)) {
        if (refresh || !tmp->CachedText()) tmp->SetCachedText(GetComponent<Engine::RichTextLabel>());
    } else if (auto* ugui = Engine::ObjectCast<IUGUITextHolder>(this)) {
        if (refresh || !ugui->CachedText()) ugui->SetCachedText(GetComponent<Engine::TextLabel>());
    } else {
        throw InvalidCastException(Exceptions::AdaptiveTextHolderExpected);
    }
}

}  // namespace Varrow::UI
