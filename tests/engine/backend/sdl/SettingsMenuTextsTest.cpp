#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/backend/sdl/GlRenderer.h"
#include "engine/backend/sdl/TextRenderer.h"
#include "tests/engine/backend/sdl/Offscreen.h"

// The game's settings menu (content/templates/SettingsMenu.json) has labels
// of fixed widths whose texts come from the UI texts in seven languages:
// every text, measured with the fonts the game draws with, fits its box,
// and so does every tooltip text in the tooltip.

namespace {

using namespace Engine;
using Json = nlohmann::json;

Json Read(const std::string& relative) {
    std::ifstream in(std::string(STACKSLICE_SOURCE_CONTENT) + "/" + relative);
    return Json::parse(in);
}

const Json* Component(const Json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (const Json& c : object["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// The box width of an object laid out in a parent of `parentWidth`.
float Width(const Json& object, float parentWidth) {
    const Json* rt = Component(object, "RectTransform");
    if (!rt) return parentWidth;
    const Json& f = (*rt)["fields"];
    const float a0 = f["anchorMin"][0], a1 = f["anchorMax"][0], delta = f["sizeDelta"][0];
    return parentWidth * (a1 - a0) + delta;
}

struct Label {
    std::string where;
    std::vector<std::string> texts;
    float width, size;
};

void Collect(const Json& object, float parentWidth, const std::map<std::string, std::vector<std::string>>& texts,
             const std::string& path, std::vector<Label>& out, std::vector<std::string>& tipKeys) {
    const float width = Width(object, parentWidth);
    const std::string here = path + "/" + object.value("name", "?");
    if (const Json* trigger = Component(object, "TooltipTrigger"))
        if ((*trigger)["fields"].value("UseCustomLocalization", false))
            tipKeys.push_back((*trigger)["fields"]["_localizationKey"]);
    if (const Json* loc = Component(object, "TextLocalizatorTMP"))
        if (const Json* label = Component(object, "RichTextLabel"))
            out.push_back({here, texts.at((*loc)["fields"]["_key"]), width, (*label)["fields"]["fontSize"]});
    if (const Json* languages = Component(object, "LanguageDropdown")) {
        // The captions show in the dropdown's caption box.
        std::vector<std::string> captions;
        for (const Json& item : (*languages)["fields"]["LanguagesList"]) captions.push_back(item["Text"]);
        for (const Json& child : object["children"])
            if (child["name"] == "Caption") out.push_back({here + "/Caption", captions, Width(child, width), 28});
    }
    if (object.contains("children"))
        for (const Json& child : object["children"]) Collect(child, width, texts, here, out, tipKeys);
}

TEST(SettingsMenuTexts, EveryTextFitsItsLabelInEveryLanguage) {
    std::map<std::string, std::vector<std::string>> texts;
    const Json table = Read("assets/UITexts.json"), menu = Read("templates/SettingsMenu.json");
    for (const Json& e : table["fields"]["_entries"]) texts[e["Key"]].push_back(e["Value"]);
    std::vector<Label> labels;
    std::vector<std::string> tipKeys;
    Collect(menu, 720, texts, "", labels, tipKeys);
    ASSERT_GE(labels.size(), 12u);
    // The tooltip's label shows the text of every trigger's key in its turn.
    const auto tip = std::find_if(labels.begin(), labels.end(),
                                  [](const Label& l) { return l.where.ends_with("/Tooltip/Background/Text"); });
    ASSERT_NE(tip, labels.end());
    ASSERT_GE(tipKeys.size(), 9u);
    const Label tooltip = *tip;
    for (const std::string& key : tipKeys) labels.push_back({tooltip.where + " " + key, texts.at(key), tooltip.width, tooltip.size});

    Testing::OffscreenRender r;
    TextRenderer& text = r.Backend().GetRenderer().Text();
    for (const Label& l : labels) {
        EXPECT_EQ(l.texts.size(), 7u) << l.where;
        for (const std::string& t : l.texts) {
            const TextLayout m = text.Measure({{t, false, false, Color::White(), l.size}});
            EXPECT_LE(m.width, l.width) << l.where << ": \"" << t << "\"";
            EXPECT_EQ(m.missingGlyphs, 0) << l.where << ": \"" << t << "\"";
        }
    }
}

}  // namespace
