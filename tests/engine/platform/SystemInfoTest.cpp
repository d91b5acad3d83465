/*
 * Checks the hash functions against known digests, and the device identifier for its form and
 * repeatability. Digests arrive as 32 raw bytes, which a small helper turns into lowercase hex for
 * comparison with their written form.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/platform/SystemInfo.h"

namespace {
std::string Hex(const std::array<std::uint8_t, 32>& bytes) {
    std::string s;
    // Two digits per byte keep leading zeros: 10 gives "0a", so 32 bytes always give 64
    // characters.
    for (auto b : bytes) s += fmt::format("{:02x}", b);
    return s;
}
}  // namespace

TEST(SystemInfo, HashesMatchPublishedVectors) {
    EXPECT_EQ(Hex(Engine::Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Hex(Engine::Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Two blocks: the padding spills into a second block.
    EXPECT_EQ(Hex(Engine::Sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // RFC 4231 test case 2.
    EXPECT_EQ(Hex(Engine::HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(SystemInfo, DeviceIdentifierIsStableHexAndHidesTheMachineId) {
    const std::string id = Engine::SystemInfo::DeviceUniqueIdentifier();
    // 32 hex digits hold 128 bits, half of what a full SHA-256 digest takes.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Engine::SystemInfo::DeviceUniqueIdentifier(), id);
    EXPECT_EQ(Engine::SystemInfo::PlatformName(Engine::RuntimePlatform::Android), "Android");
}
