#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/skinning/SkinnedMeshRenderer.h"
#include "engine/render/tilemap/Tilemap.h"
#include "engine/ui/Graphic.h"
#include "tests/game/ContentScene.h"

// The gallery's pages, turned with their buttons at 720x1280 and at 360x640:
// each page shows its own widgets and scene pieces only, its parts do not
// overlap one another, and its scene pieces (sprites, tilemap, skinned
// columns, drawn by the camera behind the canvas) stay clear of every text
// and widget on the screen.

using namespace Engine;

namespace {

struct Page {
    std::string ui, world;  // world: "" for a page without scene pieces
};
const std::vector<Page> kPages = {
    {"Widgets", ""}, {"Sorting and Paint", "Sorting and Paint World"}, {"Mask and Rig", "Mask and Rig World"}};

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Inside(const Rect& r, float width, float height) {
    return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= width + 0.5f && r.y + r.height <= height + 0.5f;
}

// The screen box around world points.
Rect ScreenBox(const std::vector<Vector3>& points, int width, int height) {
    const Camera& camera = *Camera::Main();
    Vector2 lo{1e9f}, hi{-1e9f};
    for (const Vector3& p : points) {
        const Vector3 s = camera.WorldToScreenPoint(p, width, height);
        lo = glm::min(lo, Vector2(s));
        hi = glm::max(hi, Vector2(s));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The screen boxes of every piece the camera draws under `root`.
std::vector<std::pair<std::string, Rect>> ScenePieces(SceneObject& root, int width, int height) {
    std::vector<std::pair<std::string, Rect>> boxes;
    for (const SpriteRenderer* s : root.GetComponentsInChildren<SpriteRenderer>()) {
        const Transform& t = s->GetTransform();
        const Vector2 h = s->Size * 0.5f;
        boxes.push_back({s->GetSceneObject().Name(), ScreenBox({t.TransformPoint({-h.x, -h.y, 0}), t.TransformPoint({h.x, h.y, 0})}, width, height)});
    }
    for (const Tilemap* m : root.GetComponentsInChildren<Tilemap>()) {
        const BoundsInt cells = m->CellBounds();
        const Transform& t = m->GetTransform();
        const Vector3 lo(cells.position.x, cells.position.y, 0), hi = lo + Vector3(cells.size.x, cells.size.y, 0);
        boxes.push_back({m->GetSceneObject().Name(), ScreenBox({t.TransformPoint(lo), t.TransformPoint(hi)}, width, height)});
    }
    for (const SkinnedMeshRenderer* r : root.GetComponentsInChildren<SkinnedMeshRenderer>()) {
        std::vector<Vector3> points, normals;
        r->BakeMesh(points, normals);
        if (!points.empty()) boxes.push_back({r->GetSceneObject().Name(), ScreenBox(points, width, height)});
    }
    return boxes;
}

}  // namespace

TEST(GalleryScene, EachPageKeepsItsWidgetsAndScenePiecesApartAtBothScreenSizes) {
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{360, 640}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        TheGame::Testing::ContentScene g("Gallery", {.width = width, .height = height});
        for (std::size_t p = 0; p < kPages.size(); ++p) {
            SCOPED_TRACE(kPages[p].ui);
            if (p > 0) g.TapOn("Canvas/Pages/" + kPages[p - 1].ui + "/Page Buttons/Next");
            g.world.StepSeconds(0.5);  // the movers and the bending rig on their way
            for (std::size_t q = 0; q < kPages.size(); ++q) {
                EXPECT_EQ(g.S().Find("Canvas/Pages/" + kPages[q].ui)->ActiveSelf(), p == q) << kPages[q].ui;
                if (!kPages[q].world.empty()) {
                    EXPECT_EQ(g.S().Find(kPages[q].world)->ActiveSelf(), p == q) << kPages[q].world;
                }
            }

            // The page's parts, and the header above it, side by side.
            std::vector<std::pair<std::string, Rect>> parts;
            for (const char* header : {"Canvas/Title", "Canvas/Subtitle", "Canvas/Back"})
                parts.push_back({header, g.S().Find(header)->GetComponent<RectTransform>()->ScreenRect()});
            for (const Transform* c : g.S().Find("Canvas/Pages/" + kPages[p].ui)->GetTransform().Children())
                if (c->GetSceneObject().ActiveSelf())
                    parts.push_back({c->GetSceneObject().Name(), c->GetSceneObject().GetComponent<RectTransform>()->ScreenRect()});
            for (std::size_t i = 0; i < parts.size(); ++i) {
                EXPECT_TRUE(Inside(parts[i].second, float(width), float(height))) << parts[i].first << " runs off the screen";
                for (std::size_t j = i + 1; j < parts.size(); ++j)
                    EXPECT_FALSE(Overlap(parts[i].second, parts[j].second)) << parts[i].first << " overlaps " << parts[j].first;
            }
            // Every text and widget drawn is clear of the scene pieces behind the canvas.
            if (kPages[p].world.empty()) continue;
            const auto pieces = ScenePieces(*g.S().Find(kPages[p].world), width, height);
            EXPECT_GE(pieces.size(), 3u);
            for (const Graphic* graphic : g.S().Find("Canvas")->GetComponentsInChildren<Graphic>()) {
                if (graphic->GetSceneObject().GetTransform().IsChildOf(g.S().Find("Canvas/Tooltip")->GetTransform())) continue;
                const Rect box = graphic->GetSceneObject().GetComponent<RectTransform>()->ScreenRect();
                for (const auto& [name, piece] : pieces)
                    EXPECT_FALSE(Overlap(box, piece)) << graphic->GetSceneObject().Name() << " lies over " << name;
            }
        }
        EXPECT_TRUE(g.world.Errors().empty()) << g.world.Errors().front();
    }
}
