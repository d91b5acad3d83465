#pragma once
// Object: the base of everything the engine owns, and Ref<T>, the handle
// everyone else keeps.
//
// A Ref never dangles. An object gets a small cell when the first Ref to it
// is made (most objects of a level are never pointed at, and so never pay
// for one); the cell outlives the object while any Ref still points at it.
// Tearing an object down clears the cell, so a Ref tests false from that
// moment on, before and after the memory is freed. Everything runs on the
// main thread, so the cell's count is a plain integer.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

class Object;
struct TypeInfo;

namespace detail {
struct ObjectCell {
    Object* object = nullptr;
    std::uint32_t refs = 0;  // Refs pointing at this cell, plus one while the object lives
};
void ReleaseCell(ObjectCell* cell);
const std::string& EmptyName();  // the name of an object without one
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects live in the engine's small-block pool (SmallPool.h): a level of
    // thousands of objects is carved from a few large chunks.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    // The name lives out of line (objects without one, such as components,
    // carry only a null pointer).
    const std::string& Name() const { return _name ? *_name : detail::EmptyName(); }
    void SetName(std::string name);
    std::int64_t InstanceId() const { return _instanceId; }

    // The registered description of this object's dynamic type (null if unregistered).
    const TypeInfo* Type() const;
    // The registered type name, or "Object" for unregistered types.
    std::string_view TypeName() const;

    // True once the object was torn down (or marked with DestroyImmediate);
    // a destroyed object never becomes alive again.
    bool IsDestroyed() const { return _destroyed; }
    // True between Destroy() and the end of the frame.
    bool IsPendingDestroy() const { return _pendingDestroy; }

    // The small integer tag of this object's dynamic type (see ObjectCast.h).
    std::uint32_t DynamicTypeTag() const { return _typeTag ? _typeTag : ComputeDynamicTypeTag(); }

protected:
    // Called once by the engine when the object is torn down, before its
    // memory is freed. Subclasses release their children here.
    virtual void OnTeardown() {}

private:
    friend class Runtime;
    friend void Destroy(Object*);
    friend void DestroyImmediate(Object*);
    template <class T> friend class Ref;
    friend class RefBase;
    friend void MarkDestroyed(Object& object);

    std::uint32_t ComputeDynamicTypeTag() const;
    // This object's cell, made on first use.
    detail::ObjectCell* Cell() const { return _cell ? _cell : MakeCell(); }
    detail::ObjectCell* MakeCell() const;

    std::string* _name = nullptr;  // null: no name
    std::int64_t _instanceId;
    mutable detail::ObjectCell* _cell = nullptr;  // null until a Ref points here
    mutable std::uint32_t _typeTag = 0;
    bool _pendingDestroy = false;
    bool _destroyed = false;
};

// Clears the object's cell: Refs test false from now on. Called by teardown.
void MarkDestroyed(Object& object);

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* object) : _cell(object ? object->Cell() : nullptr) { Retain(); }
    RefBase(const RefBase& other) : _cell(other._cell) { Retain(); }
    RefBase(RefBase&& other) noexcept : _cell(std::exchange(other._cell, nullptr)) {}
    RefBase& operator=(const RefBase& other) {
        if (_cell != other._cell) {
            RefBase copy(other);
            std::swap(_cell, copy._cell);
        }
        return *this;
    }
    RefBase& operator=(RefBase&& other) noexcept {
        if (this != &other) {
            Release();
            _cell = std::exchange(other._cell, nullptr);
        }
        return *this;
    }
    ~RefBase() { Release(); }

    // The engine's null test: false when empty or when the object was destroyed.
    Object* GetObject() const { return _cell ? _cell->object : nullptr; }
    // True when this Ref was set to an object, destroyed or not.
    bool WasAssigned() const { return _cell != nullptr; }
    bool SameCell(const RefBase& other) const { return _cell == other._cell; }

private:
    void Retain() {
        if (_cell) ++_cell->refs;
    }
    void Release() {
        if (_cell) detail::ReleaseCell(std::exchange(_cell, nullptr));
    }
    detail::ObjectCell* _cell = nullptr;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : RefBase(object) {}
    Ref(T& object) : RefBase(&object) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : RefBase(other) {}

    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return GetObject() != nullptr; }

    // A Ref to another type of the same object, empty if the object is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(GetObject()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
};

// The engine's null test on a raw pointer held within one call.
inline bool IsAlive(const Object* object) { return object && !object->IsDestroyed(); }

}  // namespace Engine
