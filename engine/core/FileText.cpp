#include "engine/core/FileText.h"

#include <cerrno>
#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define STACKSLICE_POSIX_FILES 1
#endif

namespace Engine {

#ifdef STACKSLICE_POSIX_FILES
bool ReadFileText(const std::filesystem::path& file, std::string& out) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // One byte more than the size: a read that fills it shows the file went on.
    const std::size_t expected = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 ? std::size_t(st.st_size) : 0;
    out.resize(expected + 1);
    std::size_t got = 0;
    bool ok = true;
    for (;;) {
        if (got == out.size()) out.resize(out.size() * 2);
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            break;
        }
        got += std::size_t(n);
        // A regular file read short of what was asked is at its end.
        if (n == 0 || (expected > 0 && got <= expected)) break;
    }
    ::close(fd);
    out.resize(got);
    return ok;
}
#else
bool ReadFileText(const std::filesystem::path& file, std::string& out) {
    std::FILE* f = std::fopen(file.string().c_str(), "rb");
    if (!f) return false;
    out.clear();
    char buffer[16384];
    for (std::size_t n = 0; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) out.append(buffer, n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}
#endif

}  // namespace Engine
