#pragma once
// SaveFile: the pieces every player file of the framework is made of.
//
// Guarantees:
// - WriteAtomic replaces a file whole or not at all: it writes a temporary
//   file of its own next to the target (a new name per save, created
//   exclusively, never through a link), flushes it to disk, then renames it
//   over the target. A crash or a full disk before the rename leaves the old
//   file as it was; two games saving at once each put a whole file in place.
//   A failure raises SaveFileError naming the path and the reason and leaves
//   no temporary file; one left by a killed save ("<name>.<pid>-<n>.tmp")
//   is removed by a later save once it is StaleTemporaryAge old.
// - ReadText reads regular files only and at most MaxFileSize bytes: a FIFO,
//   a device or an oversized file is refused with SaveFileError, at once.
// - ReadSavedFields changes the object only when the whole file is good: it
//   reads the file into a fresh object of the same type first and applies
//   the values only when that succeeded. A refused file raises
//   Engine::ContentError naming the file and what is wrong.
//
// The text form: UTF-8 that starts with the byte-order mark, one JSON object
// whose keys are the object's saved fields in their declared order, compact
// (no white space) or indented (one key per line). Reading accepts both
// forms, with or without the mark; it overwrites only the saved fields whose
// keys are present and ignores every other key.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/reflect/Codec.h"

namespace Engine {
class Object;
}

namespace Varrow {

// A player file could not be read or written; what() is one line.
class SaveFileError : public std::runtime_error {
public:
    SaveFileError(const std::filesystem::path& path, std::string_view action, std::string reason);
    const std::filesystem::path& Path() const { return _path; }
    const std::string& Reason() const { return _reason; }

private:
    std::filesystem::path _path;
    std::string _reason;
};

class SaveFile {
public:
    static constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    // The largest save file read; the game's files hold a few hundred bytes.
    static constexpr std::uintmax_t MaxFileSize = 4u << 20;
    static constexpr std::chrono::minutes StaleTemporaryAge{10};

    // True when a file (not a folder) is at the path.
    static bool Exists(const std::filesystem::path& path);
    // The whole file as text, without a leading byte-order mark.
    static std::string ReadText(const std::filesystem::path& path);
    // Replaces the file with `bytes` (see the guarantees above).
    static void WriteAtomic(const std::filesystem::path& path, std::string_view bytes);

    // Moves a refused file out of the way and returns where it went: the
    // newest is "<name>.bad", those set aside before it move on to
    // "<name>.bad.2" ... "<name>.bad.5"; only a sixth, the oldest, is removed.
    // Raises SaveFileError when the file cannot be moved.
    static constexpr int KeptAside = 5;
    static std::filesystem::path SetAside(const std::filesystem::path& path);

    // The saved fields of a registered object, in declaration order.
    static Engine::Json SavedFields(const Engine::Object& object);
    // The byte-order mark followed by the JSON, compact or indented.
    static std::string FormatText(const Engine::Json& json, bool compressed);
    // Overwrites the object's saved fields from the text (see the guarantees).
    // `file` names the source in errors.
    static void ReadSavedFields(Engine::Object& object, std::string_view text, const std::string& file);

    // Tests only: called with the temporary file's path after it was flushed,
    // just before the rename; an exception thrown here aborts the write.
    static void SetBeforeRenameHook(std::function<void(const std::filesystem::path& temp)> hook);
};

}  // namespace Varrow
