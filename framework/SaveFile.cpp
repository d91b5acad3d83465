#include "framework/SaveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/Object.h"
#include "engine/reflect/TypeInfo.h"

namespace Varrow {

namespace {

std::function<void(const std::filesystem::path&)>& BeforeRenameHook() {
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}

std::string Reason(int error) { return std::strerror(error); }

const Engine::TypeInfo& TypeOf(const Engine::Object& object) {
    const Engine::TypeInfo* type = object.Type();
    if (!type)
        throw std::logic_error(fmt::format("save file of '{}': its type is not registered: register it in the layer's Register function",
                                           object.Name()));
    return *type;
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
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) throw SaveFileError(path, "read", Reason(errno));
    std::string text;
    char buf[8192];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    const bool failed = std::ferror(f);
    const int error = errno;
    std::fclose(f);
    if (failed) throw SaveFileError(path, "read", Reason(error));
    if (text.starts_with(ByteOrderMark)) text.erase(0, ByteOrderMark.size());
    return text;
}

void SaveFile::WriteAtomic(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path temp = path.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw SaveFileError(path, "write", "cannot create " + temp.string() + ": " + Reason(errno));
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
