/*
 * Draws the current world's cameras on the CPU into one shared frame, then copies that frame into
 * a texture. Render sets up the frame and a Painter, which handles one camera at a time: it
 * clears, picks the light, draws opaque meshes, marks masks and finally blends the sorted
 * transparent items. All shapes end in Raster, which finds the covered pixels and leaves depth
 * tests, stencil tests and colour writes to the callback it is given. The pass order matters,
 * since later passes read the depth and stencil that earlier ones left.
 */
#include "engine/render/software/SoftwareRenderer.h"

// Design: one colour buffer (floats), one depth buffer (0 near .. 1 far) and
// one stencil byte per pixel. Every primitive is a list of triangles in clip
// space, rasterised over its screen bounding box with edge functions at the
// pixel centres (both windings; triangles with a vertex behind the camera
// are dropped rather than clipped). Texture coordinates are interpolated
// perspective-correct; depth linearly in screen space.

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/scene/SceneHost.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/skinning/SkinnedMeshRenderer.h"
#include "engine/render/tilemap/Tilemap.h"
#include "engine/render/tilemap/TilemapRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// The three arrays hold w * h entries each and share one index, y * w + x, with row 0 at the
// bottom.
struct Frame {
    int w = 0, h = 0;
    std::vector<Vector4> color;
    std::vector<float> depth;
    std::vector<std::uint8_t> stencil;
};

struct Vtx {
    glm::vec4 clip;
    Vector2 uv{0, 0};
};

// Calls shade(index, depth, uv) for every pixel centre inside the triangle.
template <class Shade>
void Raster(Frame& f, const Vtx& a, const Vtx& b, const Vtx& c, Shade&& shade) {
    const Vtx* v[3] = {&a, &b, &c};
    float sx[3], sy[3], sz[3], iw[3];
    for (int i = 0; i < 3; ++i) {
        // One vertex with w near zero or below rejects the whole triangle, which also keeps the
        // division below finite.
        if (v[i]->clip.w <= 1e-6f) return;
        iw[i] = 1.0f / v[i]->clip.w;
        // Maps -1..1 after the divide to pixels: in a frame 160 wide, 0 lands on 80 and 1 on 160.
        sx[i] = (v[i]->clip.x * iw[i] * 0.5f + 0.5f) * float(f.w);
        sy[i] = (v[i]->clip.y * iw[i] * 0.5f + 0.5f) * float(f.h);
        sz[i] = v[i]->clip.z * iw[i] * 0.5f + 0.5f;
    }
    // Twice the signed area. The sign is kept because the edge values below carry the same one, so
    // their quotient is positive inside the triangle for either winding.
    const float area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
    if (std::abs(area) < 1e-12f) return;
    // Clamping to the frame keeps every index valid; a triangle wholly outside gives an empty
    // range and draws nothing.
    const int x0 = std::max(0, int(std::floor(std::min({sx[0], sx[1], sx[2]}))));
    const int x1 = std::min(f.w - 1, int(std::ceil(std::max({sx[0], sx[1], sx[2]}))));
    const int y0 = std::max(0, int(std::floor(std::min({sy[0], sy[1], sy[2]}))));
    const int y1 = std::min(f.h - 1, int(std::ceil(std::max({sy[0], sy[1], sy[2]}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            float l[3];
            for (int i = 0; i < 3; ++i) {
                const int j = (i + 1) % 3, k = (i + 2) % 3;
                // Weight of vertex i, from the edge opposite to it. For corners (0,0), (4,0),
                // (0,4) the area is 16, and the pixel centre (1.5, 1.5) gets 4/16, 6/16 and 6/16,
                // which add up to 1.
                l[i] = ((sx[k] - sx[j]) * (py - sy[j]) - (sy[k] - sy[j]) * (px - sx[j])) / area;
            }
            if (l[0] < 0 || l[1] < 0 || l[2] < 0) continue;
            const float z = l[0] * sz[0] + l[1] * sz[1] + l[2] * sz[2];
            // Near and far limits are applied per pixel, so a triangle that crosses them is cut
            // there instead of vanishing.
            if (z < 0 || z > 1) continue;
            // uv/w and 1/w are linear on screen while uv is not, so both are interpolated and then
            // divided. Halfway between w 1 with u 0 and w 3 with u 1, q is 0.667 and u is 0.167 /
            // 0.667 = 0.25, not 0.5.
            const float q = l[0] * iw[0] + l[1] * iw[1] + l[2] * iw[2];
            const Vector2 uv = (v[0]->uv * (l[0] * iw[0]) + v[1]->uv * (l[1] * iw[1]) + v[2]->uv * (l[2] * iw[2])) / q;
            shade(std::size_t(y) * std::size_t(f.w) + std::size_t(x), z, uv);
        }
}

// A unit quad (-0.5..0.5 in XY) through `mvp`, uv from `lo` to `hi`.
template <class Shade>
void Quad(Frame& f, const glm::mat4& mvp, Vector2 lo, Vector2 hi, Shade&& shade) {
    const Vtx a{mvp * glm::vec4(-0.5f, -0.5f, 0, 1), {lo.x, lo.y}}, b{mvp * glm::vec4(0.5f, -0.5f, 0, 1), {hi.x, lo.y}},
        c{mvp * glm::vec4(0.5f, 0.5f, 0, 1), {hi.x, hi.y}}, d{mvp * glm::vec4(-0.5f, 0.5f, 0, 1), {lo.x, hi.y}};
    // The two triangles share the diagonal from a to c. The callback is passed as an lvalue both
    // times, so the second call still has it intact.
    Raster(f, a, b, c, shade);
    Raster(f, a, c, d, shade);
}

// Nearest texel. The clamp matters at the upper edge: with a width of 16, u = 1 gives 16, which
// becomes texel 15. Coordinates outside 0..1 repeat the border texel.
Vector4 Sample(const Texture& t, Vector2 uv) {
    const int x = std::clamp(int(std::floor(uv.x * float(t.Width()))), 0, t.Width() - 1);
    const int y = std::clamp(int(std::floor(uv.y * float(t.Height()))), 0, t.Height() - 1);
    const Color32 p = t.Pixel(x, y);
    return Vector4(p.r, p.g, p.b, p.a) / 255.0f;
}

void Blend(Vector4& dst, const Vector4& src) {
    const float a = std::clamp(src.a, 0.0f, 1.0f);
    dst = Vector4(Vector3(src) * a + Vector3(dst) * (1 - a), a + dst.a * (1 - a));
}

Vector4 V4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// The built-in meshes as triangles in object space, with normals.
void BuiltinTriangles(BuiltinMesh kind, std::vector<Vector3>& pos, std::vector<Vector3>& nrm) {
    pos.clear();
    nrm.clear();
    // Adds one rectangle as six vertices: c is its centre, r and u are half edges, and n is
    // repeated for each vertex. The corners need no particular winding because Raster accepts
    // both.
    auto face = [&](Vector3 c, Vector3 r, Vector3 u, Vector3 n) {
        const Vector3 p[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
        for (int i : {0, 1, 2, 0, 2, 3}) {
            pos.push_back(p[i]);
            nrm.push_back(n);
        }
    };
    switch (kind) {
        case BuiltinMesh::Cube: {
            const float h = 0.5f;
            face({0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
            face({0, 0, h}, {-h, 0, 0}, {0, h, 0}, {0, 0, 1});
            face({-h, 0, 0}, {0, 0, -h}, {0, h, 0}, {-1, 0, 0});
            face({h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
            face({0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
            face({0, -h, 0}, {h, 0, 0}, {0, 0, -h}, {0, -1, 0});
            break;
        }
        // Half edges of 5 make the plane 10 x 10 units in XZ, facing up; the quad below is 1 x 1
        // in XY, facing -Z.
        case BuiltinMesh::Plane: face({0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0}); break;
        case BuiltinMesh::Quad: face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1}); break;
    }
}

struct Lighting {
    // Unit vector from the surface towards the light, the reverse of the way the light shines.
    Vector3 toLight{0, 1, 0};
    Vector3 color{0.75f};
    Vector3 ambient{0.45f, 0.45f, 0.5f};
    // Surfaces turned away from the light keep the ambient part only. The result is not clamped:
    // the default 0.45 ambient red plus 0.75 direct light at full incidence is 1.2 times the base.
    // The normal may have any length except zero.
    Vector3 Shade(const Vector3& base, const Vector3& normal, bool lit) const {
        if (!lit) return base;
        const float d = std::max(glm::dot(glm::normalize(normal), toLight), 0.0f);
        return base * (ambient + color * d);
    }
};

// Sort record for one blended item. `item` is a borrowed pointer, and `kind` must match its real
// type because DrawCamera casts by it without a check.
struct Transparent {
    int layer = 0, order = 0;
    float distance = 0;
    int kind = 0;  // 0 sprite, 1 tilemap, 2 mesh
    const Component* item = nullptr;
};

class Painter {
public:
    Painter(Frame& f, RenderWorld& world) : _f(f), _world(world) {}

    // Draws one camera over whatever earlier cameras left. The matrices and eye position are set
    // first, as every later step reads them.
    void DrawCamera(Camera& camera) {
        const float aspect = _f.h > 0 ? float(_f.w) / float(_f.h) : 1.0f;
        _viewProj = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
        _eye = camera.GetTransform().Position();
        Clear(camera);
        SetUpLight();
        // Alpha of 1 or more goes here and anything below goes to CollectTransparent, so a mesh is
        // drawn in exactly one of the two passes.
        for (const auto& ref : _world.meshes)
            if (MeshRenderer* r = ref.Get(); r && camera.SeesLayer(r->GetSceneObject().Layer()) && r->EffectiveColor().a >= 1)
                DrawMesh(*r, true);
        // Skinned meshes have no such split: they are drawn opaque whatever their alpha.
        for (const auto& ref : _world.skinnedMeshes)
            if (SkinnedMeshRenderer* r = ref.Get(); r && camera.SeesLayer(r->GetSceneObject().Layer())) DrawSkinned(*r);
        for (const auto& ref : _world.masks)
            if (SpriteMask* m = ref.Get(); m && camera.SeesLayer(m->GetSceneObject().Layer())) DrawMask(*m);
        CollectTransparent(camera);
        for (const Transparent& t : _transparent) {
            if (t.kind == 0) DrawSprite(*static_cast<const SpriteRenderer*>(t.item));
            else if (t.kind == 1) DrawTilemap(*static_cast<const TilemapRenderer*>(t.item));
            else DrawMesh(*static_cast<const MeshRenderer*>(t.item), false);
        }
    }

private:
    void Clear(Camera& camera) {
        // Reset even when the camera clears nothing, so the masks of one camera never affect the
        // sprites of the next.
        std::fill(_f.stencil.begin(), _f.stencil.end(), std::uint8_t(0));
        if (camera.ClearFlags == CameraClearFlags::Nothing) return;
        // With a depth-only clear the function ends after this fill, and the earlier cameras'
        // colours stay as the background.
        std::fill(_f.depth.begin(), _f.depth.end(), 1.0f);
        if (camera.ClearFlags == CameraClearFlags::SolidColor) {
            Vector4 c = V4(camera.BackgroundColor);
            c.a = 1;
            std::fill(_f.color.begin(), _f.color.end(), c);
        } else if (camera.ClearFlags == CameraClearFlags::Skybox) {
            const Material* sky = nullptr;
            if (Scene* scene = SceneHost::Current().ActiveScene())
                if (RenderSettings* s = RenderSettings::Find(*scene)) sky = s->Skybox.Get();
            // Used when there is no active scene, no render settings or no skybox material, so the
            // sky gets a default material's colours.
            static const Material fallback;
            const Material& m = sky ? *sky : fallback;
            for (int y = 0; y < _f.h; ++y) {
                // The gradient follows the screen row alone, not the camera's direction. With
                // three colours, t = 0.25 is an even mix of bottom and middle, t = 0.75 an even
                // mix of middle and top, and both halves meet in the middle colour at 0.5.
                const float t = (float(y) + 0.5f) / float(std::max(1, _f.h));
                Vector4 c = m.ThreeColors ? (t < 0.5f ? glm::mix(V4(m.BottomColor), V4(m.MiddleColor), t * 2)
                                                      : glm::mix(V4(m.MiddleColor), V4(m.TopColor), t * 2 - 1))
                                          : glm::mix(V4(m.BottomColor), V4(m.TopColor), t);
                c.a = 1;
                std::fill_n(_f.color.begin() + std::ptrdiff_t(y) * _f.w, _f.w, c);
            }
        }
    }

    // Rebuilt for each camera. The first live light in the world replaces the default direction
    // and colour, and further lights are ignored; the ambient colour comes from the scene's
    // settings whether or not there is a light.
    void SetUpLight() {
        _light = Lighting{};
        _light.toLight = glm::normalize(Vector3(-0.3f, 0.85f, -0.45f));
        for (const auto& l : _world.lights)
            if (l) {
                _light.toLight = -l->GetTransform().Forward();
                _light.color = Vector3(l->Color.r, l->Color.g, l->Color.b) * l->Intensity;
                break;
            }
        if (Scene* scene = SceneHost::Current().ActiveScene())
            if (RenderSettings* s = RenderSettings::Find(*scene))
                _light.ambient = {s->AmbientColor.r, s->AmbientColor.g, s->AmbientColor.b};
    }

    // World-space triangles, one flat colour each (the lit average of its corners).
    void DrawTriangles(const std::vector<Vector3>& pos, const std::vector<Vector3>& nrm, const std::vector<Vector4>& cols,
                       bool opaque, bool lit) {
        // Written as t + 2 < size because size() - 2 would wrap around for an empty list.
        for (std::size_t t = 0; t + 2 < pos.size(); t += 3) {
            Vector3 rgb(0);
            float alpha = 0;
            for (std::size_t k = 0; k < 3; ++k) {
                rgb += _light.Shade(Vector3(cols[t + k]), nrm[t + k], lit);
                alpha += cols[t + k].a;
            }
            const Vector4 c(rgb / 3.0f, alpha / 3.0f);
            const Vtx a{_viewProj * glm::vec4(pos[t], 1)}, b{_viewProj * glm::vec4(pos[t + 1], 1)},
                cc{_viewProj * glm::vec4(pos[t + 2], 1)};
            Raster(_f, a, b, cc, [&](std::size_t i, float z, Vector2) {
                // Equal depth passes, so of two coplanar surfaces the one drawn later wins. Only
                // opaque triangles write depth; blended ones rely on the draw order among
                // themselves.
                if (z > _f.depth[i]) return;
                if (opaque) {
                    _f.depth[i] = z;
                    _f.color[i] = Vector4(Vector3(c), 1);
                } else {
                    Blend(_f.color[i], c);
                }
            });
        }
    }

    void DrawMesh(const MeshRenderer& r, bool opaque) {
        BuiltinTriangles(r.Mesh, _pos, _nrm);
        const glm::mat4 model = r.GetTransform().LocalToWorldMatrix();
        // The inverse transpose keeps normals perpendicular under uneven scale. With x scaled by
        // 2, normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the surface direction
        // (1, -1, 0), now (2, -1, 0). Its length changes, which Shade makes up for.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        for (auto& p : _pos) p = Vector3(model * glm::vec4(p, 1));
        for (auto& n : _nrm) n = normalMatrix * n;
        _cols.assign(_pos.size(), V4(r.EffectiveColor()));
        DrawTriangles(_pos, _nrm, _cols, opaque, r.EffectiveShader() == MaterialShader::Lit);
    }

    void DrawSkinned(const SkinnedMeshRenderer& r) {
        const Mesh* mesh = r.SharedMesh.Get();
        if (!mesh || !mesh->Valid()) return;
        // The baked positions go to DrawTriangles without a model matrix, so they are taken as
        // world space.
        r.BakeMesh(_skinPos, _skinNrm);
        const Vector4 tint = V4(r.EffectiveColor());
        _pos.clear();
        _nrm.clear();
        _cols.clear();
        // Expands the indexed mesh into separate corners, since DrawTriangles takes no indices.
        // Vertex colours, when present, multiply the tint.
        for (int index : mesh->Triangles) {
            const auto v = std::size_t(index);
            _pos.push_back(_skinPos[v]);
            _nrm.push_back(_skinNrm[v]);
            _cols.push_back(mesh->Colors.empty() ? tint : tint * V4(mesh->Colors[v]));
        }
        DrawTriangles(_pos, _nrm, _cols, true, r.EffectiveLit());
    }

    // Reading right to left, the unit quad is scaled to the sprite's size, shifted so that the
    // pivot sits on the object's origin, then placed in the world. The shift is in sized units: a
    // 2 x 1 sprite with pivot (0, 0) moves by (1, 0.5), which puts its lower-left corner on the
    // origin.
    static glm::mat4 SpriteModel(const Transform& t, const Sprite& s) {
        const Vector2 size = s.Size();
        const Vector2 shift = (Vector2(0.5f) - s.Pivot()) * size;
        return t.LocalToWorldMatrix() * glm::translate(glm::mat4(1), Vector3(shift, 0)) *
               glm::scale(glm::mat4(1), Vector3(size, 1));
    }

    // The uv passed to CoversUv runs 0..1 over the mask's own quad, not over the sprite's part of
    // its texture. Depth is ignored, so a mask counts even behind a mesh, and overlapping masks
    // act as their union.
    void DrawMask(const SpriteMask& m) {
        const Sprite* s = m.GetSprite();
        if (!s || !s->GetTexture()) return;
        Quad(_f, _viewProj * SpriteModel(m.GetTransform(), *s), {0, 0}, {1, 1}, [&](std::size_t i, float, Vector2 uv) {
            if (m.CoversUv(uv)) _f.stencil[i] = 1;
        });
    }

    void DrawSprite(const SpriteRenderer& r) {
        const Sprite* s = r.GetSprite();
        const Texture* tex = s ? s->GetTexture() : nullptr;
        if (!tex && !r.Texture.empty()) return;  // a content image: not on the CPU
        // Without a texture the renderer draws a plain rectangle of r.Size in its tint, centred on
        // the object; `s` is used only when `tex` is set.
        const glm::mat4 model = tex ? SpriteModel(r.GetTransform(), *s)
                                    : r.GetTransform().LocalToWorldMatrix() * glm::scale(glm::mat4(1), Vector3(r.Size, 1));
        const Vector2 lo = tex ? s->UvMin() : Vector2(0), hi = tex ? s->UvMax() : Vector2(1);
        const Vector4 tint = V4(r.Color);
        const SpriteMaskInteraction mi = r.MaskInteraction;
        Quad(_f, _viewProj * model, lo, hi, [&](std::size_t i, float z, Vector2 uv) {
            if (z > _f.depth[i] || !SpriteMask::Allows(mi, _f.stencil[i] != 0)) return;
            Blend(_f.color[i], tex ? tint * Sample(*tex, uv) : tint);
        });
    }

    // All cells share the map's single place in the sorted list. Each sprite is stretched over its
    // one-unit cell, so its size and pivot have no effect here.
    void DrawTilemap(const TilemapRenderer& r) {
        const Tilemap* map = r.GetTilemap();
        if (!map) return;
        const glm::mat4 model = r.GetTransform().LocalToWorldMatrix();
        const BoundsInt b = map->CellBounds();
        for (int y = b.position.y; y < b.position.y + b.size.y; ++y)
            for (int x = b.position.x; x < b.position.x + b.size.x; ++x) {
                const Tile* tile = map->GetTile({x, y, 0});
                const Sprite* s = tile ? tile->Sprite.Get() : nullptr;
                const Texture* tex = s ? s->GetTexture() : nullptr;
                if (!tex) continue;
                const glm::mat4 mvp = _viewProj * model * glm::translate(glm::mat4(1), map->GetCellCenterLocal({x, y, 0}));
                // The map's and the tile's colours multiply, alpha included: 0.5 and 0.5 give
                // 0.25.
                const Vector4 tint = V4(r.Color) * V4(tile->Color);
                Quad(_f, mvp, s->UvMin(), s->UvMax(), [&](std::size_t i, float z, Vector2 uv) {
                    if (z <= _f.depth[i]) Blend(_f.color[i], tint * Sample(*tex, uv));
                });
            }
    }

    void CollectTransparent(Camera& camera) {
        _transparent.clear();
        auto add = [&](const Renderer& r, int kind) {
            if (!camera.SeesLayer(r.GetSceneObject().Layer())) return;
            // Distance is measured to the object's position, so a large item sorts as a whole by
            // that one point.
            _transparent.push_back({SortingLayer::GetLayerValueFromID(r.SortingLayerID()), r.SortingOrder(),
                                    glm::length(r.GetTransform().Position() - _eye), kind, &r});
        };
        for (const auto& ref : _world.sprites)
            if (ref) add(*ref, 0);
        for (const auto& ref : _world.tilemaps)
            if (ref) add(*ref, 1);
        for (const auto& ref : _world.meshes)
            if (ref && ref->EffectiveColor().a < 1) add(*ref, 2);
        // Layer decides before order, and order before distance: layer 0 with order 5 is drawn
        // before layer 1 with order 0. Being stable, the sort leaves full ties as they were added:
        // sprites, tilemaps, then meshes.
        std::stable_sort(_transparent.begin(), _transparent.end(), [](const Transparent& a, const Transparent& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            return a.distance > b.distance;
        });
    }

    Frame& _f;
    RenderWorld& _world;
    glm::mat4 _viewProj{1};
    Vector3 _eye{0};
    Lighting _light;
    // Scratch lists kept between draws to reuse their memory; each draw refills them before
    // reading.
    std::vector<Vector3> _pos, _nrm, _skinPos, _skinNrm;
    std::vector<Vector4> _cols;
    std::vector<Transparent> _transparent;
};

}  // namespace

// Starts from opaque black at the far depth, so a world without cameras gives a black picture and
// a first camera that clears nothing still has defined values to draw on.
void SoftwareRenderer::Render(Texture2D& target) {
    Frame f;
    f.w = target.Width();
    f.h = target.Height();
    const std::size_t n = std::size_t(f.w) * std::size_t(f.h);
    f.color.assign(n, Vector4(0, 0, 0, 1));
    f.depth.assign(n, 1.0f);
    f.stencil.assign(n, 0);
    RenderWorld& world = RenderWorld::Current();
    Painter painter(f, world);
    for (Camera* camera : world.SortedCameras()) painter.DrawCamera(*camera);
    std::vector<Color32> pixels(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector4& c = f.color[i];
        // Alpha is written as 1 whatever the blending left in the frame.
        pixels[i] = Color32::From({c.r, c.g, c.b, 1});
    }
    target.SetPixels32(pixels);
    target.Apply();
}

// Each call makes another texture; to draw many frames into one, call Render with the same target.
Texture2D& SoftwareRenderer::RenderFrame(int width, int height) {
    Texture2D& t = Texture2D::New(width, height, TextureFormat::RGBA32, false, "Frame");
    Render(t);
    return t;
}

}  // namespace Engine
