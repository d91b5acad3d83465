/*
 * Flattens each message to one line and passes it to a replaceable sink; the default one flushes
 * after every line.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace Engine {

namespace {
void DefaultSink(LogLevel level, const std::string& line) {
    std::FILE* out = level == LogLevel::Error ? stderr : stdout;
    std::fputs(line.c_str(), out);
    std::fputc('\n', out);
    std::fflush(out);
}
Log::Sink& CurrentSink() {
    // Built on first use, so logging during static initialisation finds a ready sink.
    static Log::Sink sink = DefaultSink;
    return sink;
}
}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

Log::Sink Log::SetSink(Sink sink) {
    Sink old = std::move(CurrentSink());
    // An empty sink restores the default, since calling an empty std::function throws.
    CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
    return old;
}

void Log::Write(LogLevel level, std::string_view message) {
    std::string line(message);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    CurrentSink()(level, line);
}

}  // namespace Engine
