// Trigger contact tracking.
//
// Guarantees
// - Once per frame (FrameStage::Physics) the contacts at the present poses are
//   found. Every contact that ended sends OnTriggerExit, then every contact
//   that began sends OnTriggerEnter; each list runs in the order of the pair
//   (lower collider instance id, then higher), and one pair reaches every
//   component of the lower id's object first, then those of the other object.
// - A contact is a pair of registered colliders on different objects, at
//   least one of them a trigger, whose world boxes overlap (touching counts).
// - An exit is sent once, and only for a contact whose enter was sent.
//   Removing a collider (disabled, deactivated, destroyed) sends its exits
//   inside that call, while the collider is still alive.
// - Callbacks may add, remove, move and reshape colliders. The step commits
//   its contact list before it sends anything; an enter whose contact an
//   earlier callback ended is dropped; colliders added, moved or reshaped by a
//   callback are looked at by the next step.
//
// Assumptions
// - Poses change only through Transform setters (the transform change listener
//   reports them) and shapes only through the collider setters.
// - Main thread only; at most one step runs at a time.
//
// Algorithm
// - A collider is moving or resting. A moving collider's box is re-read every
//   step; after kRestFrames steps with the same box and trigger flag it comes
//   to rest. A transform change of its object or an ancestor, or a shape
//   change, makes it moving again. New colliders start moving and rest after
//   their first step unless they move again.
// - Resting colliders sit in a bounding volume tree (BoxTree: items in
//   Morton order of their centres, halved down to leaves of up to 8) plus a
//   short pending list of those that came to rest since the tree was built.
//   Colliders that start moving leave a hole in the tree. The tree is rebuilt
//   when the pending list or the holes outgrow a bound, so even its O(n)
//   build spreads over many changes.
// - The contacts of a step: pairs of two resting colliders carry over as they
//   were (neither box changed); each moving collider queries the tree and the
//   pending list; moving colliders meet each other in a sort and sweep along the axis
//   on which their centres spread most.
//   A step costs O(m log n + m log m + c) for m moving colliders, n resting
//   ones and c contacts: resting colliders cost nothing by themselves.
// - Fresh colliders come to rest after their first step. When they are many
//   (a level just built), they skip the moving list: the step builds the tree
//   once over them and the resting ones, and one walk of the tree pairing its
//   halves finds their contacts, so a large level is neither swept nor built
//   twice. A new collider's box is read once, while its object is still
//   warm (see CloseNewest); while every collider is moving (a level being
//   built) a transform change only forgets the boxes of its subtree.
// - With few moving colliders, each keeps its last query of the resting ones,
//   made with its box grown by half its longest edge, until its box leaves the
//   grown one or the resting set changes; a runner then queries the tree
//   every few dozen steps. The object that moved keeps the colliders of its
//   subtree until one is added or removed or a parent changes.
// - Ended and begun contacts come from merging the old and new sorted lists,
//   unless the new list has the same pairs as the old.
//
// Data
// - Entries in a slot vector with a free list, their boxes in a vector of
//   their own (the tree reads only those); a registered collider knows its
//   slot. The moving list, the pending list and the tree hold slots, and each
//   entry knows its index in them, so every removal is O(1).
// - Contacts: a vector sorted by the pair's instance ids.

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {
constexpr std::size_t kPendingLimit = 32;
bool KeyLess(std::int64_t a1, std::int64_t b1, std::int64_t a2, std::int64_t b2) {
    return std::tie(a1, b1) < std::tie(a2, b2);
}
}  // namespace

PhysicsWorld::PhysicsWorld() {
    _previousListener = Transform::SetChangeListener({&OnTransformChanged, this});
    // Room for the contacts of a busy scene and for nested deliveries, so
    // that the first contacts of play allocate nothing.
    constexpr std::size_t kContacts = 64, kDepths = 4, kComponents = 16;
    _contacts.reserve(kContacts);
    _scratch.reserve(kContacts);
    _next.reserve(kContacts);
    _enters.reserve(kContacts);
    _pendingExits.reserve(kContacts);
    _moved.reserve(256);
    _movedObjects.reserve(256);
    for (std::size_t d = 0; d < kDepths; ++d) {
        _deliverLists.push_back(std::make_unique<std::vector<Ref<Component>>>());
        _deliverLists.back()->reserve(kComponents);
    }
}

PhysicsWorld::~PhysicsWorld() {
    for (Entry& e : _entries)
        if (Collider* c = e.collider.Get()) c->_physicsSlot = -1;
    const Transform::ChangeListener current = Transform::SetChangeListener(_previousListener);
    if (current.context != this) Transform::SetChangeListener(current);  // a later world is still installed
}

void PhysicsWorld::OnStage(FrameStage stage) {
    if (stage == FrameStage::Physics) Step();
}

void PhysicsWorld::MakeMoving(int slot) {
    Entry& e = _entries[slot];
    e.restFrames = 0;
    e.boxKnown = false;
    if (e.movingIndex < 0) StartMoving(slot);
}

bool PhysicsWorld::WakeKept(const SceneObject& object, const SceneHost* host) {
    const WakeCache& w = _wakeCache;
    if (w.object != &object || w.count < 0 || w.host != host || w.registrations != _registrations ||
        w.parents != host->layoutChanges)
        return false;
    for (int i = 0; i < w.count; ++i) MakeMoving(w.slots[i]);
    return true;
}

void PhysicsWorld::OnTransformChanged(void* self, Transform& transform) {
    auto* world = static_cast<PhysicsWorld*>(self);
    SceneObject& object = transform.GetSceneObject();
    // Nothing to wake while every collider is moving (none rests: none, or a
    // level being built): each box is read by the next step anyway, and only a step
    // brings colliders to rest. Only the boxes new colliders got when they
    // were added are stale now, and the object is at hand.
    if (world->_staticCount == 0) {
        world->ForgetBoxes(object);
        return;
    }
    // The object the last step woke (a runner, frame after frame): its
    // colliders are known, so they are woken now and the step has no walk.
    if (world->WakeKept(object, SceneHost::TryCurrent())) return;
    if (!world->_moved.empty() && world->_moved.back().Get() == &object) return;
    world->_moved.emplace_back(&object);
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Add(Collider& collider) {
    if (collider._physicsSlot >= 0) return;
    int slot;
    if (_free.empty()) {
        slot = int(_entries.size());
        ReserveOneMore(_entries);
        ReserveOneMore(_boxes);
        _entries.emplace_back();
        _boxes.emplace_back();
    } else {
        slot = _free.back();
        _free.pop_back();
    }
    Entry& e = _entries[slot];
    e.collider = Ref<Collider>(collider);
    e.id = collider.InstanceId();
    e.objectId = collider.GetSceneObject().InstanceId();
    collider._physicsSlot = slot;
    ++_registrations;
    ++_unseen;
    // A fresh entry is in no list: it joins the moving ones, its box unread.
    e.movingIndex = int(_moving.size());
    _moving.push_back(slot);
    CloseNewest();
    _newest = slot;
}

// A new collider's box is read while its object is at hand, not by the
// first step from cold memory: when the next collider is added (the setters
// of this one have run by then) or at the step, whichever comes first. A
// level of thousands of colliders is read once each, from warm memory.
void PhysicsWorld::CloseNewest() {
    if (_newest < 0) return;
    const int slot = std::exchange(_newest, -1);
    if (const Collider* c = _entries[slot].collider.Get(); c && _entries[slot].seenStep == 0) ReadNow(slot, *c);
}

void PhysicsWorld::ReadNow(int slot, const Collider& collider) {
    Entry& e = _entries[slot];
    _boxes[slot] = collider.WorldBounds();
    e.trigger = collider.IsTrigger();
    e.boxKnown = true;
}

void PhysicsWorld::ForgetBoxes(SceneObject& object) {
    for (const auto& c : object.Components())
        if (auto* collider = ObjectCast<Collider>(c.get()); collider && collider->_physicsSlot >= 0)
            _entries[collider->_physicsSlot].boxKnown = false;
    for (Transform* child : object.GetTransform().Children()) ForgetBoxes(child->GetSceneObject());
}

void PhysicsWorld::Remove(Collider& collider) {
    const int slot = collider._physicsSlot;
    if (slot < 0) return;
    collider._physicsSlot = -1;
    ++_registrations;
    if (slot == _newest) _newest = -1;

    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> exits;
    std::erase_if(_contacts, [&](const Contact& c) {
        if (c.a != slot && c.b != slot) return false;
        if (c.entered) exits.emplace_back(_entries[c.a].collider, _entries[c.b].collider);
        return true;
    });
    for (PendingExit& pe : _pendingExits)
        if (!pe.sent && (pe.a.Get() == &collider || pe.b.Get() == &collider)) {
            pe.sent = true;
            exits.emplace_back(pe.a, pe.b);
        }
    std::sort(exits.begin(), exits.end(), [](const auto& x, const auto& y) {
        return KeyLess(x.first->InstanceId(), x.second->InstanceId(), y.first->InstanceId(), y.second->InstanceId());
    });

    Unlink(slot);
    if (_entries[slot].seenStep == 0) --_unseen;
    _entries[slot] = Entry{};
    _free.push_back(slot);

    for (auto& [a, b] : exits)
        if (a && b) Deliver(Call::Exit, *a, *b);
}

void PhysicsWorld::MarkChanged(Collider& collider) {
    const int slot = collider._physicsSlot;
    // The newest collider is still as Add left it: moving, its box read when
    // the next one is added or at the step.
    if (slot < 0 || slot == _newest) return;
    MakeMoving(slot);
    // An earlier new collider set up after others were added.
    if (_entries[slot].seenStep == 0) ReadNow(slot, collider);
}

// ---------------------------------------------------------------- moving and resting

void PhysicsWorld::Unlink(int slot) {
    Entry& e = _entries[slot];
    if (e.movingIndex >= 0) {
        const int last = _moving.back();
        _moving[e.movingIndex] = last;
        _entries[last].movingIndex = e.movingIndex;
        _moving.pop_back();
        e.movingIndex = -1;
    }
    if (e.pendingIndex >= 0) {
        const int last = _pending.back();
        _pending[e.pendingIndex] = last;
        _entries[last].pendingIndex = e.pendingIndex;
        _pending.pop_back();
        e.pendingIndex = -1;
    }
    if (e.treeIndex >= 0) {
        _tree.Remove(std::size_t(e.treeIndex));
        ++_tombstones;
        e.treeIndex = -1;
    }
    if (e.resting) {
        e.resting = false;
        --_staticCount;
        ++_restingChanges;
    }
}

void PhysicsWorld::StartMoving(int slot) {
    Unlink(slot);
    _entries[slot].movingIndex = int(_moving.size());
    _moving.push_back(slot);
}

void PhysicsWorld::MakeResting(int slot) {
    Unlink(slot);
    Entry& e = _entries[slot];
    e.resting = true;
    ++_staticCount;
    ++_restingChanges;
    e.pendingIndex = int(_pending.size());
    _pending.push_back(slot);
}

void PhysicsWorld::CollectMoved() {
    if (_moved.empty()) return;
    if (_moved.size() == 1) {  // the usual frame: one runner moved
        if (SceneObject* o = _moved[0].Get()) Wake(*o);
        _moved.clear();
        return;
    }
    _movedObjects.clear();
    for (const auto& ref : _moved)
        if (SceneObject* o = ref.Get()) _movedObjects.push_back(o);
    _moved.clear();
    std::sort(_movedObjects.begin(), _movedObjects.end());
    _movedObjects.erase(std::unique(_movedObjects.begin(), _movedObjects.end()), _movedObjects.end());
    for (SceneObject* o : _movedObjects) WakeSubtree(*o, nullptr);
    _movedObjects.clear();
}

// The subtree's registered colliders change only through Add and Remove;
// which objects make up the subtree only through a change of parent, which
// the scene host counts (and the layout of the UI, which costs a walk).
void PhysicsWorld::Wake(SceneObject& object) {
    WakeCache& w = _wakeCache;
    SceneHost& host = SceneHost::Current();
    if (WakeKept(object, &host)) return;
    w.object = &object;
    w.host = &host;
    w.registrations = _registrations;
    w.parents = host.layoutChanges;
    w.count = 0;
    WakeSubtree(object, &w);
}

void PhysicsWorld::WakeSubtree(SceneObject& object, WakeCache* record) {
    for (const auto& c : object.Components())
        if (auto* collider = ObjectCast<Collider>(c.get()); collider && collider->_physicsSlot >= 0) {
            MakeMoving(collider->_physicsSlot);
            if (record && record->count >= kCachedWakes) record->count = -1;  // too many to keep
            if (record && record->count >= 0) record->slots[record->count++] = collider->_physicsSlot;
        }
    for (Transform* child : object.GetTransform().Children()) WakeSubtree(child->GetSceneObject(), record);
}

// ---------------------------------------------------------------- the resting tree

void PhysicsWorld::RebuildTreeIfWorthIt() {
    if (_pending.size() <= kPendingLimit && _tombstones <= 16 + _staticCount / 4) return;
    RebuildTree();
}

void PhysicsWorld::RebuildTree() {
    GatherResting(0);
    BuildTree();
}

// The tree's input: the resting colliders, those in the tree and the
// pending ones, with room for `more`.
void PhysicsWorld::GatherResting(std::size_t more) {
    _tree.ClearInput();
    _tree.ReserveInput(_staticCount + more);
    for (std::size_t i = 0; i < _tree.Size(); ++i)
        if (const int slot = _tree.Tag(i); slot >= 0) _tree.Add(slot);
    for (const int slot : _pending) {
        _entries[slot].pendingIndex = -1;
        _tree.Add(slot);
    }
    _pending.clear();
}

void PhysicsWorld::BuildTree() {
    _tombstones = 0;
    ++_restingChanges;
    _tree.Build(_boxes);
    for (std::size_t i = 0; i < _tree.Size(); ++i) _entries[_tree.Tag(i)].treeIndex = int(i);
}

void PhysicsWorld::TreePair(int i, int j) {
    if (_entries[i].seenStep != _stepNumber && _entries[j].seenStep != _stepNumber) return;  // two resting ones carry over
    if (Pairs(i, j)) _scratch.push_back(MakeContact(i, j));
}

template <class Fn>
void PhysicsWorld::QueryResting(const Bounds& box, Fn&& fn) const {
    _tree.Query(_boxes, box, fn);
    for (int slot : _pending)
        if (_boxes[slot].Intersects(box)) fn(slot);
}

namespace {
bool Contains(const Bounds& outer, const Bounds& inner) {
    return (outer.min.x <= inner.min.x) & (outer.min.y <= inner.min.y) & (outer.min.z <= inner.min.z) &
           (inner.max.x <= outer.max.x) & (inner.max.y <= outer.max.y) & (inner.max.z <= outer.max.z);
}
// The box grown on every side by half its longest edge.
Bounds Grown(const Bounds& box) {
    const Vector3 size = box.Size();
    const float margin = 0.5f * std::max({size.x, size.y, size.z});
    return {box.min - margin, box.max + margin};
}
}  // namespace

// Calls fn for every resting collider `slot`'s box may touch (fn tests the
// boxes again), through the slot's query cache.
template <class Fn>
void PhysicsWorld::QueryCached(int slot, Fn&& fn) {
    const Bounds& box = _boxes[slot];
    const std::int64_t id = _entries[slot].id;
    // The cache used last first: with one runner it is the one.
    const QueryCache* cache = &_queryCaches[_lastQueryCache];
    if (cache->slot != slot || cache->id != id || cache->resting != _restingChanges || !Contains(cache->grown, box))
        cache = &KeptQuery(slot, id, box);
    if (cache->count < 0) QueryResting(box, fn);  // too many to keep
    for (int i = 0; i < cache->count; ++i) fn(cache->found[i]);
}

// The slot's cache, made again when it is out of date (out of line: a
// runner needs it every few dozen steps).
PhysicsWorld::QueryCache& PhysicsWorld::KeptQuery(int slot, std::int64_t id, const Bounds& box) {
    QueryCache* cache = nullptr;
    for (QueryCache& q : _queryCaches)
        if (q.slot == slot && q.id == id) cache = &q;
    if (!cache) cache = &_queryCaches[_nextQueryCache++ % kQueryCaches];
    _lastQueryCache = std::size_t(cache - _queryCaches.data());
    if (cache->slot == slot && cache->id == id && cache->resting == _restingChanges && Contains(cache->grown, box))
        return *cache;
    cache->slot = slot;
    cache->id = id;
    cache->resting = _restingChanges;
    cache->grown = Grown(box);
    cache->count = 0;
    QueryResting(cache->grown, [cache](int s) {
        if (cache->count >= kCachedFound) cache->count = -1;  // too many to keep
        if (cache->count >= 0) cache->found[cache->count++] = s;
    });
    return *cache;
}

void PhysicsWorld::Overlap(const Bounds& box, std::vector<Collider*>& out) const {
    QueryResting(box, [&](int slot) {
        if (Collider* c = _entries[slot].collider.Get(); c && _entries[slot].resting) out.push_back(c);
    });
    for (int slot : _moving)
        if (Collider* c = _entries[slot].collider.Get(); c && c->WorldBounds().Intersects(box)) out.push_back(c);
}

// ---------------------------------------------------------------- the step

bool PhysicsWorld::Pairs(int i, int j) const {
    const Entry& a = _entries[i];
    const Entry& b = _entries[j];
    return (a.trigger || b.trigger) && a.objectId != b.objectId && _boxes[i].Intersects(_boxes[j]);
}

PhysicsWorld::Contact PhysicsWorld::MakeContact(int i, int j) const {
    if (_entries[j].id < _entries[i].id) std::swap(i, j);
    return {i, j, _entries[i].id, _entries[j].id, false};
}

void PhysicsWorld::Step() {
    if (_stepping) return;
    if (_newest >= 0) CloseNewest();
    if (++_stepNumber == 0) {  // wrapped: keep "seen this step" apart from "seen before"
        for (Entry& e : _entries)
            if (e.seenStep != 0) e.seenStep = 1;
        _stepNumber = 2;
    }
    // Nothing moved, nothing new: every contact stands as it was.
    if (_moved.empty() && _moving.empty()) return;
    if (!_moved.empty()) CollectMoved();
    // Many fresh colliders (a quarter or more of what will rest: a level just
    // built) go straight into one build of the tree and find their contacts
    // in one walk of it; a few are tested as moving ones and come to rest
    // after this step.
    const bool bulk = _unseen > kPendingLimit && _unseen * 4 >= _staticCount + _unseen;
    if (!bulk && _moving.size() == 1 && StepOneMoving()) return;
    if (bulk) {
        PlaceFreshColliders();
    } else {
        for (const int slot : _moving) ReadMoving(slot, _entries[slot]);
        RebuildTreeIfWorthIt();
    }
    FindContacts(bulk);
    RestStillColliders();
    if (ContactsUnchanged()) return;  // the usual step: nothing began or ended
    MergeContacts();
    SendContactEvents();
}

// A moving collider's fresh box and trigger flag: unchanged ones count a
// frame towards rest, a change starts the count again.
void PhysicsWorld::TakeReading(int slot, Entry& e, const Bounds& box, bool trigger) {
    Bounds& known = _boxes[slot];
    if (box == known && trigger == e.trigger) {
        ++e.restFrames;
    } else {
        known = box;
        e.trigger = trigger;
        e.restFrames = 0;
    }
}

// The usual step of a runner: one collider moves, inside the box of its kept
// query, and the tree needs no rebuild. The general phases in one pass: its
// box is read, the resting pairs carried over, its kept neighbours tested.
// False (nothing changed) when the general path has to run.
bool PhysicsWorld::StepOneMoving() {
    const int slot = _moving[0];
    Entry& e = _entries[slot];
    const QueryCache& q = _queryCaches[_lastQueryCache];
    if (e.seenStep == 0 || q.slot != slot || q.id != e.id || q.resting != _restingChanges || q.count < 0 ||
        _pending.size() > kPendingLimit || _tombstones > 16 + _staticCount / 4)
        return false;
    const Collider* c = e.collider.Get();
    if (!c) return false;
    const Bounds box = c->WorldBounds();
    if (!Contains(q.grown, box)) return false;  // the general path reads it again and queries anew
    TakeReading(slot, e, box, c->IsTrigger());
    _scratch.clear();
    for (const Contact& k : _contacts)
        if (_entries[k.a].resting && _entries[k.b].resting) _scratch.push_back(k);
    for (int i = 0; i < q.count; ++i)
        if (Pairs(slot, q.found[i])) _scratch.push_back(MakeContact(slot, q.found[i]));
    if (_scratch.size() >= 2)
        std::sort(_scratch.begin(), _scratch.end(),
                  [](const Contact& x, const Contact& y) { return KeyLess(x.idA, x.idB, y.idA, y.idB); });
    if (e.restFrames >= kRestFrames) MakeResting(slot);
    if (ContactsUnchanged()) return true;
    MergeContacts();
    SendContactEvents();
    return true;
}

bool PhysicsWorld::ContactsUnchanged() const {
    if (_scratch.size() != _contacts.size()) return false;
    for (std::size_t k = 0; k < _scratch.size(); ++k)
        if (_scratch[k].idA != _contacts[k].idA || _scratch[k].idB != _contacts[k].idB) return false;
    return true;
}

// Re-reads a moving collider's box; true when it is new (read for the
// first time).
bool PhysicsWorld::ReadMoving(int slot, Entry& e) {
    if (e.seenStep == 0 && e.boxKnown) {  // new, and its box was read as it was added
        e.seenStep = _stepNumber;
        e.restFrames = kRestFrames;
        --_unseen;
        return true;
    }
    const Collider* c = e.collider.Get();
    if (!c) return false;
    const Bounds box = c->WorldBounds();
    const bool trigger = c->IsTrigger();
    Bounds& known = _boxes[slot];
    if (e.seenStep == 0) {
        // A new collider (a level just built, say) rests from its first
        // step on until something moves it, so a large static layout
        // does not pay kRestFrames steps of re-reading.
        e.seenStep = _stepNumber;
        known = box;
        e.trigger = trigger;
        e.restFrames = kRestFrames;
        --_unseen;
        return true;
    }
    TakeReading(slot, e, box, trigger);
    return false;
}

// One pass over the moving colliders: the new ones join the resting ones in
// one build of the tree, the others are read as moving.
void PhysicsWorld::PlaceFreshColliders() {
    GatherResting(_unseen);
    std::size_t kept = 0;
    for (const int slot : _moving) {
        Entry& e = _entries[slot];
        if (ReadMoving(slot, e)) {
            e.movingIndex = -1;
            e.resting = true;
            ++_staticCount;
            _tree.Add(slot);
        } else {
            e.movingIndex = int(kept);
            _moving[kept++] = slot;
        }
    }
    _moving.resize(kept);
    BuildTree();
}

// The contacts at the present poses, sorted by their key, into _scratch.
void PhysicsWorld::FindContacts(bool bulk) {
    _scratch.clear();
    for (const Contact& c : _contacts)
        if (_entries[c.a].resting && _entries[c.b].resting) _scratch.push_back(c);
    if (bulk) _tree.SelfPairs(_boxes, [this](int i, int j) { TreePair(i, j); });
    const bool cached = _moving.size() <= kQueryCaches;
    for (int m : _moving) {
        auto pair = [&](int s) {
            if (Pairs(m, s)) _scratch.push_back(MakeContact(m, s));
        };
        if (cached) QueryCached(m, pair);
        else QueryResting(_boxes[m], pair);
    }
    if (_moving.size() >= 2) SweepMovingPairs();
    if (_scratch.size() >= 2)
        std::sort(_scratch.begin(), _scratch.end(),
                  [](const Contact& x, const Contact& y) { return KeyLess(x.idA, x.idB, y.idA, y.idB); });
}

void PhysicsWorld::SweepMovingPairs() {
    // Sweep along the axis on which the moving boxes spread most, so that a
    // freshly loaded level laid out along z does not pile up on x.
    Bounds spread{_boxes[_moving[0]].Center(), _boxes[_moving[0]].Center()};
    for (int m : _moving) spread.Encapsulate({_boxes[m].Center(), _boxes[m].Center()});
    const Vector3 size = spread.Size();
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    // Sorted on copied keys: comparing through the slots costs a cache miss each.
    _sweep.clear();
    for (int m : _moving) {
        const Entry& e = _entries[m];
        _sweep.push_back({_boxes[m].min[axis], _boxes[m].max[axis], e.id, m});
    }
    std::sort(_sweep.begin(), _sweep.end(), [](const SweepItem& a, const SweepItem& b) {
        return a.min < b.min || (a.min == b.min && a.id < b.id);
    });
    for (std::size_t i = 0; i < _sweep.size(); ++i) {
        const float end = _sweep[i].max;
        for (std::size_t j = i + 1; j < _sweep.size() && _sweep[j].min <= end; ++j)
            if (Pairs(_sweep[i].slot, _sweep[j].slot)) _scratch.push_back(MakeContact(_sweep[i].slot, _sweep[j].slot));
    }
}

void PhysicsWorld::RestStillColliders() {
    // Colliders whose box held still long enough come to rest.
    for (std::size_t k = 0; k < _moving.size();) {
        const int slot = _moving[k];
        if (_entries[slot].restFrames >= kRestFrames) MakeResting(slot);  // moves the last slot to k
        else ++k;
    }
}

// Merges the old and new lists: what ended, what began, what lasts.
void PhysicsWorld::MergeContacts() {
    _next.clear();
    _enters.clear();
    _pendingExits.clear();
    std::size_t i = 0, j = 0;
    while (i < _contacts.size() || j < _scratch.size()) {
        const bool takeOld = j == _scratch.size() ||
                             (i < _contacts.size() &&
                              KeyLess(_contacts[i].idA, _contacts[i].idB, _scratch[j].idA, _scratch[j].idB));
        const bool takeNew = i == _contacts.size() ||
                             (j < _scratch.size() &&
                              KeyLess(_scratch[j].idA, _scratch[j].idB, _contacts[i].idA, _contacts[i].idB));
        if (takeOld) {
            const Contact& c = _contacts[i++];
            if (c.entered) _pendingExits.push_back({_entries[c.a].collider, _entries[c.b].collider});
        } else if (takeNew) {
            _next.push_back(_scratch[j]);
            _next.back().entered = false;
            _enters.emplace_back(_scratch[j].idA, _scratch[j].idB);
            ++j;
        } else {
            _next.push_back(_contacts[i]);
            ++i;
            ++j;
        }
    }
    _contacts.swap(_next);
}

// Sends exits first, then enters.
void PhysicsWorld::SendContactEvents() {
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{_stepping};
    _stepping = true;
    for (std::size_t k = 0; k < _pendingExits.size(); ++k) {
        PendingExit& pe = _pendingExits[k];
        if (pe.sent) continue;
        pe.sent = true;
        Ref<Collider> a = pe.a, b = pe.b;
        if (a && b) Deliver(Call::Exit, *a, *b);
    }
    _pendingExits.clear();
    for (const auto& [idA, idB] : _enters) {
        auto it = std::lower_bound(_contacts.begin(), _contacts.end(), std::make_pair(idA, idB),
                                   [](const Contact& c, const auto& key) {
                                       return KeyLess(c.idA, c.idB, key.first, key.second);
                                   });
        if (it == _contacts.end() || it->idA != idA || it->idB != idB || it->entered) continue;
        it->entered = true;
        Ref<Collider> a = _entries[it->a].collider, b = _entries[it->b].collider;
        if (a && b) Deliver(Call::Enter, *a, *b);
    }
}

void PhysicsWorld::Deliver(Call call, Collider& a, Collider& b) {
    SceneHost& host = SceneHost::Current();
    const Ref<Collider> ra(a), rb(b);
    // The components are held by Refs while callbacks run; the lists are kept
    // per nesting depth (a callback may remove a collider, which delivers
    // exits inside it), so delivering allocates nothing once warm.
    if (_deliverDepth == _deliverLists.size()) _deliverLists.push_back(std::make_unique<std::vector<Ref<Component>>>());
    std::vector<Ref<Component>>& components = *_deliverLists[_deliverDepth];
    ++_deliverDepth;
    struct Leave {
        std::size_t& depth;
        std::vector<Ref<Component>>& list;
        ~Leave() {
            list.clear();
            --depth;
        }
    } leave{_deliverDepth, components};
    auto send = [&](SceneObject& object, const Ref<Collider>& other) {
        components.clear();
        for (const auto& c : object.Components()) components.emplace_back(c.get());
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].Get();
            if (!c || !other) continue;
            if (call == Call::Enter) host.CallTriggerEnter(*c, *other);
            else host.CallTriggerExit(*c, *other);
        }
    };
    send(a.GetSceneObject(), rb);
    if (ra && rb) send(b.GetSceneObject(), ra);
}

bool PhysicsWorld::InContact(const Collider& a, const Collider& b) const {
    std::int64_t x = a.InstanceId(), y = b.InstanceId();
    if (y < x) std::swap(x, y);
    auto it = std::lower_bound(_contacts.begin(), _contacts.end(), std::make_pair(x, y),
                               [](const Contact& c, const auto& key) { return KeyLess(c.idA, c.idB, key.first, key.second); });
    return it != _contacts.end() && it->idA == x && it->idB == y && it->entered;
}

}  // namespace Engine
