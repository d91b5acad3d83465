#!/usr/bin/env python3
"""Writes the gallery's tile sheet and cube-column mesh, byte for byte the same each run:
content/sprites/GalleryTiles.png (three 16 x 16 tiles) and content/assets/GalleryColumnMesh.json
(four stacked cubes, each following its own bone). Run from the repository root."""
import json, struct, zlib

def png(path, w, h, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))

def tile_pixel(x, y):
    # y counts from the top of the file. Tile 0 brick, tile 1 moss, tile 2 a round stone (clear corners).
    t, u = divmod(x, 16)
    if t == 0:
        mortar = y % 8 == 7 or (u + (4 if (y // 8) % 2 else 0)) % 16 == 15
        return (120, 70, 55, 255) if mortar else (200, 105, 70, 255)
    if t == 1:
        shade = 20 if (u * 7 + y * 3) % 5 == 0 else 0
        return (70 + shade, 150 + shade, 80, 255)
    d = ((u - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
    return (170, 175, 190, 255) if d < 7.5 else (0, 0, 0, 0)

png("content/sprites/GalleryTiles.png", 48, 16, tile_pixel)

SIZE, CUBES = 0.4, 4
COLORS = [[0.93, 0.22, 0.20, 1], [0.25, 0.60, 0.95, 1], [0.35, 0.80, 0.75, 1], [0.93, 0.22, 0.20, 1]]
FACES = [((0, 0, -1), (1, 0, 0), (0, 1, 0)), ((0, 0, 1), (-1, 0, 0), (0, 1, 0)), ((-1, 0, 0), (0, 0, -1), (0, 1, 0)),
         ((1, 0, 0), (0, 0, 1), (0, 1, 0)), ((0, 1, 0), (1, 0, 0), (0, 0, 1)), ((0, -1, 0), (1, 0, 0), (0, 0, -1))]
verts, normals, colors, tris, weights = [], [], [], [], []
h = SIZE / 2
for c in range(CUBES):
    centre = (0, SIZE * c + h, 0)
    for n, r, u in FACES:
        base = len(verts)
        for sr, su in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            verts.append([round(centre[i] + n[i] * h + r[i] * h * sr + u[i] * h * su, 4) for i in range(3)])
            normals.append(list(n))
            colors.append(COLORS[c])
            weights.append({"Bones": [c], "Weights": [1]})
        # Two triangles a face (normals are given; both sides are drawn).
        tris += [base, base + 1, base + 2, base, base + 2, base + 3]
mesh = {"type": "Mesh", "name": "GalleryColumn", "fields": {
    "Vertices": verts, "Normals": normals, "Colors": colors, "Triangles": tris, "BoneWeights": weights,
    "BindPoses": [{"Position": [0, round(SIZE * c, 4), 0]} for c in range(CUBES)]}}
with open("content/assets/GalleryColumnMesh.json", "w") as f:
    f.write("[\n  " + json.dumps(mesh, separators=(", ", ": ")) + "\n]\n")
