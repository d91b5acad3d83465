#pragma once
// Analytics and Social: the start-up calls of the game's analytics and social
// layers. Both are local: nothing leaves the device and no network is used.
// Each Initialize is counted per running engine; the first one logs one info
// line, later ones are harmless and silent.

namespace Engine {

class Analytics {
public:
    static void Initialize();
    // Initialize calls in the running engine.
    static int Initializations();
};

class Social {
public:
    static void Initialize();
    static int Initializations();
};

}  // namespace Engine
