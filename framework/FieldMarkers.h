#pragma once
// Editor markers on described fields, as FieldInfo flags:
//   t.Field("_animator", &MenuBase2::_animator, Varrow::HideInInspectorIfNotDebugAttribute);
// They carry no behaviour in the running game; editor tooling reads them.

#include "engine/reflect/TypeInfo.h"

namespace Varrow {

// Shown but not editable.
inline constexpr unsigned ReadOnlyAttribute = Engine::FieldFlagsUser << 0;
// Read-only unless the edited object is a stored asset.
inline constexpr unsigned ReadOnlyIfNotPersistentAttribute = Engine::FieldFlagsUser << 1;
// Shown only in the editor's debug view.
inline constexpr unsigned HideInInspectorIfNotDebugAttribute = Engine::FieldFlagsUser << 2;

}  // namespace Varrow
