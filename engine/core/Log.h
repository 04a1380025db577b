// The engine's log: three channels, each taking a composite format pattern with values
// and an optional context object. Where the lines go is a pluggable sink.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

class Object;

enum class LogChannel { Info, Warning, Error };

class ILogSink {
public:
    virtual ~ILogSink() = default;
    // `context` is null or a live object the line refers to.
    virtual void Write(LogChannel channel, std::string_view line, const Object* context) = 0;
};

class Log {
public:
    // The pattern's placeholders are filled from `values`; a mismatch raises FormatError.
    static void Info(std::string_view pattern, std::span<const Value> values = {},
                     const Object* context = nullptr);
    static void Warning(std::string_view pattern, std::span<const Value> values = {},
                        const Object* context = nullptr);
    static void Error(std::string_view pattern, std::span<const Value> values = {},
                      const Object* context = nullptr);
    static void Write(LogChannel channel, std::string_view pattern, std::span<const Value> values,
                      const Object* context);
    // Writes `line` as it is, without formatting (engine-internal reports).
    static void Raw(LogChannel channel, std::string_view line, const Object* context = nullptr);

    // The sink in use; null restores the default one (standard error).
    static void SetSink(ILogSink* sink) noexcept;
    [[nodiscard]] static ILogSink* Sink() noexcept;
};

// Keeps every line; for tests.
class MemoryLogSink : public ILogSink {
public:
    struct Entry {
        LogChannel channel;
        std::string line;
        std::string context;  // name of the context object, empty without one
    };
    void Write(LogChannel channel, std::string_view line, const Object* context) override;
    void Clear() { entries.clear(); }
    [[nodiscard]] std::vector<std::string> Lines(LogChannel channel) const;
    [[nodiscard]] bool Contains(std::string_view text) const;
    std::vector<Entry> entries;
};

// Installs a MemoryLogSink for the lifetime of the guard.
class ScopedLogCapture {
public:
    ScopedLogCapture() : m_previous(Log::Sink()) { Log::SetSink(&sink); }
    ~ScopedLogCapture() { Log::SetSink(m_previous); }
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    MemoryLogSink sink;

private:
    ILogSink* m_previous;
};

}  // namespace engine
