/*
 * Groups the obstacles into rows once, in the constructor, then answers questions about lane plans
 * over those rows. Hits is the shared core: it plays out one row for one entry lane and tells
 * which obstacles are touched and where the character ends up. Sliced and Wins replay a given plan
 * through it without asking whether the plan can be steered. Search and Count walk the rows
 * recursively, feeding the leave lane of one row into the Reachable test of the next, and drop a
 * branch at its first wrong slice.
 */
#include "game/LevelPlanner.h"

#include <algorithm>
#include <cmath>

namespace TheGame {

LevelPlanner::LevelPlanner(Layout layout) : _layout(std::move(layout)) {
    std::vector<int> order(_layout.obstacles.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    // Sorting by zMin lets the loop below compare each obstacle with the last row alone.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return _layout.obstacles[a].zMin < _layout.obstacles[b].zMin; });
    for (int i : order) {
        const Obstacle& o = _layout.obstacles[i];
        // Ranges that only touch do not overlap. Obstacles at z 10-12, 11-14 and 14-15 give the
        // rows 10-14 and 14-15.
        if (!_rows.empty() && o.zMin < _rows.back().zMax) {
            // A later obstacle can end earlier than the row does: 12-14 after 10-20 must leave
            // zMax at 20.
            _rows.back().zMax = std::max(_rows.back().zMax, o.zMax);
        } else {
            _rows.push_back({o.zMin, o.zMax, {}});
        }
        _rows.back().obstacles.push_back(i);
    }
}

// The edge lanes lie 1 unit inside the track's borders: centre 0 and width 6 give x = -2, 0 and 2.
float LevelPlanner::LaneX(Lane lane) const {
    switch (lane) {
        case Lane::Left: return _layout.trackCentre - _layout.trackWidth * 0.5f + 1.0f;
        case Lane::Right: return _layout.trackCentre + _layout.trackWidth * 0.5f - 1.0f;
        case Lane::Centre: break;
    }
    return _layout.trackCentre;
}

std::vector<int> LevelPlanner::Hits(const Row& row, Lane lane, Lane& leaveLane) const {
    if (row.zMin >= _layout.preFinishZ) lane = Lane::Centre;
    std::vector<int> hits;
    std::vector<Lane> visited;
    for (;;) {
        visited.push_back(lane);
        const float x = LaneX(lane);
        std::optional<Lane> push;
        for (int i : row.obstacles) {
            const Obstacle& o = _layout.obstacles[i];
            if (o.xMax <= x - _layout.characterHalfWidth || o.xMin >= x + _layout.characterHalfWidth) continue;
            // An obstacle already hit neither counts twice nor pushes again.
            if (std::find(hits.begin(), hits.end(), i) != hits.end()) continue;
            hits.push_back(i);
            // The first contact decides where the character is pushed to.
            if (!push) {
                const float cx = (o.xMin + o.xMax) * 0.5f;
                push = cx > 0 ? Lane::Right : cx < 0 ? Lane::Left : Lane::Centre;
            }
        }
        // A lane is tried once at most, so two obstacles pushing towards each other cannot loop
        // forever. The character then leaves in the lane of the last pass.
        if (!push || std::find(visited.begin(), visited.end(), *push) != visited.end()) break;
        lane = *push;
    }
    leaveLane = lane;
    return hits;
}

std::vector<bool> LevelPlanner::Sliced(const std::vector<Lane>& plan) const {
    std::vector<bool> sliced(_layout.shouldBeSliced.size(), false);
    // Rows beyond the end of a shorter plan slice nothing, and surplus lanes are ignored.
    for (std::size_t r = 0; r < _rows.size() && r < plan.size(); ++r) {
        Lane leave;
        for (int i : Hits(_rows[r], plan[r], leave))
            for (int p : _layout.obstacles[i].pieces)
                if (p >= 0 && std::size_t(p) < sliced.size()) sliced[p] = true;
    }
    return sliced;
}

bool LevelPlanner::Wins(const std::vector<Lane>& plan) const { return Sliced(plan) == _layout.shouldBeSliced; }

// With the default speeds, 2 units sideways take 0.25 s and so about 0.83 units of track. When toZ
// is not ahead of fromZ the run time is 0 and only staying at the same x passes, with 1e-4 of
// slack for rounding.
bool LevelPlanner::Reachable(float fromX, float fromZ, float toX, float toZ) const {
    const float runTime = std::max(0.0f, toZ - fromZ) / _layout.runSpeed;
    return std::fabs(toX - fromX) <= _layout.lateralSpeed * runTime + 1e-4f;
}

// Depth-first search from row r, with the character at x, z. Returns true with the whole route
// left in plan; on false, plan and slices are as the caller passed them.
bool LevelPlanner::Search(std::size_t r, float x, float z, std::vector<Lane>& plan, std::vector<int>& slices) const {
    if (r == _rows.size()) {
        std::vector<bool> sliced(_layout.shouldBeSliced.size(), false);
        // The indexes in slices were range-checked when added. Wrong ones were pruned too, so this
        // comparison can fail only on a wanted piece that was missed.
        for (int p : slices) sliced[p] = true;
        return sliced == _layout.shouldBeSliced;
    }
    const Row& row = _rows[r];
    std::vector<Lane> lanes{Lane::Left, Lane::Centre, Lane::Right};
    // Equal distances keep the listed order: from the centre lane the tries go Centre, Left,
    // Right.
    std::stable_sort(lanes.begin(), lanes.end(),
                     [&](Lane a, Lane b) { return std::fabs(LaneX(a) - x) < std::fabs(LaneX(b) - x); });
    for (Lane lane : lanes) {
        if (row.zMin >= _layout.preFinishZ && lane != Lane::Centre) continue;
        const float lx = LaneX(lane);
        // The body's depth is taken off at both ends of the gap: this row begins half a depth
        // early and the previous one was left half a depth late. A one-lane change of 2 units thus
        // needs about 0.83 + 1.8 = 2.63 units between rows by default.
        if (row.zMin < _layout.preFinishZ && !Reachable(x, z, lx, row.zMin - _layout.characterHalfDepth)) continue;
        Lane leave;
        const std::vector<int> hits = Hits(row, lane, leave);
        // A wrong slice can never be undone: prune at once.
        const std::size_t before = slices.size();
        bool wrong = false;
        for (int i : hits)
            for (int p : _layout.obstacles[i].pieces) {
                if (p < 0 || std::size_t(p) >= _layout.shouldBeSliced.size()) continue;
                if (!_layout.shouldBeSliced[p]) wrong = true;
                slices.push_back(p);
            }
        if (!wrong) {
            plan.push_back(lane);
            if (Search(r + 1, LaneX(leave), row.zMax + _layout.characterHalfDepth, plan, slices)) return true;
            plan.pop_back();
        }
        // Drops this lane's slices before the next lane is tried.
        slices.resize(before);
    }
    return false;
}

// Applies the same rules as Search but explores every lane that survives them, adding up the wins
// instead of stopping at the first. The two must change together, or the count would disagree with
// what FindPlan can find.
long long LevelPlanner::Count(std::size_t r, float x, float z, std::vector<int>& slices) const {
    if (r == _rows.size()) {
        std::vector<bool> sliced(_layout.shouldBeSliced.size(), false);
        for (int p : slices) sliced[std::size_t(p)] = true;
        return sliced == _layout.shouldBeSliced ? 1 : 0;
    }
    const Row& row = _rows[r];
    long long wins = 0;
    for (Lane lane : {Lane::Left, Lane::Centre, Lane::Right}) {
        if (row.zMin >= _layout.preFinishZ && lane != Lane::Centre) continue;
        if (row.zMin < _layout.preFinishZ && !Reachable(x, z, LaneX(lane), row.zMin - _layout.characterHalfDepth)) continue;
        Lane leave;
        const std::size_t before = slices.size();
        bool wrong = false;
        for (int i : Hits(row, lane, leave))
            for (int p : _layout.obstacles[std::size_t(i)].pieces) {
                if (p < 0 || std::size_t(p) >= _layout.shouldBeSliced.size()) continue;
                if (!_layout.shouldBeSliced[std::size_t(p)]) wrong = true;
                slices.push_back(p);
            }
        if (!wrong) wins += Count(r + 1, LaneX(leave), row.zMax + _layout.characterHalfDepth, slices);
        slices.resize(before);
    }
    return wins;
}

LevelPlanner::PlanCount LevelPlanner::CountPlans() const {
    PlanCount count;
    for (std::size_t r = 0; r < _rows.size(); ++r) count.total *= 3;
    std::vector<int> slices;
    count.winning = Count(0, _layout.startX, _layout.startZ, slices);
    return count;
}

// A level without rows that wants nothing sliced yields an empty plan, which is a success and
// differs from nullopt.
std::optional<std::vector<LevelPlanner::Lane>> LevelPlanner::FindPlan() const {
    std::vector<Lane> plan;
    std::vector<int> slices;
    if (Search(0, _layout.startX, _layout.startZ, plan, slices)) return plan;
    return std::nullopt;
}

std::string LevelPlanner::ToString(const std::vector<Lane>& plan) {
    if (plan.empty()) return "-";
    std::string s;
    for (Lane lane : plan) {
        if (!s.empty()) s += ' ';
        s += lane == Lane::Left ? 'L' : lane == Lane::Right ? 'R' : 'C';
    }
    return s;
}

}  // namespace TheGame
