#pragma once
// Keyboard and controller notifications that the selection navigator
// (SelectionNavigator.h) sends to the selected control. A control receives
// one by deriving from the matching handler interface.
//
//  - move (arrow keys, a stick): the nearest move handler of the selected
//    object or above gets it first (so the items of an open dropdown list pass
//    it to their dropdown); when it returns false, the selection moves on to
//    the next control in that direction.
//  - submit (Enter, a controller's south button): the selected control.
//  - cancel (Escape, a controller's east button): the nearest cancel handler
//    of the selected object or above; false when it had nothing to cancel.

namespace Engine {

enum class MoveDirection { Left, Right, Up, Down };

inline bool IsHorizontal(MoveDirection d) { return d == MoveDirection::Left || d == MoveDirection::Right; }

struct IMoveHandler {
    virtual ~IMoveHandler() = default;
    // True when the control used the move (changed its value, moved within itself).
    virtual bool OnMove(MoveDirection direction) = 0;
};
struct ISubmitHandler {
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};
struct ICancelHandler {
    virtual ~ICancelHandler() = default;
    virtual bool OnCancel() = 0;
};

}  // namespace Engine
