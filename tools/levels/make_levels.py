#!/usr/bin/env python3
"""Writes the game's levels: content/templates/LevelNN_*.json and their list in
content/assets/GameDataLibrary.json.

Each level is drawn from a seeded random generator: a column of pieces (some
to slice), rows of cutters across the three lanes, one planted lane plan that
wins, and traps (cutters that cut a piece to keep) in the other lanes, some
of them wide blades across two lanes. Levels rise in difficulty by more than
length: more pieces and rows, closer rows, faster runs, narrower tracks, wide
blades, blades at every height. A level's road carries a LevelTrack, which
sets the scene's track to the road's width when the level is built; the
blades narrow with the track, so a blade still cuts only the lanes it is
meant for, with less room to spare. For each level the seed is the first whose share of winning
lane plans falls in the level's band, so the share falls level by level.
`stackslice --check-levels` checks every level the way the game plays it.

    tools/levels/make_levels.py [content-dir]
"""
import itertools, json, os, random, sys

CONTENT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'content')
START_LANE = 2                    # the character starts on the right edge lane
BODY = 0.9                        # half the column's width
NAMES = ["FirstCut", "SwitchSides", "Gates", "ThreeWays", "DoubleEdge", "Crossfire", "Slalom", "Gauntlet",
         "WideBlades", "Staircase", "Quickstep", "Needle", "Zigzag", "Overhang", "Rush", "Finale"]
SKIES = ["Sky_Day", "Sky_Dawn", "Sky_Sunset", "Sky_Mint", "Sky_Desert", "Sky_Storm", "Sky_Night", "Sky_Aurora"]
PIECES = [2, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6]
ROWS = [1, 2, 3, 3, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 8, 8]
MATERIALS = {"S": "Mat_PieceSlice", "A": "Mat_PieceKeepA", "B": "Mat_PieceKeepB"}


def width_of(k):
    """The track narrows from 6 (levels 1 to 5) to 5.2 (level 15 on)."""
    return max(5.2, round(6.0 - 0.08 * (k - 4), 2)) if k > 4 else 6.0


def lanes_of(k):
    """Left edge, centre and right edge lane: the character keeps 1.0 from the edges."""
    s = width_of(k) / 2 - 1.0
    return [-s, 0.0, s]


def room_of(k):
    """What a column in a lane keeps clear of the blades beside it: 0.3 on the
    widest track, 0.2 on the narrowest."""
    return round(0.3 - 0.125 * (6.0 - width_of(k)), 3)


def blade_half(k):
    """Half the width of a blade over one lane: it reaches to within
    room_of(k) of the columns in the lanes beside it."""
    return round(lanes_of(k)[2] - BODY - room_of(k), 3)


def wide_half(k):
    """Half the width of a blade over the centre and one edge lane."""
    return round(1.5 * lanes_of(k)[2] - BODY - room_of(k), 3)


def target_share(k):
    return 0.34 * (0.7 ** k)  # level k = 0 .. 15


def hits(row, lane, k):
    """Pieces cut passing `row` in lane index `lane` (body +-BODY), and the
    lane the cut pushes the character to (the side of the cutter)."""
    x = lanes_of(k)[lane]
    cut, leave = set(), lane
    for c in row:
        if c["x"] - c["half"] < x + BODY and x - BODY < c["x"] + c["half"]:
            cut |= set(c["pieces"])
            leave = 2 if c["x"] > 0 else 0 if c["x"] < 0 else 1
    return cut, leave


def max_step(k):
    """Lanes the character can cross between two rows of level k: it steers
    8 units a second over the free track between the rows."""
    free = gap_of(k) - 2.8
    return int(8.0 * free / speed_of(k) // lanes_of(k)[2])


def gap_of(k):
    return max(5.0, round(10.0 - 0.4 * k, 1))


def speed_of(k):
    return round(3.33 + 0.16 * k, 2)


def share(rows, wanted, k):
    step = max_step(k)
    wins = 0
    for plan in itertools.product(range(3), repeat=len(rows)):
        cut, at, ok = set(), START_LANE, True
        for r, (row, lane) in enumerate(zip(rows, plan)):
            if r > 0 and abs(lane - at) > step:
                ok = False
                break
            c, at = hits(row, lane, k)
            cut |= c
        wins += ok and cut == wanted
    return wins, 3 ** len(rows)


def make_level(k, rng):
    n, nrows = PIECES[k], ROWS[k]
    column = ["S" if rng.random() < 0.45 else rng.choice("AB") for _ in range(n)]
    if k == 0:
        column = ["S", "A"]
    if "S" not in column:
        column[rng.randrange(n)] = "S"
    if all(c == "S" for c in column):
        column[rng.randrange(n)] = "A"
    wanted = {i for i, c in enumerate(column) if c == "S"}
    keep = [i for i in range(n) if i not in wanted]
    # The winning plan: the first level must be steered to the left edge.
    plan = [0] if k == 0 else [rng.randrange(3)]
    while len(plan) < nrows:
        lane = rng.randrange(3)
        if abs(lane - plan[-1]) <= max_step(k):
            plan.append(lane)
    # Spread the wanted pieces over the plan's cutters, every piece at least once.
    planted = [set() for _ in range(nrows)]
    for p in sorted(wanted):
        planted[rng.randrange(nrows)].add(p)
    for r in range(nrows):
        if not planted[r] and rng.random() < 0.5:
            planted[r].add(rng.choice(sorted(wanted)))
    rows = []
    lanes, half, wide_blade = lanes_of(k), blade_half(k), wide_half(k)
    trap = min(0.9, 0.35 + 0.05 * k)
    for r in range(nrows):
        row = []
        good = plan[r]
        if planted[r]:
            row.append({"x": lanes[good], "half": half, "pieces": sorted(planted[r])})
        others = [l for l in range(3) if l != good]
        wide = k >= 5 and good != 1 and rng.random() < 0.2 + 0.02 * k
        if wide:
            # One wide blade over the two lanes the plan does not take.
            x = (lanes[others[0]] + lanes[others[1]]) / 2
            pieces = {rng.choice(keep)} | ({rng.choice(sorted(wanted))} if rng.random() < 0.4 else set())
            row.append({"x": x, "half": wide_blade, "pieces": sorted(pieces)})
        else:
            for l in others:
                if k == 0:
                    continue
                roll = rng.random()
                if roll < trap:
                    pieces = {rng.choice(keep)}
                    if rng.random() < 0.4:
                        pieces.add(rng.choice(sorted(wanted)))
                    row.append({"x": lanes[l], "half": half, "pieces": sorted(pieces)})
                elif roll < trap + 0.3:
                    row.append({"x": lanes[l], "half": half, "pieces": [rng.choice(sorted(wanted))]})
        rows.append(row)
    return column, wanted, rows


def blade_children(pieces, half):
    top = max(pieces) * 2 + 1
    kids = []
    posts = [0.0] if half < 1 else [-half + 0.1, half - 0.1]
    for px in posts:
        kids.append({"name": "Post", "position": [px, (top + 0.6) / 2, 0], "scale": [0.25, top + 0.6, 0.25],
                     "components": [{"type": "MeshRenderer", "fields": {"Material": {"asset": "Mat_CutterPost"}}}]})
    for p in pieces:
        kids.append({"name": "Blade%d" % p, "position": [0, p * 2 + 1, 0], "scale": [half * 2 + 0.1, 0.3, 0.7],
                     "components": [{"type": "MeshRenderer", "fields": {"Material": {"asset": "Mat_Blade"}}}]})
    return kids


def write_level(k, name, column, rows, proto):
    n = len(column)
    height = 2 * n
    speed, gap = speed_of(k), gap_of(k)
    first = 12.0
    zs = [first + gap * r for r in range(len(rows))]
    finish = zs[-1] + 14
    pre = finish - 7
    road_start, road_end = -4.0, finish + 8
    length, centre = road_end - road_start, (road_start + road_end) / 2
    old = proto["name"]
    character = json.loads(json.dumps(proto_character(proto)).replace(old + "/", name + "/"))
    for c in character["components"]:
        if c["type"] == "Character":
            c["fields"]["MoveSpeed"] = speed
            c["fields"]["Pieces"] = [{"PieceRoot": {"object": "%s/Character/Piece%d" % (name, i)},
                                      "ShouldBeSliced": column[i] == "S", "SlicedLayer": 8} for i in range(n)]
        if c["type"] == "BoxCollider":
            c["fields"] = {"Center": [0, n, 0], "Size": [1.8, height, 1.8]}
    extras = [ch for ch in character["children"] if not ch["name"].startswith("Piece")]
    for e in extras:
        if e["name"] == "Contact Sparks":
            e["position"] = [0, n, 1.0]
    character["children"] = [{"name": "Piece%d" % i, "position": [0, 2 * i + 1, 0], "scale": [1.8, 1.9, 1.8],
                              "components": [{"type": "MeshRenderer", "fields": {"Material": {"asset": MATERIALS[column[i]]}}}]}
                             for i in range(n)] + extras
    # The kerbs reach out to 3.05 at least, over the edge of the scene's
    # 6-wide paint canvas, so no paint shows beside a narrower road.
    w = width_of(k)
    kerb = max(0.3, round(3.05 - w / 2, 3))
    kx = round(w / 2 + kerb / 2, 3)
    children = [
        {"name": "Road", "position": [0, -0.1, centre], "scale": [w, 0.2, length], "components": [{"type": "MeshRenderer", "fields": {"Material": {"asset": "Mat_Track"}}}, {"type": "LevelTrack"}]},
        {"name": "Kerb Left", "position": [-kx, 0.05, centre], "scale": [kerb, 0.3, length], "components": [{"type": "MeshRenderer", "fields": {"Material": {"asset": "Mat_Kerb"}}}]},
        {"name": "Kerb Right", "position": [kx, 0.05, centre], "scale": [kerb, 0.3, length], "components": [{"type": "MeshRenderer", "fields": {"Material": {"asset": "Mat_Kerb"}}}]},
        character]
    for r, (z, row) in enumerate(zip(zs, rows)):
        for j, c in enumerate(sorted(row, key=lambda c: c["x"])):
            children.append({"name": "Cutter %d.%d" % (r + 1, j + 1), "position": [c["x"], 0, z], "components": [
                {"type": "Obstacle", "fields": {"PieceIndexes": c["pieces"], "ContactParticles": {"component": name + "/Character/Contact Sparks", "type": "ParticleSystem"}}},
                {"type": "BoxCollider", "fields": {"IsTrigger": True, "Center": [0, n, 0], "Size": [c["half"] * 2, height, 1]}}],
                "children": blade_children(c["pieces"], c["half"])})
    children.append({"name": "PreFinish", "position": [0, 0, pre], "components": [{"type": "PreFinishTrigger"}, {"type": "BoxCollider", "fields": {"IsTrigger": True, "Center": [0, n, 0], "Size": [w, height, 1]}}]})
    children.append({"name": "Finish", "position": [0, 0, finish], "components": [{"type": "FinishTrigger"}, {"type": "BoxCollider", "fields": {"IsTrigger": True, "Center": [0, n, 0], "Size": [w, height, 1]}}],
                     "children": [{"name": "Finish Line", "position": [0, 0.02, 0], "scale": [w, 0.06, 1], "components": [{"type": "MeshRenderer", "fields": {"Material": {"asset": "Mat_Finish"}}}]}]})
    text = '{\n  "name": "%s",\n  "children": [\n' % name + ',\n'.join('    ' + json.dumps(c, ensure_ascii=False) for c in children) + '\n  ]\n}\n'
    with open(os.path.join(CONTENT, "templates", name + ".json"), "w") as f:
        f.write(text)


def proto_character(proto):
    return next(c for c in proto["children"] if c["name"] == "Character")


def main():
    templates = os.path.join(CONTENT, "templates")
    proto_file = os.path.join(templates, "Level01_FirstCut.json")
    proto = json.load(open(proto_file))
    for f in os.listdir(templates):
        if f[:5] == "Level" and f[5:7].isdigit():
            os.remove(os.path.join(templates, f))
    entries = []
    for k, title in enumerate(NAMES):
        name = "Level%02d_%s" % (k + 1, title)
        lo, hi = target_share(k) * 0.55, target_share(k) * 1.6
        for seed in range(1, 20000):
            rng = random.Random(k * 100003 + seed)
            column, wanted, rows = make_level(k, rng)
            wins, total = share(rows, wanted, k)
            if wins and lo <= wins / total <= hi:
                break
        write_level(k, name, column, rows, proto)
        print("%s: %s, %d rows, track %.2f wide, %d of %d plans win (%.1f%%)"
              % (name, "".join(column), len(rows), width_of(k), wins, total, 100.0 * wins / total))
        entries.append('            {"LevelTemplate": {"asset": "%s"}, "SkyboxMaterial": {"asset": "%s"}}' % (name, SKIES[k % len(SKIES)]))
    library = ('{\n    "type": "GameDataLibrary",\n    "name": "GameDataLibrary",\n    "fields": {\n        "Levels": [\n'
               + ',\n'.join(entries) + '\n        ]\n    }\n}\n')
    with open(os.path.join(CONTENT, "assets", "GameDataLibrary.json"), "w") as f:
        f.write(library)


if __name__ == "__main__":
    main()
