// The framework's log: four levels, each opened or closed through one bit mask. An entry
// is one line: a level tag, the local time, the frame number and the message with the
// caller's values filled in; it goes to the engine's channel of matching severity.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace engine {
class Object;
}

namespace Corvane {

class XLog {
public:
    // Bit flags. Scoped, since the level names are also the names of the operations.
    enum class LogType : int { Debug = 1, Info = 2, Warn = 4, Error = 8, All = 15 };
    static constexpr LogType All = LogType::All;

    static void OpenLog(LogType logType) noexcept { OpenLog(static_cast<int>(logType)); }
    static void CloseLog(LogType logType) noexcept { CloseLog(static_cast<int>(logType)); }
    // True when at least one of the given levels is open.
    [[nodiscard]] static bool IsLog(LogType logType) noexcept { return IsLog(static_cast<int>(logType)); }
    // The same on a raw mask, e.g. LogType::Debug | LogType::Warn.
    // The levels open are the current engine's: every level, until closed.
    static void OpenLog(int logType) noexcept;
    static void CloseLog(int logType) noexcept;
    [[nodiscard]] static bool IsLog(int logType) noexcept;

#define CORVANE_XLOG_LEVEL(Name)                                                                          \
    static void Name(std::string_view message) { LogImpl(nullptr, LogType::Name, message, {}); }          \
    static void Name(std::string_view key, const engine::Values& values) {                                \
        LogImpl(nullptr, LogType::Name, key, values);                                                     \
    }                                                                                                     \
    static void Name(const engine::Object* context, std::string_view message) {                           \
        LogImpl(context, LogType::Name, message, {});                                                     \
    }                                                                                                     \
    static void Name(const engine::Object* context, std::string_view key, const engine::Values& values) { \
        LogImpl(context, LogType::Name, key, values);                                                     \
    }
    CORVANE_XLOG_LEVEL(Debug)
    CORVANE_XLOG_LEVEL(Info)
    CORVANE_XLOG_LEVEL(Warn)
    CORVANE_XLOG_LEVEL(Error)
#undef CORVANE_XLOG_LEVEL

    // Writes one entry; at a closed level nothing is formatted at all. Only the single
    // levels 1, 2, 4 and 8 write; any other value (3, All, ...) writes nothing.
    static void LogImpl(const engine::Object* context, LogType logType, std::string_view message,
                        const engine::Values& values) {
        LogImpl(context, static_cast<int>(logType), message, values);
    }
    static void LogImpl(const engine::Object* context, int logType, std::string_view message,
                        const engine::Values& values);
    // "-(HH:mm:ss)-[frame]:msg", msg untouched.
    [[nodiscard]] static std::string AddTimeStamp(std::string_view msg);
    // `key` with its placeholders filled, or "<Parse Log Error> : " + key when that fails.
    [[nodiscard]] static std::string ParseMessage(std::string_view key, const engine::Values& values);
};

// Masks of several levels: LogType::Debug | LogType::Warn is an int for OpenLog and friends.
[[nodiscard]] constexpr int operator|(XLog::LogType a, XLog::LogType b) noexcept {
    return static_cast<int>(a) | static_cast<int>(b);
}
[[nodiscard]] constexpr int operator|(int a, XLog::LogType b) noexcept { return a | static_cast<int>(b); }

}  // namespace Corvane
