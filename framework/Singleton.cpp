/*
 * Builds the text of the exception that Singleton<T>::Initialize throws when a second instance
 * tries to register.
 */
#include "framework/Singleton.h"

namespace Varrow::detail {

std::string DuplicateSingletonMessage(const std::string& type, const std::string& registered, const std::string& other) {
    return "There cannot be more than one " + type + " script in scene. The instances " + registered + " and " + other +
           " were found.";
}

}  // namespace Varrow::detail
