// The channel through which the game's parts talk: named events with ordered handlers,
// named commands made afresh for each send, and one model per class.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Value.h"
#include "framework/ClassName.h"
#include "framework/IController.h"
#include "framework/XCommand.h"
#include "framework/XEventHandler.h"
#include "framework/XEventHandlerList.h"
#include "framework/XLog.h"
#include "framework/XMessage.h"
#include "framework/XModel.h"

namespace Corvane {

class XController : public IController {
public:
    // Creates the three empty maps.
    void Init();

    void RegisterEvent(const std::string& eventName, XEventHandler handler);
    // Calls every handler of the name, in registration order, before returning. An unknown
    // name logs a warning; nothing a handler raises is caught.
    void SendEvent(const std::string& eventName, const engine::Values& message = {});
    void RemoveEvent(const std::string& eventName, const XEventHandler& handler);
    [[nodiscard]] bool ContainsEvent(const std::string& eventName) const;
    void RemoveAllEvent();

    // The first registration of a name wins.
    template <class T>
    void RegisterCommand(const std::string& commandName) {
        static_assert(std::is_base_of_v<XCommand, T>);
        Maps().commands.try_emplace(commandName, [] { return std::unique_ptr<XCommand>(new T()); });
    }
    void RemoveCommand(const std::string& commandName);
    void SendCommand(const XMessage& message);
    void SendCommand(const std::string& commandName, const engine::Values& body);

    template <class T>
    void RegisterModel() {
        static_assert(std::is_base_of_v<XModel, T>);
        const std::string& name = SimpleClassName<T>();
        XLog::Info("model name : {0}", {name});
        if (Maps().models.count(name)) {
            XLog::Warn("Register Model Fail.because the {0} has exists.", {name});
            return;
        }
        std::unique_ptr<XModel> model(new T());
        model->Init();  // stored only once Init has returned
        Maps().models.emplace(name, std::move(model));
    }

    // Raises MissingKeyError for a model that is not registered (yet).
    template <class T>
    [[nodiscard]] T* GetModel() {
        const std::string& name = SimpleClassName<T>();
        auto it = Maps().models.find(name);
        if (it == Maps().models.end()) {
            throw engine::MissingKeyError("The given key '" + name + "' was not present in the dictionary.");
        }
        // Two classes of one simple name in different namespaces would share the key.
        T* model = dynamic_cast<T*>(it->second.get());
        if (model == nullptr) {
            throw engine::CastError("The model registered as '" + name + "' is not a " +
                                    DemangledName(typeid(T), false) + ".");
        }
        return model;
    }

private:
    struct MapSet {
        std::map<std::string, XEventHandlerList> events;
        std::map<std::string, std::function<std::unique_ptr<XCommand>()>> commands;
        std::map<std::string, std::unique_ptr<XModel>> models;
    };
    MapSet& Maps();
    [[nodiscard]] const MapSet& Maps() const;
    std::unique_ptr<MapSet> m_maps;
};

}  // namespace Corvane
