/*
 * Shows the character's pieces as a column of rows, each with a coloured square, a right or wrong
 * mark and, for a mistake, a reason. Show finds the character, creates the rows still lacking,
 * then fills them from the pieces' present state. Rows stay in _rows for later calls, and surplus
 * ones are hidden.
 */
#include "game/DefeatPieces.h"

#include <algorithm>

#include "engine/core/ObjectCast.h"
#include "engine/runtime/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/ApplicationSettingsBase.h"
#include "game/Character.h"

namespace TheGame {

// Takes the first active and enabled character among all live components, or null when there is
// none. The scan runs on each Show.
Character* DefeatPieces::FindCharacter() const {
    for (Engine::Component* c : Engine::Runtime::Current().LiveComponents())
        if (auto* character = Engine::ObjectCast<Character>(c); character && character->IsActiveAndEnabled()) return character;
    return nullptr;
}

void DefeatPieces::Show() {
    Character* character = FindCharacter();
    if (!character) return;
    // Pieces beyond MaxPieces get no row and are not counted in _wrong.
    const int count = std::min<int>(MaxPieces, int(character->Pieces.size()));
    Engine::Scene* scene = GetSceneObject().GetScene();
    if (!scene) return;
    // Only adds what is lacking: with 3 rows and a count of 5 it creates "Piece 3" and "Piece 4".
    while (int(_rows.size()) < count) {
        const int i = int(_rows.size());
        Row row;
        Engine::SceneObject& root = scene->CreateObject("Piece " + std::to_string(i), &GetTransform());
        auto& rt = root.AddComponent<Engine::RectTransform>();
        rt.sizeDelta = {SquareSize, SquareSize};
        Engine::SceneObject& mark = scene->CreateObject("Mark", &root.GetTransform());
        auto& markRect = mark.AddComponent<Engine::RectTransform>();
        markRect.anchorMin = markRect.anchorMax = {0.5f, 0.5f};
        markRect.sizeDelta = {SquareSize, SquareSize};
        Engine::SceneObject& reason = scene->CreateObject("Reason", &root.GetTransform());
        auto& reasonRect = reason.AddComponent<Engine::RectTransform>();
        // Anchored to the middle of the square's right edge with the pivot on its own left, so the
        // text starts 16 units beyond the square and extends away from it.
        reasonRect.anchorMin = reasonRect.anchorMax = {1, 0.5f};
        reasonRect.pivot = {0, 0.5f};
        reasonRect.anchoredPosition = {16, 0};
        reasonRect.sizeDelta = {250, RowHeight};
        row.root = Engine::Ref<Engine::SceneObject>(&root);
        row.square = Engine::Ref<Engine::Image>(&root.AddComponent<Engine::Image>());
        row.mark = Engine::Ref<Engine::TextLabel>(&mark.AddComponent<Engine::TextLabel>());
        row.reason = Engine::Ref<Engine::TextLabel>(&reason.AddComponent<Engine::TextLabel>());
        for (Engine::TextLabel* label : {row.mark.Get(), row.reason.Get()}) {
            label->fontSize = FontSize;
            label->raycastTarget = false;
            label->wrap = label->bestFit = true;
            label->fontSizeMin = FontSize * 0.5f;
            label->fontSizeMax = FontSize;
        }
        row.square->raycastTarget = false;
        row.mark->alignment = Engine::TextAnchor::MiddleCenter;
        row.reason->alignment = Engine::TextAnchor::MiddleLeft;
        _rows.push_back(row);
    }
    const auto language = Varrow::ApplicationSettingsBase::Instance().Language();
    _wrong = 0;
    // Covers old rows too, so those past count get hidden. With 5 pieces the rows sit at -2, -1,
    // 0, 1 and 2 times RowHeight.
    for (int i = 0; i < int(_rows.size()); ++i) {
        Row& row = _rows[std::size_t(i)];
        if (!row.root) continue;
        row.root->SetActive(i < count);
        if (i >= count) continue;
        const auto& piece = character->Pieces[std::size_t(i)];
        // Right means the flags agree, so a piece rightly left whole also gets the tick.
        const bool right = piece.IsSliced() == piece.ShouldBeSliced;
        if (!right) ++_wrong;
        // Bottom piece lowest, the column centred on this object.
        row.root->GetComponent<Engine::RectTransform>()->anchoredPosition = {-60, (float(i) - float(count - 1) * 0.5f) * RowHeight};
        // This grey remains when the piece has no root or no MeshRenderer to take a colour from.
        Engine::Color colour{0.6f, 0.6f, 0.6f, 1};
        if (piece.PieceRoot)
            if (const auto* mesh = piece.PieceRoot->GetComponent<Engine::MeshRenderer>()) colour = mesh->EffectiveColor();
        // A sliced piece shows faded, as it is gone from the column.
        if (piece.IsSliced()) colour.a = 0.35f;
        row.square->color = colour;
        row.mark->SetText(right ? "\u2713" : "\u2717");
        row.mark->color = right ? RightColor : WrongColor;
        std::string reason;
        if (!right && Texts) reason = Texts->GetValue(piece.ShouldBeSliced ? ShouldSliceKey : ShouldKeepKey, language, true);
        // Set even when empty, to clear a reason that a reused row may still hold from an earlier
        // Show.
        row.reason->SetText(reason);
        row.reason->color = WrongColor;
    }
}

}  // namespace TheGame
