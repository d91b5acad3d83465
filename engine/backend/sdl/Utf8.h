#pragma once
// The decoder moved to engine/core: the UI's text fitting uses it headless too.
#include "engine/core/Utf8.h"
