#pragma once

namespace Engine {
class Runtime;
struct RuntimeOptions;
}  // namespace Engine

namespace App {
// --check-levels: plans every level of the library against the first
// scene's track, without starting the game (no start-up hook, no save file).
// Prints one line per level; returns the exit status (1 if any is unwinnable).
int RunLevelCheck(Engine::Runtime& runtime, const Engine::RuntimeOptions& options);
}  // namespace App
