#include "engine/audio/AudioDecoder.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define STACKSLICE_MAP_FILES 1
#endif

#ifdef STACKSLICE_HAS_VORBIS
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>
#endif

namespace Engine::AudioDecoders {

namespace {

std::atomic<DecodeFn> g_wav = nullptr;  // read by the start-up threads too

std::uint32_t U32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}
std::uint16_t U16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint16_t(b[0] | b[1] << 8);
}

float Sample(const char* p, int bits, bool isFloat) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    if (isFloat) {
        float f;
        std::memcpy(&f, p, 4);
        return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
    }
    switch (bits) {
        case 8: return (float(b[0]) - 128.0f) / 128.0f;
        case 16: return float(std::int16_t(U16(p))) / 32768.0f;
        case 24: {
            std::int32_t v = std::int32_t(std::uint32_t(b[0]) << 8 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 24);
            return float(v >> 8) / 8388608.0f;
        }
        default: return float(double(std::int32_t(U32(p))) / 2147483648.0);
    }
}

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

namespace {

// Where a WAV file's samples are and how they are laid out: everything
// DecodeWav checks before it converts a sample.
struct WavLayout {
    std::size_t dataAt = 0, dataSize = 0;  // where the samples are in the file
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    bool isFloat = false;
    std::size_t Frames() const { return dataSize / (std::size_t(bits / 8) * std::size_t(channels)); }
};

enum class Layout { Read, Refused, PastHead };

// `head` is the first bytes of a file of `total` bytes (all of it when
// head.size() == total). PastHead: the chunks before the samples go on
// beyond `head`, so the whole file must be given.
Layout ReadWavLayout(std::string_view head, std::size_t total, WavLayout& out, std::string& error) {
    if (total < 12 || head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return Layout::Refused;
    }
    const char* fmt = nullptr;
    std::size_t fmtSize = 0;
    bool haveData = false;
    for (std::size_t at = 12; at + 8 <= total;) {
        if (at + 8 > head.size()) return Layout::PastHead;
        const std::string_view id = head.substr(at, 4);
        const std::size_t size = U32(head.data() + at + 4);
        const std::size_t body = at + 8;
        const std::size_t avail = total - body;
        if (id == "fmt ") {
            if (size > avail) break;
            if (size > head.size() - body) return Layout::PastHead;
            fmt = head.data() + body;
            fmtSize = size;
        } else if (id == "data") {
            // A writer that stopped early leaves the size too large: keep what is there.
            out.dataAt = body;
            out.dataSize = std::min(size, avail);
            haveData = true;
            break;
        }
        if (size > avail) break;
        at = body + size + (size & 1);
    }
    if (!fmt || fmtSize < 16) {
        error = "no format chunk";
        return Layout::Refused;
    }
    if (!haveData) {
        error = "no data chunk";
        return Layout::Refused;
    }
    int format = U16(fmt);
    const int channels = U16(fmt + 2);
    const auto rate = std::int64_t(U32(fmt + 4));
    const int bits = U16(fmt + 14);
    if (format == 0xFFFE && fmtSize >= 26) format = U16(fmt + 24);  // extensible: the sub-format's tag
    const bool isFloat = format == 3;
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !(isFloat && bits == 32)) {
        error = "unsupported encoding (format " + std::to_string(format) + ", " + std::to_string(bits) +
                " bits; PCM of 8 to 32 bits or 32-bit float are read)";
        return Layout::Refused;
    }
    if (channels < 1 || channels > 2) {
        error = std::to_string(channels) + " channels (mono or stereo are read)";
        return Layout::Refused;
    }
    if (rate < 1000 || rate > 384000) {
        error = "a sample rate of " + std::to_string(rate) + " Hz";
        return Layout::Refused;
    }
    out.channels = channels;
    out.sampleRate = int(rate);
    out.bits = bits;
    out.isFloat = isFloat;
    return Layout::Read;
}

bool ReadWholeLayout(std::string_view bytes, WavLayout& out, std::string& error) {
    return ReadWavLayout(bytes, bytes.size(), out, error) == Layout::Read;
}

#ifdef STACKSLICE_MAP_FILES
// The layout from the file's first few kilobytes, read into a buffer (the
// sounds are probed on the main thread at start, while start-up threads
// fault in their own memory: a mapping there would make them wait on the
// address space's lock, and unmapping it interrupts every core they run
// on). Nullopt: the file goes on past them before its samples, or cannot
// be read that way.
std::optional<bool> ProbeHead(const std::filesystem::path& file, WavLayout& out, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    char head[4096];
    std::size_t got = 0;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    while (ok && got < sizeof head) {
        const ssize_t n = ::pread(fd, head + got, sizeof head - got, off_t(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        got += std::size_t(n);
    }
    ::close(fd);
    // A size that the reading contradicts (a file that changed meanwhile) is left to the whole read.
    if (!ok || (got < sizeof head && got != std::size_t(st.st_size)) || got > std::size_t(st.st_size)) return std::nullopt;
    const Layout layout = ReadWavLayout(std::string_view(head, got), std::size_t(st.st_size), out, error);
    if (layout == Layout::PastHead) return std::nullopt;
    return layout == Layout::Read;
}
#endif

// The whole file in one read of its size.
bool ReadBytes(const std::filesystem::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0 || !in.seekg(0)) {
        in.clear();
        std::ostringstream text;
        text << in.rdbuf();
        bytes = text.str();
        return true;
    }
    bytes.resize(std::size_t(size));
    in.read(bytes.data(), size);
    bytes.resize(std::size_t(in.gcount()));
    return true;
}

// A file's bytes: mapped where files can be (nothing is copied, and reading
// a header touches only its pages), else read whole.
class FileBytes {
public:
    FileBytes() = default;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes() {
#ifdef STACKSLICE_MAP_FILES
        if (_map) munmap(_map, _size);
#endif
    }

    bool Open(const std::filesystem::path& file) {
#ifdef STACKSLICE_MAP_FILES
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat st {};
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            void* map = mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (map != MAP_FAILED) {
                ::close(fd);
                _map = map;
                _size = std::size_t(st.st_size);
                return true;
            }
        }
        ::close(fd);
#endif
        return ReadBytes(file, _copy);
    }

    std::string_view View() const { return _map ? std::string_view(static_cast<const char*>(_map), _size) : _copy; }

private:
    std::string _copy;
    void* _map = nullptr;
    std::size_t _size = 0;
};

// 16-bit samples to floats, eight at a time in a form the compiler turns
// into vector instructions (a plain loop over a count it cannot know stays
// scalar at -O2: a third of a start-up thread's work went here).
void Pcm16ToFloat(const char* from, float* to, std::size_t count) {
    constexpr float kScale = 1.0f / 32768.0f;
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= count; i += 8) {
            std::int16_t in[8];
            float block[8];
            std::memcpy(in, from + i * 2, sizeof in);
            for (int j = 0; j < 8; ++j) block[j] = float(in[j]) * kScale;
            std::memcpy(to + i, block, sizeof block);
        }
    }
    for (; i < count; ++i) to[i] = float(std::int16_t(U16(from + i * 2))) * kScale;
}

}  // namespace

bool DecodeWav(std::string_view bytes, AudioClipData& out, std::string& error) {
    WavLayout wav;
    if (!ReadWholeLayout(bytes, wav, error)) return false;
    const std::string_view data = bytes.substr(wav.dataAt, wav.dataSize);
    // Nothing fails from here: the samples go straight into `out`, into
    // memory its caller may have set aside (AudioClip::DecodeAhead).
    out.channels = wav.channels;
    out.sampleRate = wav.sampleRate;
    out.samples.resize(wav.Frames() * std::size_t(wav.channels));
    const std::size_t width = std::size_t(wav.bits / 8);
    if (wav.bits == 16 && !wav.isFloat) {
        Pcm16ToFloat(data.data(), out.samples.data(), out.samples.size());
    } else {
        for (std::size_t i = 0; i < out.samples.size(); ++i)
            out.samples[i] = Sample(data.data() + i * width, wav.bits, wav.isFloat);
    }
    return true;
}

bool ProbeWavFile(const std::filesystem::path& file, ClipInfo& info, std::string& error) {
    WavLayout wav;
    std::optional<bool> read;
#ifdef STACKSLICE_MAP_FILES
    read = ProbeHead(file, wav, error);
#endif
    if (!read) {
        FileBytes bytes;
        if (!bytes.Open(file)) {
            error = "cannot be opened";
            return false;
        }
        wav = WavLayout{};
        error.clear();
        read = ReadWholeLayout(bytes.View(), wav, error);
    }
    if (!*read) return false;
    info = {wav.channels, wav.sampleRate, std::int64_t(wav.Frames())};
    return true;
}

bool DecodeOgg(std::string_view bytes, AudioClipData& out, std::string& error) {
#ifdef STACKSLICE_HAS_VORBIS
    int code = 0;
    stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()), &code, nullptr);
    if (!v) {
        error = "not a readable Ogg Vorbis stream (stb_vorbis error " + std::to_string(code) + ")";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.channels < 1 || info.channels > 2) {
        stb_vorbis_close(v);
        error = std::to_string(info.channels) + " channels (mono or stereo are read)";
        return false;
    }
    AudioClipData decoded;
    decoded.channels = info.channels;
    decoded.sampleRate = int(info.sample_rate);
    float buffer[4096];
    for (;;) {
        const int frames = stb_vorbis_get_samples_float_interleaved(v, info.channels, buffer, 4096);
        if (frames <= 0) break;
        decoded.samples.insert(decoded.samples.end(), buffer, buffer + frames * info.channels);
    }
    const int failed = stb_vorbis_get_error(v);
    stb_vorbis_close(v);
    if (failed != VORBIS__no_error && failed != VORBIS_need_more_data && decoded.samples.empty()) {
        error = "a damaged Ogg Vorbis stream (stb_vorbis error " + std::to_string(failed) + ")";
        return false;
    }
    out = std::move(decoded);
    return true;
#else
    (void)bytes;
    (void)out;
    error = "this build has no Ogg Vorbis decoder (stb_vorbis)";
    return false;
#endif
}

bool IsWav(const std::filesystem::path& file) { return Lower(file.extension().string()) == ".wav"; }

bool Supported(const std::filesystem::path& file) {
    const std::string ext = Lower(file.extension().string());
    return ext == ".wav" || ext == ".ogg";
}

bool DecodeFile(const std::filesystem::path& file, AudioClipData& out, std::string& error) {
    FileBytes bytes;
    if (!bytes.Open(file)) {
        error = "cannot be opened";
        return false;
    }
    const std::string ext = Lower(file.extension().string());
    if (ext == ".wav") {
        const DecodeFn wav = g_wav.load();
        if (!wav) return DecodeWav(bytes.View(), out, error);
        // A backend's reader runs on one thread at a time: SDL's sets its
        // converters up on first use without a lock, and two start-up
        // threads at once made it refuse a clip now and then.
        static std::mutex backendReader;
        std::lock_guard lock(backendReader);
        return wav(bytes.View(), out, error);
    }
    if (ext == ".ogg") return DecodeOgg(bytes.View(), out, error);
    error = "not a .wav or .ogg file";
    return false;
}

void SetWavDecoder(DecodeFn decoder) { g_wav = decoder; }

}  // namespace Engine::AudioDecoders
