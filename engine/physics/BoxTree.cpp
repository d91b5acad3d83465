#include "engine/physics/BoxTree.h"

#include <algorithm>
#include <array>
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

void BoxTree::Build(const Boxes& boxes) {
    _nodes.clear();
    if (!Ordered(boxes)) Sort(boxes);
    _tags.swap(_input);
    _input.clear();
    const std::size_t n = _tags.size();
    if (n == 0) return;
    _nodes.reserve(2 * ((n + kLeafSize - 1) / kLeafSize));  // full leaves, but for the last
    BuildRange(boxes, 0, int(n));
}

// True when the input comes in an order as good to halve as the Morton
// order: that order itself, or rising along the longest axis of a layout
// narrow across it (a track). Otherwise sets the grid of the codes: a cube
// over the centres, so that the codes follow the axes in proportion to their
// extents.
bool BoxTree::Ordered(const Boxes& boxes) {
    _risingAxis = -1;
    if (_input.empty()) return true;
    const Bounds& first = boxes[std::size_t(_input[0])];
    Vector3 lo = first.min + first.max, hi = lo, previous = lo;  // twice the centres: no halving needed
    bool rising[3] = {true, true, true};
    for (const int tag : _input) {
        const Vector3 c = boxes[std::size_t(tag)].min + boxes[std::size_t(tag)].max;
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
        rising[0] &= previous.x <= c.x;
        rising[1] &= previous.y <= c.y;
        rising[2] &= previous.z <= c.z;
        previous = c;
    }
    const Vector3 extent = hi - lo;
    const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
    // Halving items that rise along `axis` cuts slabs across it; a leaf's is
    // about `stretch` long, and as good as a Morton leaf while the layout is
    // not much wider than that.
    const float stretch = extent[axis] * float(kLeafSize) / float(_input.size());
    if (rising[axis] && extent[(axis + 1) % 3] <= 4 * stretch && extent[(axis + 2) % 3] <= 4 * stretch) {
        _risingAxis = axis;
        _stretch = stretch;
        return true;
    }
    const float longest = extent[axis];
    _origin = lo;
    _scale = Vector3(longest > 0 ? float(kAxisMax) / longest : 0.0f);
    std::uint64_t previousKey = 0;
    for (const int tag : _input) {
        const std::uint64_t key = Key(boxes[std::size_t(tag)]);
        if (key < previousKey) return false;
        previousKey = key;
    }
    return true;
}

std::uint64_t BoxTree::Key(const Bounds& box) const {
    const Vector3 q = (box.min + box.max - _origin) * _scale;
    return Spread3(Quantize(q.x)) | Spread3(Quantize(q.y)) << 1 | Spread3(Quantize(q.z)) << 2;
}

// Sorts the input by code; equal codes keep their order. Least significant
// digit first, 8 bits a pass; a digit every code shares needs no pass.
void BoxTree::Sort(const Boxes& boxes) {
    const std::size_t n = _input.size();
    _keys.resize(n);
    for (std::size_t i = 0; i < n; ++i) _keys[i] = Key(boxes[std::size_t(_input[i])]);
    constexpr int kDigits = 8;
    std::array<std::array<std::uint32_t, 256>, kDigits> counts{};
    for (const std::uint64_t key : _keys)
        for (int d = 0; d < kDigits; ++d) ++counts[std::size_t(d)][(key >> (8 * d)) & 0xff];
    _keyScratch.resize(n);
    _tagScratch.resize(n);
    for (int d = 0; d < kDigits; ++d) {
        auto& count = counts[std::size_t(d)];
        if (count[(_keys[0] >> (8 * d)) & 0xff] == n) continue;
        std::uint32_t sum = 0;
        for (std::uint32_t& c : count) sum += std::exchange(c, sum);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t at = count[(_keys[i] >> (8 * d)) & 0xff]++;
            _keyScratch[at] = _keys[i];
            _tagScratch[at] = _input[i];
        }
        _keys.swap(_keyScratch);
        _input.swap(_tagScratch);
    }
}

int BoxTree::BuildRange(const Boxes& boxes, int begin, int end) {
    const int index = int(_nodes.size());
    _nodes.emplace_back();
    Node node;
    node.begin = begin;
    node.end = end;
    if (end - begin <= kLeafSize) {
        node.box = boxes[std::size_t(_tags[std::size_t(begin)])];
        for (int i = begin + 1; i < end; ++i) node.box.Encapsulate(boxes[std::size_t(_tags[std::size_t(i)])]);
    } else {
        // Halved by leaves: all of them full but the last.
        const int leaves = (end - begin + kLeafSize - 1) / kLeafSize;
        const int mid = begin + (leaves + 1) / 2 * kLeafSize;
        BuildRange(boxes, begin, mid);
        node.right = BuildRange(boxes, mid, end);
        node.box = _nodes[std::size_t(index + 1)].box;
        node.box.Encapsulate(_nodes[std::size_t(node.right)].box);
    }
    _nodes[std::size_t(index)] = node;
    return index;
}

}  // namespace Engine
