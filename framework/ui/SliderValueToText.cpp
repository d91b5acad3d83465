/*
 * Subscribes to the source slider at creation and writes its value through Format, again on each
 * enable so the label is right before the first change.
 */
#include "framework/ui/SliderValueToText.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace Varrow::UI {

std::string SliderValueToText::Format(float value) {
    char buffer[32];
#if defined(__cpp_lib_to_chars)
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    std::string text(buffer, result.ptr);
#else
    // No floating-point to_chars in the browser build's C++ library: the
    // same digits through printf's %g.
    std::string text(buffer, std::size_t(std::max(0, std::snprintf(buffer, sizeof buffer, "%.7g", double(value)))));
#endif
    // Both branches write a small exponent, so 0.00001 comes out as "1e-05" and is turned into
    // "1E-05".
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

void SliderValueToText::OnCreate() {
    AdaptiveTextHolder::OnCreate();
    if (Engine::Slider* slider = Source.Get()) {
        // Source is a public field and may change later; the listener id belongs to this slider,
        // so OnDestroy removes it from here.
        _listened = slider;
        _listener = slider->OnValueChanged.AddListener([this](float v) { SetValue(v); });
    }
}

void SliderValueToText::OnEnable() {
    if (Engine::Slider* slider = Source.Get()) SetValue(slider->Value());
}

void SliderValueToText::OnDestroy() {
    if (Engine::Slider* slider = _listened.Get()) slider->OnValueChanged.RemoveListener(_listener);
}

}  // namespace Varrow::UI
