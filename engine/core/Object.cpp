#include "engine/core/Object.h"

#include <new>

#include "engine/core/SmallPool.h"

namespace Engine {

namespace {
std::int64_t g_nextInstanceId = 1;
}

namespace detail {
void ReleaseCell(ObjectCell* cell) {
    if (--cell->refs == 0) PoolFree(cell, sizeof(ObjectCell));
}
const std::string& EmptyName() {
    static const std::string* empty = new std::string();  // never freed: objects may outlive statics
    return *empty;
}
}  // namespace detail

void* Object::operator new(std::size_t size) { return PoolAllocate(size); }
void Object::operator delete(void* block, std::size_t size) noexcept { PoolFree(block, size); }

Object::Object() : _instanceId(g_nextInstanceId++) {}

Object::~Object() {
    _destroyed = true;
    if (_cell) {
        _cell->object = nullptr;
        detail::ReleaseCell(_cell);
    }
    if (_name) {
        _name->~basic_string();
        PoolFree(_name, sizeof(std::string));
    }
}

void Object::SetName(std::string name) {
    if (_name) *_name = std::move(name);
    else if (!name.empty()) _name = new (PoolAllocate(sizeof(std::string))) std::string(std::move(name));
}

detail::ObjectCell* Object::MakeCell() const {
    // One count for the object itself, dropped when it is freed. A cell made
    // for an object already torn down (not yet freed) starts cleared.
    _cell = new (PoolAllocate(sizeof(detail::ObjectCell)))
        detail::ObjectCell{_destroyed ? nullptr : const_cast<Object*>(this), 1};
    return _cell;
}

void MarkDestroyed(Object& object) {
    object._destroyed = true;
    if (object._cell) object._cell->object = nullptr;
}

}  // namespace Engine
