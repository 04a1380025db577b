/*
 * Turns log calls into finished lines and hands them to the sink kept in the current engine's
 * context. Info, Warning and Error go through Write, which fills the pattern first, while Raw
 * passes its text on untouched. Because the sink pointer belongs to the engine's state, a fresh
 * engine starts on standard error again.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

class StderrSink : public ILogSink {
public:
    void Write(LogChannel channel, std::string_view line, const Object* context) override {
        const char* tag = channel == LogChannel::Error     ? "error"
                          : channel == LogChannel::Warning ? "warning"
                                                           : "info";
        if (context) {
            // The explicit length is needed because a string_view need not end in a null
            // character.
            std::fprintf(stderr, "[%s] (%s) %.*s", tag, context->Name().c_str(),
                         static_cast<int>(line.size()), line.data());
        } else {
            std::fprintf(stderr, "[%s] %.*s", tag, static_cast<int>(line.size()), line.data());
        }
        // Adds a newline only where the line lacks one; the empty test comes first because back()
        // needs a character.
        if (line.empty() || line.back() != '\n') std::fputc('\n', stderr);
    }
};

struct State {
    StderrSink standardError;
    // Points into this same State, so the default sink lives exactly as long as the pointer to it.
    ILogSink* sink = &standardError;
    std::mutex writing;  // lines come out whole, whichever thread writes
};

State& S() noexcept { return Engine::Current().Context().Get<State>(); }

}  // namespace

void Log::Write(LogChannel channel, std::string_view pattern, std::span<const Value> values,
                const Object* context) {
    // Formatting comes first, so a mismatched pattern throws before the sink has seen anything.
    const std::string line = Format(pattern, values);
    // A destroyed object is passed as null, since sinks call Name() on whatever they get.
    S().sink->Write(channel, line, context && !context->IsDestroyed() ? context : nullptr);
}

void Log::Raw(LogChannel channel, std::string_view line, const Object* context) {
    State& s = S();
    const std::lock_guard<std::mutex> lock(s.writing);
    s.sink->Write(channel, line, context && !context->IsDestroyed() ? context : nullptr);
}

void Log::Info(std::string_view p, std::span<const Value> v, const Object* c) {
    Write(LogChannel::Info, p, v, c);
}
void Log::Warning(std::string_view p, std::span<const Value> v, const Object* c) {
    Write(LogChannel::Warning, p, v, c);
}
void Log::Error(std::string_view p, std::span<const Value> v, const Object* c) {
    Write(LogChannel::Error, p, v, c);
}

// The sink is borrowed, not owned: it must outlive its use here, or be replaced before it goes.
void Log::SetSink(ILogSink* sink) noexcept { S().sink = sink ? sink : &S().standardError; }
ILogSink* Log::Sink() noexcept { return S().sink; }

void MemoryLogSink::Write(LogChannel channel, std::string_view line, const Object* context) {
    // Copies the line and the name, as neither the caller's text nor the object need outlive the
    // call.
    entries.push_back({channel, std::string(line), context ? context->Name() : std::string()});
}

std::vector<std::string> MemoryLogSink::Lines(LogChannel channel) const {
    std::vector<std::string> out;
    for (const auto& e : entries) {
        if (e.channel == channel) out.push_back(e.line);
    }
    return out;
}

bool MemoryLogSink::Contains(std::string_view text) const {
    for (const auto& e : entries) {
        if (e.line.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
