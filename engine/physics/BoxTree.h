#pragma once
// BoxTree: a bounding volume tree over boxes, each tagged with an int, built
// in one go and then only thinned (an item can leave, none can join).
//
// The build sorts the items along a Morton curve of their centres (a radix
// sort, skipped when they come in order already, as a level laid out along
// its track does) and splits each range where the codes' highest differing
// bit changes, so nodes follow space; boxes are merged bottom-up. It costs
// O(n) passes over compact arrays, not O(n log n) partitions.

#include <cstdint>
#include <vector>

#include "engine/physics/Bounds.h"

namespace Engine {

class BoxTree {
public:
    // Building: Clear the input, Add every item, then Build.
    void ClearInput() { _input.clear(); }
    void ReserveInput(std::size_t n) { _input.reserve(n); }
    void Add(const Bounds& box, int tag) { _input.push_back({box, tag}); }
    // Replaces the tree by one over the added items.
    void Build();

    // Items in tree order: Tag(i) is -1 once the item left.
    std::size_t Size() const { return _tags.size(); }
    int Tag(std::size_t i) const { return _tags[i]; }
    const Bounds& Box(std::size_t i) const { return _boxes[i]; }
    void Remove(std::size_t i) { _tags[i] = -1; }

    // Calls fn(tag) for every item whose box touches `box`.
    template <class Fn>
    void Query(const Bounds& box, Fn&& fn) const;
    // Calls fn(tagA, tagB) once for every pair of items whose boxes touch:
    // each leaf with itself, then each node's halves against each other,
    // descending only where their boxes meet. Laid out along a track the
    // halves meet at their seam only, so this costs about one visit per item.
    template <class Fn>
    void SelfPairs(Fn&& fn) const {
        if (!_nodes.empty()) SelfPairs(0, fn);
    }

private:
    static constexpr int kLeafSize = 4;
    // Deeper than this the split is the middle of the range, which bounds
    // the depth (and the query stack) for any input.
    static constexpr int kSpatialDepth = 32;
    static constexpr int kStack = 96;

    struct Node {
        Bounds box;
        int left = -1, right = -1;  // children; -1 for a leaf
        int begin = 0, end = 0;     // the node's items
    };
    struct InputItem {
        Bounds box;
        int tag;
    };
    struct SortItem {
        std::uint64_t key;
        std::uint32_t input;  // index into _input
    };

    void SortInput();
    int BuildRange(int begin, int end, int depth);
    int Split(int begin, int end, int depth) const;
    template <class Fn>
    void SelfPairs(int node, Fn& fn) const;
    template <class Fn>
    void CrossPairs(int a, int b, Fn& fn) const;

    std::vector<Node> _nodes;  // depth first: a node's left child follows it
    std::vector<Bounds> _boxes;
    std::vector<int> _tags;
    std::vector<InputItem> _input;
    std::vector<SortItem> _sorted, _sortScratch;
};

template <class Fn>
void BoxTree::Query(const Bounds& box, Fn&& fn) const {
    if (_nodes.empty()) return;
    int stack[kStack];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = _nodes[std::size_t(stack[--top])];
        if (!node.box.Intersects(box)) continue;
        if (node.left < 0) {
            for (int i = node.begin; i < node.end; ++i)
                if (_tags[std::size_t(i)] >= 0 && _boxes[std::size_t(i)].Intersects(box)) fn(_tags[std::size_t(i)]);
        } else {
            stack[top++] = node.left;
            stack[top++] = node.right;
        }
    }
}

template <class Fn>
void BoxTree::SelfPairs(int node, Fn& fn) const {
    const Node& n = _nodes[std::size_t(node)];
    if (n.left < 0) {
        for (int i = n.begin; i < n.end; ++i)
            for (int j = i + 1; j < n.end; ++j)
                if (_tags[std::size_t(i)] >= 0 && _tags[std::size_t(j)] >= 0 &&
                    _boxes[std::size_t(i)].Intersects(_boxes[std::size_t(j)]))
                    fn(_tags[std::size_t(i)], _tags[std::size_t(j)]);
        return;
    }
    SelfPairs(n.left, fn);
    SelfPairs(n.right, fn);
    CrossPairs(n.left, n.right, fn);
}

template <class Fn>
void BoxTree::CrossPairs(int a, int b, Fn& fn) const {
    const Node& na = _nodes[std::size_t(a)];
    const Node& nb = _nodes[std::size_t(b)];
    if (!na.box.Intersects(nb.box)) return;
    if (na.left < 0 && nb.left < 0) {
        for (int i = na.begin; i < na.end; ++i)
            for (int j = nb.begin; j < nb.end; ++j)
                if (_tags[std::size_t(i)] >= 0 && _tags[std::size_t(j)] >= 0 &&
                    _boxes[std::size_t(i)].Intersects(_boxes[std::size_t(j)]))
                    fn(_tags[std::size_t(i)], _tags[std::size_t(j)]);
    } else if (nb.left < 0 || (na.left >= 0 && na.end - na.begin >= nb.end - nb.begin)) {
        CrossPairs(na.left, b, fn);
        CrossPairs(na.right, b, fn);
    } else {
        CrossPairs(a, nb.left, fn);
        CrossPairs(a, nb.right, fn);
    }
}

}  // namespace Engine
