#include "framework/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <fmt/format.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/Object.h"
#include "engine/platform/Application.h"
#include "engine/platform/Backend.h"
#include "engine/reflect/TypeInfo.h"

namespace Varrow {

namespace {

std::function<void(const std::filesystem::path&)>& BeforeRenameHook() {
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}

std::string Reason(int error) { return std::strerror(error); }

// Tells the backend a player file changed (the browser's copies it to disk).
void FilesWritten() {
    if (Engine::Backend* backend = Engine::Application::TryCurrentBackend()) backend->FilesWritten();
}

// "<target>.<pid>-<random>.tmp": unique per process and per save.
std::filesystem::path TemporaryName(const std::filesystem::path& target) {
    static std::mt19937_64 generator{std::random_device{}() ^ (std::uint64_t(::getpid()) << 32)};
    return fmt::format("{}.{}-{:012x}.tmp", target.string(), ::getpid(), generator() & 0xffffffffffffULL);
}

const Engine::TypeInfo& TypeOf(const Engine::Object& object) {
    const Engine::TypeInfo* type = object.Type();
    if (!type)
        throw std::logic_error(fmt::format("save file of '{}': its type is not registered: register it in the layer's Register function",
                                           object.Name()));
    return *type;
}

// A save killed between creating its temporary file and the rename leaves
// the file behind; one older than any save takes is removed by a later save.
void RemoveStaleTemporaries(const std::filesystem::path& target) {
    const std::string prefix = target.filename().string() + ".";
    const auto cutoff = std::filesystem::file_time_type::clock::now() - SaveFile::StaleTemporaryAge;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path().empty() ? "." : target.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() + 4 || !name.starts_with(prefix) || !name.ends_with(".tmp")) continue;
        std::error_code e;
        if (entry.is_regular_file(e) && entry.last_write_time(e) < cutoff && !e) std::filesystem::remove(entry.path(), e);
    }
}

}  // namespace

SaveFileError::SaveFileError(const std::filesystem::path& path, std::string_view action, std::string reason)
    : std::runtime_error(fmt::format("cannot {} {}: {}", action, path.string(), reason)),
      _path(path),
      _reason(std::move(reason)) {}

bool SaveFile::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec) && !std::filesystem::is_directory(path, ec);
}

std::string SaveFile::ReadText(const std::filesystem::path& path) {
    // Non-blocking open, so that a FIFO in the file's place cannot stall the
    // game; what is not a regular file (a FIFO, a device such as /dev/zero, a
    // socket) is refused before a byte is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) throw SaveFileError(path, "read", Reason(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw SaveFileError(path, "read", Reason(errno));
    if (!S_ISREG(st.st_mode)) throw SaveFileError(path, "read", "it is not a regular file");
    const auto tooLarge = [&] {
        return SaveFileError(path, "read", fmt::format("it is larger than the {} bytes a save file may have", MaxFileSize));
    };
    if (std::uintmax_t(st.st_size) > MaxFileSize) throw tooLarge();
    std::string text;
    text.reserve(std::size_t(st.st_size));
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw SaveFileError(path, "read", Reason(errno));
        if (n == 0) break;
        text.append(buf, std::size_t(n));
        if (text.size() > MaxFileSize) throw tooLarge();  // grew while being read
    }
    if (text.starts_with(ByteOrderMark)) text.erase(0, ByteOrderMark.size());
    return text;
}

void SaveFile::WriteAtomic(const std::filesystem::path& path, std::string_view bytes) {
    // A temporary file of this save alone: created exclusively (an existing
    // file or link at the name is never opened, so a link cannot redirect the
    // write), in the target's folder so that the rename stays on one file system.
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = TemporaryName(path);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        const int error = errno;
        if (fd < 0 && (error != EEXIST || attempt == 100))
            throw SaveFileError(path, "write", "cannot create " + temp.string() + ": " + Reason(error));
    }
    auto fail = [&](std::string reason, bool open) {
        if (open) ::close(fd);
        ::unlink(temp.c_str());
        throw SaveFileError(path, "write", std::move(reason));
    };
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(Reason(errno), true);
        done += std::size_t(n);
    }
    if (::fsync(fd) != 0) fail(Reason(errno), true);
    if (::close(fd) != 0) fail(Reason(errno), false);
    if (auto& hook = BeforeRenameHook()) {
        try {
            hook(temp);
        } catch (...) {
            ::unlink(temp.c_str());
            throw;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) fail(Reason(errno), false);
    // Make the rename itself durable; the data is already whole either way.
    std::filesystem::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    RemoveStaleTemporaries(path);
    FilesWritten();
}

std::filesystem::path SaveFile::SetAside(const std::filesystem::path& path) {
    const auto slot = [&](int i) {
        return std::filesystem::path(path.string() + (i == 0 ? ".bad" : fmt::format(".bad.{}", i + 1)));
    };
    const auto taken = [](const std::filesystem::path& p) {
        std::error_code ec;
        return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found;
    };
    // Shift the kept copies up to the first free slot (the last one when all are taken).
    int free = 0;
    while (free < KeptAside - 1 && taken(slot(free))) ++free;
    for (int i = free; i > 0; --i) {
        if (std::rename(slot(i - 1).c_str(), slot(i).c_str()) == 0) continue;
        const int error = errno;
        if (error != ENOENT)
            throw SaveFileError(path, "set aside", fmt::format("cannot move {} to {}: {}", slot(i - 1).string(),
                                                                slot(i).string(), Reason(error)));
    }
    if (std::rename(path.c_str(), slot(0).c_str()) != 0) throw SaveFileError(path, "set aside", Reason(errno));
    FilesWritten();
    return slot(0);
}

Engine::Json SaveFile::SavedFields(const Engine::Object& object) {
    const Engine::TypeInfo& type = TypeOf(object);
    Engine::WriteContext ctx;
    ctx.savedOnly = true;
    return Engine::WriteFields(type, type.cast(const_cast<Engine::Object*>(&object)), ctx);
}

std::string SaveFile::FormatText(const Engine::Json& json, bool compressed) {
    // Invalid UTF-8 in a string is replaced rather than refused, so a save never fails on it.
    const auto handler = Engine::Json::error_handler_t::replace;
    return std::string(ByteOrderMark) + (compressed ? json.dump(-1, ' ', false, handler) : json.dump(4, ' ', false, handler));
}

void SaveFile::ReadSavedFields(Engine::Object& object, std::string_view text, const std::string& file) {
    const Engine::TypeInfo& type = TypeOf(object);
    std::string body(text);
    if (body.starts_with(ByteOrderMark)) body.erase(0, ByteOrderMark.size());
    const Engine::Json j = Engine::ContentLoader::ParseText(body, file);
    Engine::ReadContext ctx(file);
    ctx.lenient = true;
    ctx.savedOnly = true;
    if (!j.is_object()) ctx.Fail("a JSON object with the saved fields of " + type.name);
    if (!type.create) throw std::logic_error("save file of type " + type.name + ": the type cannot be created");
    // Read into a fresh object first: a bad value leaves `object` untouched.
    const std::unique_ptr<Engine::Object> scratch = type.create();
    Engine::ReadFields(type, j, type.cast(scratch.get()), ctx);
    Engine::ReadFields(type, j, type.cast(&object), ctx);
}

void SaveFile::SetBeforeRenameHook(std::function<void(const std::filesystem::path& temp)> hook) {
    BeforeRenameHook() = std::move(hook);
}

}  // namespace Varrow
