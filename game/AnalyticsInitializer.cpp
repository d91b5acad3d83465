/*
 * Starts the analytics and social layers on creation, and keeps one live instance by destroying
 * later ones' objects.
 */
#include "game/AnalyticsInitializer.h"

#include "engine/runtime/Runtime.h"
#include "engine/platform/Analytics.h"
#include "engine/scene/SceneObject.h"

void AnalyticsInitializer::OnCreate() {
    if (!instance) instance = this;
    else Engine::Destroy(GetSceneObject());
    Engine::Analytics::Initialize();
    Engine::Social::Initialize();
}
