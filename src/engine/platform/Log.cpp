/*
 * Hands each message first to the live captures and then, if its level passes, to one spdlog
 * logger that writes to stderr and, after setFile(), to a rotating file. Loggers and captures
 * share a single State, made on first use. A Capture enrols its own address there while it lives,
 * and its lines are guarded by the State's mutex, not by one of its own.
 */
#include "engine/platform/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace engine::log {

namespace {

struct State {
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::sink> fileSink;
    LogLevel level = LogLevel::Info;
    /// Guards the captures and their lines: a thread of its own (the local server in a test's
    /// process) logs while the main thread does and reads what was captured.
    std::mutex captureMutex;
    std::vector<Capture*> captures;

    State() {
        auto console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        logger = std::make_shared<spdlog::logger>("korvat", console);
        logger->set_pattern("[%H:%M:%S.%e] %^%l%$ %v");
        // The logger itself lets everything through, so `level` is the one threshold, checked in
        // write().
        logger->set_level(spdlog::level::trace);
        // Lines below Warn may sit in a buffer until a warning, or flush(), pushes them out.
        logger->flush_on(spdlog::level::warn);
        if (const char* env = std::getenv("TD_LOG_LEVEL")) {
            std::string v = env;
            // An unset or unknown value, like "info", leaves the default.
            if (v == "debug") level = LogLevel::Debug;
            else if (v == "warn") level = LogLevel::Warn;
            else if (v == "error") level = LogLevel::Error;
        }
    }
};

State& state() {
    static State s;
    return s;
}

spdlog::level::level_enum toSpd(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warn: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

// The old sink is dropped before the new one opens, so the same path can be given again. If
// opening fails, fileSink stays null and the warning goes to the console alone.
void setFile(const std::string& path) {
    State& s = state();
    auto& sinks = s.logger->sinks();
    if (s.fileSink) {
        sinks.erase(std::remove(sinks.begin(), sinks.end(), s.fileSink), sinks.end());
        s.fileSink.reset();
    }
    try {
        // Each file grows to 4 MiB (4 << 20), with two older ones kept beside it.
        s.fileSink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, 4 << 20, 2);
        sinks.push_back(s.fileSink);
    } catch (const spdlog::spdlog_ex& e) {
        write(LogLevel::Warn, std::string("log: cannot open log file ") + path + ": " + e.what());
    }
}

void flush() {
    state().logger->flush();
}

void setLevel(LogLevel level) { state().level = level; }

void write(LogLevel level, std::string_view message) {
    State& s = state();
    {
        // Captures are fed before the level check, so a test sees Debug lines even when the log is
        // set to Error. The lock ends before the slower output.
        std::lock_guard lock(s.captureMutex);
        for (Capture* c : s.captures) {
            c->m_lines.push_back({level, std::string(message)});
        }
    }
    if (level < s.level) {
        return;
    }
    // The text is passed as an argument, not as the format, so braces in a message are printed as
    // they are.
    s.logger->log(toSpd(level), "{}", message);
}

Capture::Capture() {
    std::lock_guard lock(state().captureMutex);
    state().captures.push_back(this);
}

Capture::~Capture() {
    std::lock_guard lock(state().captureMutex);
    auto& v = state().captures;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

std::vector<Capture::Line> Capture::lines(std::size_t first) const {
    std::lock_guard lock(state().captureMutex);
    // With five lines, `first` = 3 gives the last two; a `first` at or past the end gives none.
    return first < m_lines.size() ? std::vector<Line>(m_lines.begin() + static_cast<std::ptrdiff_t>(first), m_lines.end())
                                  : std::vector<Line>();
}

void Capture::clear() {
    std::lock_guard lock(state().captureMutex);
    m_lines.clear();
}

std::size_t Capture::count(LogLevel atLeast) const {
    std::lock_guard lock(state().captureMutex);
    // Relies on LogLevel being declared from least to most severe.
    return static_cast<std::size_t>(std::count_if(
        m_lines.begin(), m_lines.end(), [&](const Line& l) { return l.level >= atLeast; }));
}

std::size_t Capture::countContaining(std::string_view needle) const {
    std::lock_guard lock(state().captureMutex);
    return static_cast<std::size_t>(
        std::count_if(m_lines.begin(), m_lines.end(),
                      [&](const Line& l) { return l.text.find(needle) != std::string::npos; }));
}

}  // namespace engine::log
