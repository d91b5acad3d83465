#pragma once
// ParseAhead: content files read and parsed on other threads while the main
// thread does something else (registering types, building what it has), so
// that start-up waits for the slowest file rather than for all of them.
//
// Prepare(files) queues the files; ContentLoader::ParseText(text, file)
// takes the prepared document of `file` when it was read from the same text
// (waiting for it if it is still being read), and parses the text itself
// otherwise. A prepared document is used once. Nothing else changes: a file
// is refused with the same error at the same moment as without it (the
// refusal is kept and raised where the file is parsed), and a file that
// cannot be read is left to the loader to report.
//
// A scene file prepared this way also prepares the templates its objects
// name (content/templates/<name>.json), as loading it will build them.
// Builds without threads (the browser's) prepare nothing.
//
// Post(task) runs other start-up work on the same threads (decoding sounds).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/JsonDocument.h"

namespace Engine::ParseAhead {

void Prepare(const std::vector<std::filesystem::path>& files);

// The prepared reading of `file`, if it was read from `text`: the document
// (true) or the refusal (false) in `error`. Nullopt: not prepared.
std::optional<bool> Take(const std::string& text, const std::string& file, Json& out, JsonReadError& error);

// The prepared reading of `file` as it was read ahead, for a caller that
// has not read the file itself (its text would only be compared): the file
// is then read once. Nullopt: not prepared, or it could not be read.
std::optional<bool> TakeFile(const std::string& file, Json& out, JsonReadError& error);

// Runs `task` on one of the threads, after what is queued before it. A task
// may not run at all (the browser's build, a Clear or the end of the run
// before its turn): whoever waits for it must be able to do its work itself.
void Post(std::function<void()> task);

// Drops what was prepared and not taken (a run that ends, a test).
void Clear();

}  // namespace Engine::ParseAhead
