#pragma once
// PhysicsWorld: the runtime service that tracks trigger contacts between
// colliders and reports their begin and end (see PhysicsWorld.cpp for the design).

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Service.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/BoxTree.h"
#include "engine/scene/Transform.h"

namespace Engine {

class Collider;
class SceneHost;
class SceneObject;

class PhysicsWorld : public Service {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void OnStage(FrameStage stage) override;
    StageMask Stages() const override { return StageBit(FrameStage::Physics); }
    // One contact step: find the present contacts, then send exits and enters.
    void Step();

    // Called by colliders as they are enabled, disabled and reshaped.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MarkChanged(Collider& collider);

    bool InContact(const Collider& a, const Collider& b) const;
    // Appends the enabled colliders whose world box touches `box`: resting
    // ones through the tree, moving ones at their present pose (so this
    // also serves queries later in the frame than the contact step).
    void Overlap(const Bounds& box, std::vector<Collider*>& out) const;
    std::size_t ContactCount() const { return _contacts.size(); }
    std::size_t StaticCount() const { return _staticCount; }
    std::size_t MovingCount() const { return _moving.size(); }

    // Frames a box must stay unchanged before its collider counts as resting.
    static constexpr int kRestFrames = 8;

private:
    struct Entry {
        Ref<Collider> collider;  // empty: a free slot
        std::int64_t id = 0;     // the collider's instance id: the order of events
        std::int64_t objectId = 0;  // colliders of one object never pair
        std::uint32_t seenStep = 0;  // the step that first read its box; 0: none yet
        int restFrames = 0;
        bool trigger = false;
        bool resting = false;
        bool boxKnown = false;  // its box (and trigger flag) read since it last changed
        int movingIndex = -1;
        int pendingIndex = -1;
        int treeIndex = -1;
    };
    struct Contact {
        int a, b;               // slots; entries[a].id < entries[b].id
        std::int64_t idA, idB;  // sort key
        bool entered;           // its enter was sent (an exit is sent only then)
    };
    enum class Call { Enter, Exit };

    // A moving collider's last query of the resting colliders, made with its
    // box grown by a margin: while its box stays inside the grown one and no
    // collider came to rest or left the resting ones, the ones found then
    // are all it can touch (a runner queries the tree every few dozen steps).
    static constexpr std::size_t kQueryCaches = 4;  // kept for up to this many moving colliders
    static constexpr int kCachedFound = 16;
    struct QueryCache {
        int slot = -1;
        std::int64_t id = 0;        // the collider's: a slot is reused
        std::uint64_t resting = 0;  // _restingChanges when made
        Bounds grown;
        int count = -1;  // -1: more than kCachedFound, query the resting ones directly
        int found[kCachedFound];
    };
    // The collider slots of the subtree last woken: the same again until a
    // collider is added or removed or an object changes its parent.
    static constexpr int kCachedWakes = 16;
    struct WakeCache {
        const SceneObject* object = nullptr;
        const void* host = nullptr;
        std::uint64_t registrations = 0, parents = 0;
        int count = -1;  // -1: none kept
        int slots[kCachedWakes];
    };

    static void OnTransformChanged(void* self, Transform& transform);
    void CollectMoved();
    // The phases of Step, in order.
    bool ReadMoving(int slot, Entry& e);
    bool StepOneMoving();
    void TakeReading(int slot, Entry& e, const Bounds& box, bool trigger);
    void PlaceFreshColliders();
    void FindContacts(bool bulk);
    void SweepMovingPairs();
    void RestStillColliders();
    void MergeContacts();
    void SendContactEvents();
    void Wake(SceneObject& object);
    // Wakes the colliders kept for `object` by the last walk; false when none are kept.
    inline bool WakeKept(const SceneObject& object, const SceneHost* host);
    void WakeSubtree(SceneObject& object, WakeCache* record);
    template <class Fn>
    void QueryCached(int slot, Fn&& fn);
    [[gnu::noinline]] QueryCache& KeptQuery(int slot, std::int64_t id, const Bounds& box);
    bool ContactsUnchanged() const;
    void ForgetBoxes(SceneObject& object);
    void ReadNow(int slot, const Collider& collider);
    void CloseNewest();
    inline void MakeMoving(int slot);
    void StartMoving(int slot);
    void MakeResting(int slot);
    void Unlink(int slot);
    void RebuildTreeIfWorthIt();
    void RebuildTree();
    void GatherResting(std::size_t more);
    void BuildTree();
    void TreePair(int i, int j);
    template <class Fn>
    void QueryResting(const Bounds& box, Fn&& fn) const;
    inline bool Pairs(int i, int j) const;
    inline Contact MakeContact(int i, int j) const;
    void Deliver(Call call, Collider& a, Collider& b);

    // Both grow with a level (thousands of colliders): huge pages once large.
    LargeVector<Entry> _entries;
    BoxTree::Boxes _boxes;  // by slot: each collider's world box as last read
    std::vector<int> _free;
    std::vector<int> _moving;   // slots re-read every step
    std::vector<int> _pending;  // resting slots not yet in the tree, scanned linearly
    std::uint32_t _stepNumber = 0;
    int _newest = -1;  // the last collider added, its box not read yet (see CloseNewest)
    std::size_t _unseen = 0;  // registered colliders whose box no step has read yet
    BoxTree _tree;  // the resting colliders' boxes, tagged with their slots
    std::size_t _staticCount = 0;
    std::size_t _tombstones = 0;
    std::uint64_t _restingChanges = 0;  // counts changes of the resting set (see QueryCache)
    std::uint64_t _registrations = 0;   // counts Add and Remove (see WakeCache)
    std::array<QueryCache, kQueryCaches> _queryCaches;
    std::size_t _nextQueryCache = 0;
    std::size_t _lastQueryCache = 0;  // the one found or made last
    WakeCache _wakeCache;

    std::vector<Contact> _contacts;  // sorted by (idA, idB)
    std::vector<Contact> _scratch, _next;
    struct SweepItem {
        float min, max;  // the box along the sweep axis
        std::int64_t id;
        int slot;
    };
    std::vector<SweepItem> _sweep;
    std::vector<std::pair<std::int64_t, std::int64_t>> _enters;
    std::vector<Ref<SceneObject>> _moved;  // objects whose transforms changed since the last step
    std::vector<SceneObject*> _movedObjects;  // within CollectMoved only

    // Exits of the running step not yet sent; Remove sends those of its collider at once.
    struct PendingExit {
        Ref<Collider> a, b;
        bool sent = false;
    };
    std::vector<PendingExit> _pendingExits;
    bool _stepping = false;

    Transform::ChangeListener _previousListener;
    std::vector<std::unique_ptr<std::vector<Ref<Component>>>> _deliverLists;  // see Deliver
    std::size_t _deliverDepth = 0;
};

}  // namespace Engine
