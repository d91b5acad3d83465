#pragma once
// SystemInfo: facts about the device the game runs on.
//
// DeviceUniqueIdentifier is stable per machine and per application. It is
// derived from the system's machine id (/etc/machine-id, else the D-Bus copy,
// else the host name) by a keyed hash, so the raw machine id, which the
// system treats as confidential, never leaves this file or lands in a save.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/Application.h"

namespace Engine {

class SystemInfo {
public:
    // 32 lower-case hex digits; the same on every call on one machine.
    static std::string DeviceUniqueIdentifier();
    // The platform's name: "Android", "LinuxPlayer", "WindowsPlayer", ...
    static std::string PlatformName(RuntimePlatform platform);
    static std::string PlatformName() { return PlatformName(Application::Platform()); }
};

// SHA-256 and HMAC-SHA-256 (RFC 6234, RFC 2104), enough for identifiers.
std::array<std::uint8_t, 32> Sha256(std::string_view data);
std::array<std::uint8_t, 32> HmacSha256(std::string_view key, std::string_view message);

}  // namespace Engine
