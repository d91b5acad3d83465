/*
 * Stores a map's tiles in one dense array that covers a rectangle of cells and is rebuilt when
 * that rectangle grows or shrinks. SetTile and PaintRows enlarge it through Grow, while
 * CompressBounds trims it. Index turns a cell into an array position from the current bounds, so
 * bounds and array must always change together.
 */
#include "engine/render/tilemap/Tilemap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void Tilemap::OnCreate() {
    if (!Rows.empty()) PaintRows();
}

// The cell must lie inside the bounds. With bounds from (-2, -1) of size 3 x 2, cell (0, 0) gives
// 1 * 3 + 2 = 5, the last slot.
std::size_t Tilemap::Index(const Vector3Int& cell) const {
    return std::size_t(cell.y - _bounds.position.y) * std::size_t(_bounds.size.x) + std::size_t(cell.x - _bounds.position.x);
}

Tile* Tilemap::GetTile(const Vector3Int& cell) const {
    if (cell.z != 0 || !_bounds.Contains(cell)) return nullptr;
    return _cells[Index(cell)].Get();
}

Sprite* Tilemap::GetSprite(const Vector3Int& cell) const {
    const Tile* t = GetTile(cell);
    return t ? t->Sprite.Get() : nullptr;
}

// Leaves the version alone, so callers bump it themselves.
void Tilemap::Grow(const Vector3Int& cell) {
    if (_bounds.Contains(cell)) return;
    BoundsInt grown = _bounds;
    if (_bounds.size.x == 0 || _bounds.size.y == 0) {
        grown = {{cell.x, cell.y, 0}, {1, 1, 1}};
    } else {
        // The upper corner is exclusive, hence the + 1. Bounds (0, 0) of size 2 x 2 grown to cell
        // (-1, 3) run from (-1, 0) to (2, 4), a size of 3 x 4.
        const Vector3Int lo = glm::min(_bounds.Min(), cell), hi = glm::max(_bounds.Max(), cell + Vector3Int(1, 1, 1));
        grown = {{lo.x, lo.y, 0}, {hi.x - lo.x, hi.y - lo.y, 1}};
    }
    std::vector<Ref<Tile>> cells(std::size_t(grown.size.x) * std::size_t(grown.size.y));
    for (int y = 0; y < _bounds.size.y; ++y)
        for (int x = 0; x < _bounds.size.x; ++x) {
            const Vector3Int c(_bounds.position.x + x, _bounds.position.y + y, 0);
            cells[std::size_t(c.y - grown.position.y) * std::size_t(grown.size.x) + std::size_t(c.x - grown.position.x)] =
                std::move(_cells[Index(c)]);
        }
    // Replaced only after the copy, because Index reads the old bounds while the tiles move
    // across.
    _bounds = grown;
    _cells = std::move(cells);
}

void Tilemap::SetTile(const Vector3Int& cell, Tile* tile) {
    if (cell.z != 0) {
        Log::Error("tilemap '{}': cells are on layer z 0 (got z {})", GetSceneObject().Name(), cell.z);
        return;
    }
    // Emptying a cell outside the bounds changes nothing, not even the version. Emptying one
    // inside keeps the bounds as they are.
    if (!tile && !_bounds.Contains(cell)) return;
    Grow(cell);
    _cells[Index(cell)] = tile;
    ++_version;
}

void Tilemap::ClearAllTiles() {
    _cells.clear();
    _bounds = {{0, 0, 0}, {0, 0, 1}};
    ++_version;
}

void Tilemap::CompressBounds() {
    Vector3Int lo(0), hi(0);
    bool any = false;
    for (int y = 0; y < _bounds.size.y; ++y)
        for (int x = 0; x < _bounds.size.x; ++x) {
            const Vector3Int c(_bounds.position.x + x, _bounds.position.y + y, 0);
            if (!_cells[Index(c)]) continue;
            // The first tile found sets both corners; starting from (0, 0) would wrongly pull that
            // cell into the box.
            lo = any ? glm::min(lo, c) : c;
            hi = any ? glm::max(hi, c) : c;
            any = true;
        }
    if (!any) {
        ClearAllTiles();
        return;
    }
    const BoundsInt tight{{lo.x, lo.y, 0}, {hi.x - lo.x + 1, hi.y - lo.y + 1, 1}};
    // Bounds that are already tight keep the version, so nothing looks changed.
    if (tight == _bounds) return;
    std::vector<Ref<Tile>> cells(std::size_t(tight.size.x) * std::size_t(tight.size.y));
    for (int y = 0; y < tight.size.y; ++y)
        for (int x = 0; x < tight.size.x; ++x)
            cells[std::size_t(y) * std::size_t(tight.size.x) + std::size_t(x)] =
                std::move(_cells[Index({tight.position.x + x, tight.position.y + y, 0})]);
    _bounds = tight;
    _cells = std::move(cells);
    ++_version;
}

void Tilemap::PaintRows() {
    const int rows = int(Rows.size());
    for (int r = 0; r < rows; ++r) {
        const std::string& row = Rows[std::size_t(r)];
        // The last row lands on RowsOrigin.y: with two rows and an origin y of -1, row 0 paints y
        // 0 and row 1 paints y -1.
        const int y = RowsOrigin.y + (rows - 1 - r);
        for (std::size_t i = 0; i < row.size(); ++i) {
            const char key = row[i];
            const Vector3Int cell(RowsOrigin.x + int(i), y, 0);
            if (key == '.' || key == ' ') {
                // An empty cell still belongs to the painted area.
                Grow(cell);
                continue;
            }
            Tile* tile = TileSet ? TileSet->FindByKey(key) : nullptr;
            if (!tile) {
                Log::Error("tilemap '{}': no tile has the key '{}' (row {}, column {})", GetSceneObject().Name(),
                           std::string(1, key), r, i);
                Grow(cell);
                continue;
            }
            SetTile(cell, tile);
        }
    }
    // Covers rows of empty cells only, where Grow may have changed the bounds without a bump.
    ++_version;
}

int Tilemap::TileCount() const {
    return int(std::count_if(_cells.begin(), _cells.end(), [](const Ref<Tile>& t) { return bool(t); }));
}

// Floor rather than a plain cast, which rounds towards zero: x = -0.25 belongs to cell -1, not 0.
// The local z is ignored.
Vector3Int Tilemap::LocalToCell(const Vector3& local) const {
    return {int(std::floor(local.x)), int(std::floor(local.y)), 0};
}

}  // namespace Engine
