#pragma once
// The backend a run uses: the window backend (a module loaded next to the
// executable) unless --headless, or the headless one.

#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/Timing.h"
#include "engine/platform/Backend.h"
#include "engine/runtime/Runtime.h"

namespace App {

// `screenshotDone` is set to a check that tells why the screenshot was not
// written (empty: it was). `inputDriver`, when set, drives the pointer.
std::unique_ptr<Engine::Backend> MakeBackend(const CommandLine& cl, const Engine::RuntimeOptions& options, Timing& timing,
                                             std::function<std::string()>& screenshotDone,
                                             const std::function<void(Engine::InputState&)>& inputDriver);

}  // namespace App
