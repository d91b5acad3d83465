#pragma once
// What a routine knows of the object that runs it: an identity (to stop all
// routines of one owner) and a description for error lines. Components are
// the owners; the scheduler needs nothing else of them.

#include <string>

namespace Engine {

class RoutineOwner {
public:
    // "<Type> on <object name>", for error lines.
    virtual std::string DescribeRoutineOwner() const = 0;

protected:
    ~RoutineOwner() = default;
};

}  // namespace Engine
