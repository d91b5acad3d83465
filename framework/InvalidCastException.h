#pragma once
// The error raised when a value is used as a kind it is not.

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Varrow {

class InvalidCastException : public std::bad_cast {
public:
    explicit InvalidCastException(std::string message) : _message(std::move(message)) {}
    const char* what() const noexcept override { return _message.c_str(); }

private:
    std::string _message;
};

}  // namespace Varrow
