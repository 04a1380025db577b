#include "game/XGame.h"

#include "framework/XIl8NManager.h"
#include "framework/XPluginSDK.h"
#include "framework/XStorageManager.h"
#include "framework/XUIManager.h"
#include "game/XGameFacade.h"

XGameFacade* XGame::Facade() { return XGameFacade::Instance(); }

Corvane::XController* XGame::Controller() { return XGameFacade::Instance()->Controller(); }

void XGame::InitManager() {
    XGameFacade* f = XGameFacade::Instance();
    f->RegisterManager<Corvane::XUIManager>();
    f->RegisterManager<Corvane::XIl8NManager>();
    f->RegisterManager<Corvane::XPluginSDK>();
    f->RegisterManager<Corvane::XStorageManager>();
}

Corvane::XUIManager* XGame::UIManager() {
    return XGameFacade::Instance()->GetManager<Corvane::XUIManager>();
}

Corvane::XPluginSDK* XGame::PluginsSDK() {
    return XGameFacade::Instance()->GetManager<Corvane::XPluginSDK>();
}

Corvane::XStorageManager* XGame::StorageManager() {
    return XGameFacade::Instance()->GetManager<Corvane::XStorageManager>();
}

Corvane::XIl8NManager* XGame::Il18Manager() {
    return XGameFacade::Instance()->GetManager<Corvane::XIl8NManager>();
}
