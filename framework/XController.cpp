/*
 * Routes named events to handler lists and named commands to factories, all held in one MapSet.
 * Init must run first: the other methods reach the set through Maps(), which raises
 * NullReferenceError until it exists. Sending an event reuses the registered handlers, while
 * sending a command builds a new object for that one send. An unknown name is logged when sending
 * and ignored when removing.
 */
#include "framework/XController.h"

namespace Corvane {

// A second call replaces the whole set, dropping the registered events, commands and models.
void XController::Init() { m_maps = std::make_unique<MapSet>(); }

XController::MapSet& XController::Maps() {
    if (!m_maps) throw engine::NullReferenceError("XController used before Init.");
    return *m_maps;
}

const XController::MapSet& XController::Maps() const {
    if (!m_maps) throw engine::NullReferenceError("XController used before Init.");
    return *m_maps;
}

void XController::RegisterEvent(const std::string& eventName, XEventHandler handler) {
    auto& events = Maps().events;
    auto it = events.find(eventName);
    if (it == events.end()) it = events.emplace(eventName, XEventHandlerList::Create()).first;
    it->second.Add(handler);
}

void XController::SendEvent(const std::string& eventName, const engine::Values& message) {
    auto& events = Maps().events;
    auto it = events.find(eventName);
    if (it == events.end()) {
        XLog::Warn("Send event fail, because the {0} name not find.", {eventName});
        return;
    }
    // Send snapshots the handlers before calling any, so the map may change under it.
    it->second.Send(message);
}

void XController::RemoveEvent(const std::string& eventName, const XEventHandler& handler) {
    auto& events = Maps().events;
    auto it = events.find(eventName);
    // The entry stays when its last handler goes: ContainsEvent still answers true, and a send
    // then calls nothing and logs no warning.
    if (it != events.end()) it->second.Remove(handler);
}

bool XController::ContainsEvent(const std::string& eventName) const {
    return Maps().events.count(eventName) != 0;
}

void XController::RemoveAllEvent() { Maps().events.clear(); }

void XController::RemoveCommand(const std::string& commandName) { Maps().commands.erase(commandName); }

void XController::SendCommand(const XMessage& message) {
    auto& commands = Maps().commands;
    auto it = commands.find(message.Name());
    if (it == commands.end()) {
        XLog::Warn("Send command fail. because the {0} not find.", {message.Name()});
        return;
    }
    // Owned by this call and destroyed when OnExecute returns or throws. The iterator is not used
    // again, so a command may remove its own name while it runs.
    std::unique_ptr<XCommand> command = it->second();
    command->OnExecute(message);
}

void XController::SendCommand(const std::string& commandName, const engine::Values& body) {
    // The whole array becomes one Value, so the message body is the list itself.
    SendCommand(XMessage(commandName, engine::Value(body)));
}

}  // namespace Corvane
