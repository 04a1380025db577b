/*
 * Writes each call and its arguments to the debug log and does nothing else, so no score or
 * achievement is kept and the calls work in any order, even without Init.
 */
#include "game/plugins/XEditorGameCenter.h"

#include "framework/XLog.h"

using Corvane::XLog;

void XEditorGameCenter::Init() { XLog::Debug("init game center"); }

void XEditorGameCenter::Open() { XLog::Debug("Open GameCenter"); }

void XEditorGameCenter::AddScore(const std::string& id, int value) {
    XLog::Debug("AddScore to GameCenter : {0}, {1}", {engine::Value(id), engine::Value(value)});
}

void XEditorGameCenter::AddAchievement(const std::string& id, double percentage) {
    XLog::Debug("AddAchievement to GameCenter : {0}, {1}", {engine::Value(id), engine::Value(percentage)});
}
