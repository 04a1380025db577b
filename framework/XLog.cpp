/*
 * Filters entries by a bit mask, stamps them and passes them to the engine's log. LogImpl checks
 * the mask, picks tag and channel from the level, and leaves the filling in of the values to the
 * engine. ParseMessage formats text on its own and does not consult the mask.
 */
#include "framework/XLog.h"

#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Time.h"

namespace Corvane {
namespace {

struct LogFilter {
    int open = static_cast<int>(XLog::LogType::All);
};

// The mask lives in the engine's context, not in a static, so it goes with the current engine.
int& Open() noexcept { return engine::Engine::Current().Context().Get<LogFilter>().open; }

}  // namespace

void XLog::OpenLog(int logType) noexcept { Open() |= logType; }
// Clears just the given bits: closing 4 on a mask of 15 leaves 11.
void XLog::CloseLog(int logType) noexcept { Open() &= ~logType; }
bool XLog::IsLog(int logType) noexcept { return (logType & Open()) != 0; }

std::string XLog::AddTimeStamp(std::string_view msg) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char clock[16];
    std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
    std::string out;
    // The stamp takes 15 characters besides the frame number, so 32 leaves room for 17 digits.
    out.reserve(msg.size() + 32);
    out += "-(";
    out += clock;
    out += ")-[";
    out += std::to_string(engine::Time::FrameCount());
    out += "]:";
    out += msg;
    return out;
}

void XLog::LogImpl(const engine::Object* context, int logType, std::string_view message,
                   const engine::Values& values) {
    if (!IsLog(logType)) return;
    const char* tag = nullptr;
    engine::LogChannel channel = engine::LogChannel::Info;
    switch (static_cast<LogType>(logType)) {
        case LogType::Debug: tag = "<DEBUG>"; break;
        case LogType::Info: tag = "<INFO>"; break;
        case LogType::Warn:
            tag = "<WARN>";
            channel = engine::LogChannel::Warning;
            break;
        case LogType::Error:
            tag = "<ERROR>";
            channel = engine::LogChannel::Error;
            break;
        default: return;
    }
    // The stamp holds no braces, so the caller's placeholders are the only ones in the line.
    const std::string line = tag + AddTimeStamp(message) + "\n";
    // A destroyed object is dropped as context, but the entry is still written.
    if (context && context->IsDestroyed()) context = nullptr;
    engine::Log::Write(channel, line, values, context);
}

std::string XLog::ParseMessage(std::string_view key, const engine::Values& values) {
    try {
        return engine::Format(key, values);
    } catch (...) { return "<Parse Log Error> : " + std::string(key); }
}

}  // namespace Corvane
