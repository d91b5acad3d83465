/*
 * Small helpers for opening addresses, testing for blank text and naming engine objects in
 * readable form.
 */
#include "framework/utilities/Utils.h"

#include "engine/core/ObjectCast.h"
#include "engine/platform/Application.h"
#include "engine/scene/Component.h"

namespace Varrow {

void Utils::OpenURL(const std::string& url) { Engine::Application::OpenURL(url); }

bool Utils::IsNullOrWhiteSpace(std::string_view text) {
    // Finding nothing outside this set also covers empty text. Just these six characters count as
    // blank, so a no-break space does not.
    return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

std::string Utils::ObjectString(const Engine::Object& obj) {
    // A component goes by its scene object's name.
    const auto* component = Engine::ObjectCast<const Engine::Component>(&obj);
    const std::string& name = component ? component->GetSceneObject().Name() : obj.Name();
    return name + " (" + std::string(obj.TypeName()) + ")";
}

}  // namespace Varrow
