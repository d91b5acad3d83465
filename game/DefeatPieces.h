#pragma once
// DefeatPieces: the defeat menu's picture of the column, so the player sees
// what went wrong: a square per piece in the piece's colour, the bottom
// piece lowest, marked with a tick when the piece ended as the level wanted
// and a cross when not, with the reason beside each wrong one (the texts of
// ShouldSliceKey or ShouldKeepKey in Texts, in the current language).
//
// Show (wired to the defeat timer, as the menu opens) makes the rows (at most
// MaxPieces, children of this object, once per scene) and fills them in from
// the level's Character.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "framework/Localization.h"

namespace TheGame {

class Character;

class DefeatPieces : public Engine::Component {
public:
    Engine::Ref<Varrow::Localization> Texts;
    std::string ShouldSliceKey = "should_slice";
    std::string ShouldKeepKey = "should_keep";
    int MaxPieces = 8;
    float RowHeight = 50;
    float SquareSize = 42;
    float FontSize = 30;
    Engine::Color RightColor{0.55f, 0.95f, 0.55f, 1};
    Engine::Color WrongColor{1, 0.45f, 0.4f, 1};

    void Show();
    // Pieces that did not end as the level wanted, after Show.
    int WrongCount() const { return _wrong; }

    template <class B>
    static void Describe(B& t) {
        t.Field("Texts", &DefeatPieces::Texts);
        t.Field("ShouldSliceKey", &DefeatPieces::ShouldSliceKey);
        t.Field("ShouldKeepKey", &DefeatPieces::ShouldKeepKey);
        t.Field("MaxPieces", &DefeatPieces::MaxPieces);
        t.Field("RowHeight", &DefeatPieces::RowHeight);
        t.Field("SquareSize", &DefeatPieces::SquareSize);
        t.Field("FontSize", &DefeatPieces::FontSize);
        t.Field("RightColor", &DefeatPieces::RightColor);
        t.Field("WrongColor", &DefeatPieces::WrongColor);
        t.Method("Show", &DefeatPieces::Show);
    }

private:
    struct Row {
        Engine::Ref<Engine::SceneObject> root;
        Engine::Ref<Engine::Image> square;
        Engine::Ref<Engine::TextLabel> mark, reason;
    };
    Character* FindCharacter() const;

    std::vector<Row> _rows;
    int _wrong = 0;
};

}  // namespace TheGame
