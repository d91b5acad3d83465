#pragma once
// Single-line info and error logs. Line breaks in a message become spaces so
// every entry stays one line. Tests capture the lines through SetSink.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view message);
    static void Error(std::string_view message);
    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        Info(std::string_view(fmt::format(f, std::forward<A>(a)...)));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        Error(std::string_view(fmt::format(f, std::forward<A>(a)...)));
    }

    // Replaces the sink (default: info to stdout, errors to stderr); returns the old one.
    static Sink SetSink(Sink sink);
    static void Write(LogLevel level, std::string_view message);
};

}  // namespace Engine
