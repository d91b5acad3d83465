#pragma once
// The error raised for a case that has no implementation (an enumeration
// value a switch does not handle).

#include <stdexcept>
#include <string>

namespace Varrow {

class NotImplementedException : public std::logic_error {
public:
    explicit NotImplementedException(const std::string& message) : std::logic_error(message) {}
};

}  // namespace Varrow
