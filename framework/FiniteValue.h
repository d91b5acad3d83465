#pragma once
// Float properties that are saved refuse NaN and infinity: a save file cannot
// hold them, and a store that wrote one would refuse its own file later.

#include <string_view>

namespace Varrow {

// True for a finite value; otherwise logs one error line naming the property
// and the value it keeps, and returns false (the setter then stores nothing).
bool AcceptFinite(float value, std::string_view property, float kept);

}  // namespace Varrow
