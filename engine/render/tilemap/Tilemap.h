#pragma once
// Tilemap: a grid of square cells, one world unit each in the XY plane of
// its object, each holding a Tile or nothing. Cell (x, y) covers the local
// square from (x, y) to (x + 1, y + 1). TilemapRenderer draws it.
//
// The bounds (Origin, Size, CellBounds) are a box of cells that holds every
// painted cell; they may also hold empty cells. Painting outside them grows
// them; CompressBounds shrinks them to the painted cells.
//
// Content paints it with rows of tile keys (see TileSet), the top row
// first, '.' or ' ' for an empty cell; RowsOrigin is the cell of the bottom
// row's first character:
//
//   {"type": "Tilemap", "fields": {"TileSet": {"asset": "GalleryTiles"},
//     "RowsOrigin": [-2, -1], "Rows": ["gg.", ".sg"]}}
//
// A key that the tile set lacks is one error line and leaves the cell empty.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/tilemap/BoundsInt.h"
#include "engine/render/tilemap/Tile.h"
#include "engine/render/tilemap/TileSet.h"
#include "engine/scene/Component.h"

namespace Engine {

class Tilemap : public Component {
public:
    Ref<Engine::TileSet> TileSet;
    Vector2Int RowsOrigin{0, 0};
    std::vector<std::string> Rows;

    Vector3Int Origin() const { return _bounds.position; }
    Vector3Int Size() const { return _bounds.size; }
    BoundsInt CellBounds() const { return _bounds; }

    // Null for an empty cell or one outside the bounds.
    Tile* GetTile(const Vector3Int& cell) const;
    Sprite* GetSprite(const Vector3Int& cell) const;
    bool HasTile(const Vector3Int& cell) const { return GetTile(cell) != nullptr; }
    // Null empties the cell; a tile outside the bounds grows them.
    void SetTile(const Vector3Int& cell, Tile* tile);
    void ClearAllTiles();
    void CompressBounds();
    // Paints Rows (the content's cells) again, over what is there.
    void PaintRows();
    int TileCount() const;

    // The cell's lower-left corner and centre in the object's local space.
    Vector3 CellToLocal(const Vector3Int& cell) const { return Vector3(cell.x, cell.y, 0); }
    Vector3 GetCellCenterLocal(const Vector3Int& cell) const { return Vector3(cell.x + 0.5f, cell.y + 0.5f, 0); }
    Vector3Int LocalToCell(const Vector3& local) const;

    // Bumped by every change of a cell or the bounds.
    std::uint64_t Version() const { return _version; }

    template <class B>
    static void Describe(B& t) {
        t.Field("TileSet", &Tilemap::TileSet);
        t.Field("RowsOrigin", &Tilemap::RowsOrigin);
        t.Field("Rows", &Tilemap::Rows);
    }

protected:
    void OnCreate() override;

private:
    std::size_t Index(const Vector3Int& cell) const;
    void Grow(const Vector3Int& cell);

    BoundsInt _bounds{{0, 0, 0}, {0, 0, 1}};
    std::vector<Ref<Tile>> _cells;  // row by row from the bounds' lower corner
    std::uint64_t _version = 0;
};

}  // namespace Engine
