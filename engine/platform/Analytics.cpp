#include "engine/platform/Analytics.h"

#include "engine/core/Log.h"
#include "engine/core/Service.h"

namespace Engine {

namespace {
// The counts of one runtime, so every engine (and every test world) starts at zero.
struct LocalLayers : Service {
    int analytics = 0;
    int social = 0;
};

void Count(int& calls, const char* line) {
    if (calls++ == 0) Log::Info(line);
}
}  // namespace

void Analytics::Initialize() {
    Count(GetService<LocalLayers>().analytics, "analytics: initialised (local only, nothing is sent)");
}
int Analytics::Initializations() { return GetService<LocalLayers>().analytics; }

void Social::Initialize() {
    Count(GetService<LocalLayers>().social, "social: initialised (local only, no account is used)");
}
int Social::Initializations() { return GetService<LocalLayers>().social; }

}  // namespace Engine
