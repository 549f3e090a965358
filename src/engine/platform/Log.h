// The platform log: one line per message, to stderr and (once a file is set) to a rotating
// file in the writable folder. Tests capture lines with log::Capture.
#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

namespace log {

/// Also writes the log to `path` (rotating, a few MiB). Safe to call again with another path.
void setFile(const std::string& path);
/// Lines below `level` are dropped (default Info; the environment TD_LOG_LEVEL may say
/// debug, info, warn or error).
void setLevel(LogLevel level);
/// Writes out what the log holds (the console and the file); at the end of a run.
void flush();
void write(LogLevel level, std::string_view message);

template <typename... Args>
void debug(fmt::format_string<Args...> f, Args&&... args) {
    write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void info(fmt::format_string<Args...> f, Args&&... args) {
    write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void warn(fmt::format_string<Args...> f, Args&&... args) {
    write(LogLevel::Warn, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void error(fmt::format_string<Args...> f, Args&&... args) {
    write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

/// Records every line written while it lives (captures nest; each sees all lines), from any
/// thread.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    /// A copy of the lines so far from the `first` on: another thread may be writing the next
    /// one.
    std::vector<Line> lines(std::size_t first = 0) const;
    /// Lines at `level` or above.
    std::size_t count(LogLevel atLeast = LogLevel::Warn) const;
    /// Lines containing `needle`.
    std::size_t countContaining(std::string_view needle) const;
    void clear();

private:
    friend void write(LogLevel, std::string_view);
    std::vector<Line> m_lines;
};

}  // namespace log
}  // namespace engine
