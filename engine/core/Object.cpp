#include "engine/core/Object.h"

namespace Engine {

namespace {
std::int64_t g_nextInstanceId = 1;
}

namespace detail {
void ReleaseCell(ObjectCell* cell) {
    if (--cell->refs == 0) delete cell;
}
}  // namespace detail

Object::Object() : _instanceId(g_nextInstanceId++), _cell(new detail::ObjectCell{this, 1}) {}

Object::~Object() {
    _cell->object = nullptr;
    detail::ReleaseCell(_cell);
}

void MarkDestroyed(Object& object) { object._cell->object = nullptr; }

}  // namespace Engine
