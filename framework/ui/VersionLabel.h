#pragma once
// VersionLabel: shows "ver. " and the application's version (the project's
// version in the build) on its label when it is created.
// VersionLabelTMP writes to a rich-text label, VersionLabelUGUI to a plain one.

#include <string>

#include "engine/platform/Application.h"
#include "framework/ui/AdaptiveTextHolder.h"

namespace Varrow::UI {

class VersionLabel : public AdaptiveTextHolder {
public:
    template <class B>
    static void Describe(B& t) {
        AdaptiveTextHolder::Describe(t);
    }

protected:
    void OnCreate() override {
        AdaptiveTextHolder::OnCreate();
        SetText("ver. " + Engine::Application::Version());
    }
};

class VersionLabelTMP : public LabelVariant<VersionLabel, ITMPTextHolder, Engine::RichTextLabel> {};
class VersionLabelUGUI : public LabelVariant<VersionLabel, IUGUITextHolder, Engine::TextLabel> {};

}  // namespace Varrow::UI
