/*
 * Keeps the last text in the engine's context and passes it on to a sink when one is installed.
 */
#include "engine/runtime/Clipboard.h"

#include <utility>

#include "engine/core/Engine.h"

namespace engine {
namespace {
struct State {
    Clipboard::Sink sink;
    std::string text;
};
State& S() { return Engine::Current().Context().Get<State>(); }
}  // namespace

void Clipboard::SetSink(Sink sink) { S().sink = std::move(sink); }

void Clipboard::SetText(std::string text) {
    // Stored before the sink runs, so Text already returns the new text from inside it.
    S().text = std::move(text);
    if (S().sink) S().sink(S().text);
}

const std::string& Clipboard::Text() { return S().text; }

}  // namespace engine
