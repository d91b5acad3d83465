/*
 * Derives an opaque device identifier from the machine's identity and maps platform values to
 * their names. The identifier runs from MachineId, as the key, through HmacSha256 to hex text made
 * from half of the digest. HmacSha256 is two nested calls of Sha256, which cuts its input into
 * 64-byte blocks and folds them in order into one running state through Compress. The hash
 * functions keep nothing between calls; the finished identifier is held for the life of the
 * process.
 */
#include "engine/platform/SystemInfo.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace Engine {

namespace {

constexpr std::uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// Needs n from 1 to 31: n = 0 would shift left by the full 32 bits, which is undefined. The
// callers pass constants from 2 to 25.
std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Folds one block into the running state h, so blocks must arrive in message order and h must
// carry over from one call to the next.
void Compress(std::uint32_t h[8], const std::uint8_t block[64]) {
    std::uint32_t w[64];
    // Building the words by shifts gives big-endian order on every host and lets the block sit at
    // an unaligned address, as it may when Sha256 passes the caller's data directly.
    for (int i = 0; i < 16; ++i)
        w[i] = std::uint32_t(block[i * 4]) << 24 | std::uint32_t(block[i * 4 + 1]) << 16 |
               std::uint32_t(block[i * 4 + 2]) << 8 | std::uint32_t(block[i * 4 + 3]);
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t t1 = k + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
        const std::uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        k = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // Added to the old state rather than stored over it; the sums rely on unsigned wrap-around
    // modulo 2^32.
    h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += k;
}

std::string Trimmed(std::string s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// A file that cannot be opened and a blank first line both give an empty string, which MachineId
// takes as a cue to try its next source.
std::string ReadFirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    return Trimmed(line);
}

// The order of the sources matters: another order could pick another key on the same machine and
// so change its identifier.
std::string MachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"})
        if (auto id = ReadFirstLine(path); !id.empty()) return id;
    // The buffer starts zeroed and the call is told of one byte less, so the name stays terminated
    // even if it is cut short.
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0 && host[0]) return host;
    return "unknown-machine";
}

}  // namespace

std::array<std::uint8_t, 32> Sha256(std::string_view data) {
    std::uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::uint8_t block[64];
    std::size_t i = 0;
    // Whole blocks are hashed in place, without a copy; 0 to 63 bytes are left for the padding
    // step.
    for (; i + 64 <= data.size(); i += 64) Compress(h, reinterpret_cast<const std::uint8_t*>(data.data() + i));
    // Padding: 0x80, zeros, then the bit length as a big-endian 64-bit number.
    std::size_t rest = data.size() - i;
    std::memset(block, 0, sizeof block);
    // An empty view may have a null data pointer, which memcpy must not be given even for a length
    // of zero.
    if (rest) std::memcpy(block, data.data() + i, rest);
    block[rest] = 0x80;
    // The length takes bytes 56 to 63. With rest = 55 the 0x80 lands on byte 55 and all fits in
    // one block; with rest = 56 it would overlap the length, so this block is hashed as it is and
    // the length goes into a further, zeroed one.
    if (rest >= 56) {
        Compress(h, block);
        std::memset(block, 0, sizeof block);
    }
    const std::uint64_t bits = std::uint64_t(data.size()) * 8;
    // Fills backwards from the last byte: a 3-byte message has 24 bits, so block[63] becomes 24
    // and the seven bytes before it 0.
    for (int b = 0; b < 8; ++b) block[63 - b] = std::uint8_t(bits >> (8 * b));
    Compress(h, block);
    std::array<std::uint8_t, 32> out{};
    for (int w = 0; w < 8; ++w)
        for (int b = 0; b < 4; ++b) out[w * 4 + b] = std::uint8_t(h[w] >> (24 - 8 * b));
    return out;
}

std::array<std::uint8_t, 32> HmacSha256(std::string_view key, std::string_view message) {
    std::string k(key);
    // A key longer than a block is replaced by its 32-byte digest; any shorter key, and that
    // digest, is then filled up with zeros to exactly 64 bytes.
    if (k.size() > 64) {
        const auto hashed = Sha256(k);
        k.assign(hashed.begin(), hashed.end());
    }
    k.resize(64, '\0');
    std::string inner(64, '\0'), outer(64, '\0');
    for (int i = 0; i < 64; ++i) {
        inner[i] = char(k[i] ^ 0x36);
        outer[i] = char(k[i] ^ 0x5c);
    }
    const auto innerHash = Sha256(inner + std::string(message));
    return Sha256(outer + std::string(innerHash.begin(), innerHash.end()));
}

std::string SystemInfo::DeviceUniqueIdentifier() {
    static const std::string id = [] {
        // The literal is part of the result: changing it changes the identifier on every machine.
        const auto mac = HmacSha256(MachineId(), "stackslice device identifier");
        static const char* hex = "0123456789abcdef";
        std::string s;
        // 16 of the 32 digest bytes are used, high half-byte first, so 0xa7 becomes "a7".
        for (int i = 0; i < 16; ++i) {
            s += hex[mac[i] >> 4];
            s += hex[mac[i] & 15];
        }
        return s;
    }();
    return id;
}

std::string SystemInfo::PlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        case RuntimePlatform::WebGLPlayer: return "WebGLPlayer";
        case RuntimePlatform::LinuxEditor: return "LinuxEditor";
        case RuntimePlatform::WindowsEditor: return "WindowsEditor";
        case RuntimePlatform::OSXEditor: return "OSXEditor";
    }
    // Reached only by a value outside the cases above. With no default label, a compiler that
    // checks enum switches can point out an enumerator that has no case.
    return "Unknown";
}

}  // namespace Engine
