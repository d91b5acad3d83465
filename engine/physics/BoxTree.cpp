#include "engine/physics/BoxTree.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

namespace Engine {

namespace {
constexpr std::uint32_t kAxisMax = (1u << 21) - 1;  // 21 bits per axis: 63-bit codes

// The bits of v spread to every third position.
std::uint64_t Spread3(std::uint32_t v) {
    std::uint64_t x = v & kAxisMax;
    x = (x | x << 32) & 0x1f00000000ffffull;
    x = (x | x << 16) & 0x1f0000ff0000ffull;
    x = (x | x << 8) & 0x100f00f00f00f00full;
    x = (x | x << 4) & 0x10c30c30c30c30c3ull;
    x = (x | x << 2) & 0x1249249249249249ull;
    return x;
}

// A coordinate on the grid; NaN and anything outside land on its edges.
std::uint32_t Quantize(float v) {
    return v > 0 ? (v < float(kAxisMax) ? std::uint32_t(v) : kAxisMax) : 0;
}
}  // namespace

void BoxTree::Build() {
    _nodes.clear();
    const std::size_t n = _input.size();
    SortInput();
    _boxes.resize(n);
    _tags.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const InputItem& item = _input[_sorted[i].input];
        _boxes[i] = item.box;
        _tags[i] = item.tag;
    }
    if (n == 0) return;
    _nodes.reserve(2 * n);  // at most 2n - 1 nodes
    BuildRange(0, int(n), 0);
}

// Fills _sorted with the input's Morton codes in ascending order (equal
// codes keep the input order). The grid is a cube over the centres, so the
// codes follow the axes in proportion to their extents.
void BoxTree::SortInput() {
    const std::size_t n = _input.size();
    _sorted.resize(n);
    if (n == 0) return;
    Vector3 lo = _input[0].box.min + _input[0].box.max, hi = lo;  // twice the centres: no halving needed
    for (const InputItem& item : _input) {
        const Vector3 c = item.box.min + item.box.max;
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    const Vector3 extent = hi - lo;
    const float longest = std::max({extent.x, extent.y, extent.z});
    const float scale = longest > 0 ? float(kAxisMax) / longest : 0.0f;
    bool ordered = true;
    std::uint64_t previous = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 q = (_input[i].box.min + _input[i].box.max - lo) * scale;
        const std::uint64_t key =
            Spread3(Quantize(q.x)) | Spread3(Quantize(q.y)) << 1 | Spread3(Quantize(q.z)) << 2;
        _sorted[i] = {key, std::uint32_t(i)};
        ordered = ordered && key >= previous;
        previous = key;
    }
    if (ordered) return;

    // Least significant digit first, 8 bits a pass; a digit every code
    // shares needs no pass.
    constexpr int kDigits = 8;
    std::array<std::array<std::uint32_t, 256>, kDigits> counts{};
    for (const SortItem& s : _sorted)
        for (int d = 0; d < kDigits; ++d) ++counts[std::size_t(d)][(s.key >> (8 * d)) & 0xff];
    _sortScratch.resize(n);
    for (int d = 0; d < kDigits; ++d) {
        auto& count = counts[std::size_t(d)];
        if (count[(_sorted[0].key >> (8 * d)) & 0xff] == n) continue;
        std::uint32_t sum = 0;
        for (std::uint32_t& c : count) sum += std::exchange(c, sum);
        for (const SortItem& s : _sorted) _sortScratch[count[(s.key >> (8 * d)) & 0xff]++] = s;
        _sorted.swap(_sortScratch);
    }
}

// Where [begin, end) splits: at the first code with the range's highest
// differing bit set, or in the middle where the codes agree (or the tree is
// deep already).
int BoxTree::Split(int begin, int end, int depth) const {
    const std::uint64_t first = _sorted[std::size_t(begin)].key, last = _sorted[std::size_t(end - 1)].key;
    if (first == last || depth >= kSpatialDepth) return begin + (end - begin) / 2;
    const std::uint64_t bit = std::uint64_t(1) << (63 - std::countl_zero(first ^ last));
    const auto at = std::partition_point(_sorted.begin() + begin, _sorted.begin() + end,
                                         [bit](const SortItem& s) { return (s.key & bit) == 0; });
    return int(at - _sorted.begin());
}

int BoxTree::BuildRange(int begin, int end, int depth) {
    const int index = int(_nodes.size());
    _nodes.emplace_back();
    Node node;
    node.begin = begin;
    node.end = end;
    if (end - begin <= kLeafSize) {
        node.box = _boxes[std::size_t(begin)];
        for (int i = begin + 1; i < end; ++i) node.box.Encapsulate(_boxes[std::size_t(i)]);
    } else {
        const int split = Split(begin, end, depth);
        node.left = BuildRange(begin, split, depth + 1);
        node.right = BuildRange(split, end, depth + 1);
        node.box = _nodes[std::size_t(node.left)].box;
        node.box.Encapsulate(_nodes[std::size_t(node.right)].box);
    }
    _nodes[std::size_t(index)] = node;
    return index;
}

}  // namespace Engine
