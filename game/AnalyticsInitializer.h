#pragma once
// AnalyticsInitializer: a scene component that starts the analytics and
// social layers when it is created. The first live one becomes `instance`;
// a later one destroys its own scene object. Both kinds initialise the
// layers, which take a repeated call harmlessly. The object is not carried
// over to later scenes.

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class AnalyticsInitializer : public Engine::Component {
public:
    static inline Engine::Ref<AnalyticsInitializer> instance;

protected:
    void OnCreate() override;
};
