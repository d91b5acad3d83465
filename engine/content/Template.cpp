/*
 * Runs a template's builder at the first Root() and remembers a failure, so later calls throw it
 * again without running the builder twice.
 */
#include "engine/content/Template.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

Template::Template() : _storage(std::make_unique<Scene>("<template>", false)) {}

Template::~Template() = default;

SceneObject* Template::Root() const {
    if (_build || _failure) const_cast<Template*>(this)->Build();
    return _root;
}

void Template::Build() {
    if (_failure) std::rethrow_exception(_failure);
    // Cleared before the call, so a Root() from inside the builder returns the current _root
    // instead of starting a second build.
    auto build = std::move(_build);
    _build = nullptr;
    _building = true;
    try {
        build(*this);
        _building = false;
    } catch (const ContentError& e) {
        _building = false;
        _root = nullptr;
        _storage = std::make_unique<Scene>("<template>", false);
        _failure = std::make_exception_ptr(LateContentError(e.File(), e.Pointer(), e.Expected()));
        std::rethrow_exception(_failure);
    } catch (...) {
        _building = false;
        // Replacing the storage drops a half-made tree, so _root must not keep pointing into it.
        _root = nullptr;
        _storage = std::make_unique<Scene>("<template>", false);
        _failure = std::current_exception();
        throw;
    }
}

}  // namespace Engine
