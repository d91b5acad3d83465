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
}  // namespace detail

void* Object::operator new(std::size_t size) { return PoolAllocate(size); }
void Object::operator delete(void* block, std::size_t size) noexcept { PoolFree(block, size); }

Object::Object()
    : _instanceId(g_nextInstanceId++), _cell(new (PoolAllocate(sizeof(detail::ObjectCell))) detail::ObjectCell{this, 1}) {}

Object::~Object() {
    _cell->object = nullptr;
    detail::ReleaseCell(_cell);
}

void MarkDestroyed(Object& object) { object._cell->object = nullptr; }

}  // namespace Engine
