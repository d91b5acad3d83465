#pragma once
// SliderValueToText: shows a slider's value on its label and follows every
// change of it. The number is written in the general format: at most seven
// significant digits, whole numbers without a decimal part, a point as the
// decimal separator (the program runs in the neutral "C" locale).
// SliderValueToTextTMP writes to a rich-text label, SliderValueToTextUGUI to
// a plain one.

#include <string>

#include "engine/ui/Slider.h"
#include "framework/ui/AdaptiveTextHolder.h"

namespace Varrow::UI {

class SliderValueToText : public AdaptiveTextHolder {
public:
    Engine::Ref<Engine::Slider> Source;

    // The text a value is shown as ("0.5", "42", "0.5734219", "1E-05").
    static std::string Format(float value);

    template <class B>
    static void Describe(B& t) {
        AdaptiveTextHolder::Describe(t);
        t.Field("Source", &SliderValueToText::Source);
    }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetValue(float value) { SetText(Format(value)); }

    Engine::Event<float>::ListenerId _listener = 0;
    Engine::Ref<Engine::Slider> _listened;
};

class SliderValueToTextTMP : public LabelVariant<SliderValueToText, ITMPTextHolder, Engine::RichTextLabel> {};
class SliderValueToTextUGUI : public LabelVariant<SliderValueToText, IUGUITextHolder, Engine::TextLabel> {};

}  // namespace Varrow::UI
