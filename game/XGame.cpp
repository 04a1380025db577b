/*
 * Registers the UI, language, plug-in and storage managers on the facade; StartUp runs this first
 * because its next steps fetch them.
 */
#include "game/XGame.h"

#include "framework/XIl8NManager.h"
#include "framework/XPluginSDK.h"
#include "framework/XStorageManager.h"
#include "framework/XUIManager.h"
#include "game/XGameFacade.h"

void XGame::InitManager() {
    XGameFacade* f = XGameFacade::Instance();
    f->RegisterManager<Corvane::XUIManager>();
    f->RegisterManager<Corvane::XIl8NManager>();
    f->RegisterManager<Corvane::XPluginSDK>();
    f->RegisterManager<Corvane::XStorageManager>();
}
