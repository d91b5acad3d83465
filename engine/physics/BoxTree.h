#pragma once
// BoxTree: a bounding volume tree over items named by small non-negative
// ints (tags) whose boxes the owner keeps in a vector indexed by tag. It is
// built in one go and then only thinned: an item can leave, none can join.
//
// The build orders the items along a Morton curve of their centres (a radix
// sort, skipped when they come in that order already, or rising along the
// long axis of a layout narrow across it, as a level laid out along its track
// does), halves each range by whole leaves of kLeafSize items (all full but
// the last) and merges the boxes bottom-up: O(n) passes over compact
// arrays, with a few bytes per item (a fresh megabyte costs about as much as
// the whole build).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/HugePages.h"
#include "engine/physics/Bounds.h"

namespace Engine {

class BoxTree {
public:
    using Boxes = LargeVector<Bounds>;  // a level's boxes: huge pages once large

    // Building: clear the input, add every item, then build.
    void ClearInput() { _input.clear(); }
    void ReserveInput(std::size_t n) { _input.reserve(n); }
    void Add(int tag) { _input.push_back(tag); }
    // Replaces the tree by one over the added items.
    void Build(const Boxes& boxes);

    // Items in tree order: Tag(i) is -1 once the item left.
    std::size_t Size() const { return _tags.size(); }
    int Tag(std::size_t i) const { return _tags[i]; }
    void Remove(std::size_t i) { _tags[i] = -1; }

    // Calls fn(tag) for every item whose box touches `box`.
    template <class Fn>
    void Query(const Boxes& boxes, const Bounds& box, Fn&& fn) const;
    // Calls fn(tagA, tagB) once for every pair of items whose boxes touch.
    // Items that rise along an axis, none much longer there than the stretch
    // of a leaf (a track), are swept along it: each meets the next few.
    // Otherwise each leaf with itself, then each node's halves against each
    // other, descending only where their boxes meet.
    template <class Fn>
    void SelfPairs(const Boxes& boxes, Fn&& fn) const {
        if (_nodes.empty()) return;
        if (!SweepPairs(boxes, fn)) SelfPairs(boxes, 0, fn);
    }

private:
    static constexpr int kLeafSize = 8;
    static constexpr int kStack = 64;  // halving: the depth is below log2 of the item count

    struct Node {
        Bounds box;
        int right = -1;          // -1 for a leaf; else the left child is the next node
        int begin = 0, end = 0;  // the node's items
    };

    bool Ordered(const Boxes& boxes);
    template <class Fn>
    bool SweepPairs(const Boxes& boxes, Fn& fn) const;
    std::uint64_t Key(const Bounds& box) const;
    void Sort(const Boxes& boxes);
    int BuildRange(const Boxes& boxes, int begin, int end);
    template <class Fn>
    void SelfPairs(const Boxes& boxes, int node, Fn& fn) const;
    template <class Fn>
    void CrossPairs(const Boxes& boxes, int a, int b, Fn& fn) const;
    template <class Fn>
    void LeafPairs(const Boxes& boxes, const Node& a, const Node& b, Fn& fn) const;

    // The nodes and codes grow with a level: huge pages once large. The tag
    // lists stay plain vectors, whose push_back inlines (Add, once per item).
    LargeVector<Node> _nodes;  // depth first
    std::vector<int> _tags;
    // The build: its input (it becomes _tags when it comes in order) and the
    // radix sort's codes.
    std::vector<int> _input;
    Vector3 _origin{0}, _scale{0};  // the grid of the codes
    int _risingAxis = -1;           // the axis the items' centres rise along, or -1
    float _stretch = 0;             // a leaf's stretch along it, in twice the units
    LargeVector<std::uint64_t> _keys, _keyScratch;
    std::vector<int> _tagScratch;
};

template <class Fn>
void BoxTree::Query(const Boxes& boxes, const Bounds& box, Fn&& fn) const {
    if (_nodes.empty()) return;
    int stack[kStack];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const int index = stack[--top];
        const Node& node = _nodes[std::size_t(index)];
        if (!node.box.Intersects(box)) continue;
        if (node.right < 0) {
            for (int i = node.begin; i < node.end; ++i)
                if (const int tag = _tags[std::size_t(i)]; tag >= 0 && boxes[std::size_t(tag)].Intersects(box)) fn(tag);
        } else {
            stack[top++] = index + 1;
            stack[top++] = node.right;
        }
    }
}

template <class Fn>
bool BoxTree::SweepPairs(const Boxes& boxes, Fn& fn) const {
    if (_risingAxis < 0) return false;
    const int a = _risingAxis;
    const std::size_t n = _tags.size();
    float longest = 0;  // the longest edge along a, which bounds how far a box reaches
    for (std::size_t i = 0; i < n; ++i)
        if (const int tag = _tags[i]; tag >= 0) longest = std::max(longest, boxes[std::size_t(tag)].max[a] - boxes[std::size_t(tag)].min[a]);
    if (!(longest <= _stretch)) return false;  // one long box (or NaN): the tree copes better
    // Sums of both ends (twice the centres) rise with i. A box meets a later
    // one only if that one's sum is within its own length plus `longest`;
    // the bound is widened by a few roundings.
    for (std::size_t i = 0; i < n; ++i) {
        const int ti = _tags[i];
        if (ti < 0) continue;
        const Bounds& bi = boxes[std::size_t(ti)];
        const float sum = bi.min[a] + bi.max[a], reach = (bi.max[a] - bi.min[a]) + longest;
        const float limit = sum + reach + (std::abs(sum) + reach) * 1e-6f;
        for (std::size_t j = i + 1; j < n; ++j) {
            const int tj = _tags[j];
            if (tj < 0) continue;
            const Bounds& bj = boxes[std::size_t(tj)];
            if (bj.min[a] + bj.max[a] > limit) break;
            if (bi.Intersects(bj)) fn(ti, tj);
        }
    }
    return true;
}

template <class Fn>
void BoxTree::LeafPairs(const Boxes& boxes, const Node& a, const Node& b, Fn& fn) const {
    // b's boxes copied next to each other: every item of a is tested against them.
    Bounds near[kLeafSize];
    int tags[kLeafSize];
    int count = 0;
    for (int j = b.begin; j < b.end; ++j)
        if (const int tag = _tags[std::size_t(j)]; tag >= 0) {
            near[count] = boxes[std::size_t(tag)];
            tags[count++] = tag;
        }
    if (&a == &b) {
        // When the boxes come in the order of their lower ends along the
        // leaf's longest axis (a track's leaves do), each meets only those
        // that start before it ends there.
        const Vector3 size = a.box.Size();
        const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
        bool sorted = true;
        for (int i = 1; i < count; ++i) sorted &= near[i - 1].min[axis] <= near[i].min[axis];
        for (int i = 0; i < count; ++i)
            for (int j = i + 1; j < count && (!sorted || near[j].min[axis] <= near[i].max[axis]); ++j)
                if (near[i].Intersects(near[j])) fn(tags[i], tags[j]);
        return;
    }
    for (int i = a.begin; i < a.end; ++i) {
        const int ti = _tags[std::size_t(i)];
        if (ti < 0) continue;
        const Bounds box = boxes[std::size_t(ti)];
        for (int j = 0; j < count; ++j)
            if (box.Intersects(near[j])) fn(ti, tags[j]);
    }
}

template <class Fn>
void BoxTree::SelfPairs(const Boxes& boxes, int node, Fn& fn) const {
    const Node& n = _nodes[std::size_t(node)];
    if (n.right < 0) {
        LeafPairs(boxes, n, n, fn);
        return;
    }
    SelfPairs(boxes, node + 1, fn);
    SelfPairs(boxes, n.right, fn);
    CrossPairs(boxes, node + 1, n.right, fn);
}

template <class Fn>
void BoxTree::CrossPairs(const Boxes& boxes, int a, int b, Fn& fn) const {
    const Node& na = _nodes[std::size_t(a)];
    const Node& nb = _nodes[std::size_t(b)];
    if (!na.box.Intersects(nb.box)) return;
    if (na.right < 0 && nb.right < 0) {
        LeafPairs(boxes, na, nb, fn);
    } else if (nb.right < 0 || (na.right >= 0 && na.end - na.begin >= nb.end - nb.begin)) {
        CrossPairs(boxes, a + 1, b, fn);
        CrossPairs(boxes, na.right, b, fn);
    } else {
        CrossPairs(boxes, a, b + 1, fn);
        CrossPairs(boxes, a, nb.right, fn);
    }
}

}  // namespace Engine
