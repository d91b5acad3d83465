#pragma once
// LevelPlanner: finds a route through a level that slices exactly the pieces
// the level wants sliced, by searching the lane choices.
//
// The model (plain data, no engine objects):
// - the character runs along z and takes one of three lanes, the track's
//   left edge lane, centre or right edge lane (as the character computes
//   them); its body spans lane x +- characterHalfWidth;
// - obstacles whose z ranges overlap form one row: the character passes a
//   row in one lane, and every obstacle of the row whose x range overlaps
//   its body slices all the pieces it lists (leaving it marks them sliced);
// - a hit pushes the character to the side of the obstacle (the sign of its
//   centre x: right edge, left edge or centre), which can hit a neighbour of
//   the same row; the pushes are followed until nothing new is hit;
// - after the pre-finish z the character runs in the centre lane;
// - between rows it steers at most lateralSpeed while running at runSpeed,
//   so a lane change needs enough free track between the rows (the body's
//   depth counted off).
// A plan is one lane per row; the search tries lanes nearest the current one
// first, so the plan it finds is a calm one.

#include <optional>
#include <string>
#include <vector>

namespace TheGame {

class LevelPlanner {
public:
    enum class Lane { Left, Centre, Right };

    struct Obstacle {
        float zMin = 0, zMax = 0;  // world z range of the trigger volume
        float xMin = 0, xMax = 0;  // world x range
        std::vector<int> pieces;   // indexes into Layout::shouldBeSliced
    };

    struct Layout {
        float trackCentre = 0;
        float trackWidth = 6;
        float startX = 0;  // where the character stands at the start
        float startZ = 0;
        float characterHalfWidth = 0.9f;  // half the body's x size
        float characterHalfDepth = 0.9f;  // half its z size: it touches a row that much early
        float runSpeed = 3.33f;
        float lateralSpeed = 8.0f;
        float preFinishZ = 1e30f;
        std::vector<bool> shouldBeSliced;
        std::vector<Obstacle> obstacles;
    };

    struct Row {
        float zMin = 0, zMax = 0;
        std::vector<int> obstacles;  // indexes into Layout::obstacles
    };

    explicit LevelPlanner(Layout layout);

    const Layout& GetLayout() const { return _layout; }
    const std::vector<Row>& Rows() const { return _rows; }
    float LaneX(Lane lane) const;

    // The pieces sliced when each row is passed in the given lane (one lane per row).
    std::vector<bool> Sliced(const std::vector<Lane>& plan) const;
    bool Wins(const std::vector<Lane>& plan) const;
    // A winning plan that can also be steered, or nothing.
    std::optional<std::vector<Lane>> FindPlan() const;

    // How many of the 3^rows lane plans win (and can be steered): the share
    // says how hard a level is to win by chance.
    struct PlanCount {
        long long winning = 0, total = 1;
        double Share() const { return total > 0 ? double(winning) / double(total) : 0.0; }
    };
    PlanCount CountPlans() const;

    // "R C L" for a plan; "-" for a level without obstacles.
    static std::string ToString(const std::vector<Lane>& plan);

private:
    // The obstacles of `row` hit by entering it in `lane`, and the lane the
    // character leaves the row in.
    std::vector<int> Hits(const Row& row, Lane lane, Lane& leaveLane) const;
    bool Reachable(float fromX, float fromZ, float toX, float toZ) const;
    bool Search(std::size_t row, float x, float z, std::vector<Lane>& plan, std::vector<int>& slices) const;
    long long Count(std::size_t row, float x, float z, std::vector<int>& slices) const;

    Layout _layout;
    std::vector<Row> _rows;
};

}  // namespace TheGame
