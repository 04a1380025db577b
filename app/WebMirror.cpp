// What the page's accessible copy of the screen shows (web/mirror.js): the screen's title,
// every button that can be pressed with its label, the board as a grid of cells lit or off
// with their row and column, and the level, lights on and steps. Read from the scene as it
// stands, in the game's language; a press on the copy is a tap at the same point.
#include <emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/Widgets.h"
#include "framework/XIl8NManager.h"
#include "game/XGame.h"
#include "game/model/XModelData.h"
#include "game/model/XModelMap.h"
#include "game/view/XGameMap.h"
#include "game/view/XItem.h"

namespace {

std::string Say(const std::string& key, const engine::Values& args = {}) {
    auto* il8n = XGame::Il18Manager();
    return il8n ? il8n->GetValueByKey(key, args) : key;
}

void Json(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += ' ';
        } else if (static_cast<unsigned char>(c) >= 0x20) {
            out += c;
        }
    }
    out += '"';
}

void Point(std::string& out, const engine::SceneObject& o) {
    const engine::Vec2 p = engine::Input::CanvasPoint(o);
    out += ",\"x\":" + std::to_string(p.x) + ",\"y\":" + std::to_string(p.y);
}

// The shown texts of `o` and what is under it, in drawing order.
void Texts(const engine::SceneObject& o, std::string& into) {
    if (!o.ActiveInHierarchy()) return;
    if (const auto* t = o.GetComponent<engine::Text>(); t && !t->text.empty()) {
        if (!into.empty()) into += ' ';
        into += t->text;
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) Texts(*o.Child(i), into);
}

// A button's label: its own texts, after the texts beside it (a switch's name); a picture
// button by what it does.
std::string Label(const engine::SceneObject& button) {
    std::string own;
    Texts(button, own);
    std::string beside;
    // Only within a row of its own (a switch and its name): on the screen itself, the texts
    // around a button are the screen's, not its label.
    const engine::SceneObject* parent = button.Parent();
    if (parent && parent->Parent() && parent->Parent()->Name() == "Canvas") parent = nullptr;
    if (parent) {
        for (size_t i = 0; i < parent->ChildCount(); ++i) {
            const engine::SceneObject* sibling = parent->Child(i);
            // A screen's title is the heading, not a word of each button.
            if (sibling == &button || !sibling->ActiveInHierarchy() || sibling->Name() == "Title") continue;
            if (const auto* t = sibling->GetComponent<engine::Text>(); t && !t->text.empty()) {
                if (!beside.empty()) beside += ' ';
                beside += t->text;
            }
        }
    }
    if (!own.empty()) return beside.empty() ? own : beside + " " + own;
    const std::string& name = button.Name();
    if (name == "Back" || name == "BackButton") return Say("A11yBack");
    if (name == "Setting") return Say("Settings");
    if (name == "Refresh") return Say("Restart");
    if (name == "Tip") return Say("A11yHint");
    if (name == "Undo") return Say("A11yUndo");
    if (button.GetComponent<XItem>()) return Say("A11yCentre");
    if (name == "MapArea" && button.Parent()) {
        // The tutorial's tap anywhere: it moves on from the tip it shows.
        std::string tip;
        if (const engine::SceneObject* tips = button.Parent()->FindChild("Tips")) Texts(*tips, tip);
        if (!tip.empty()) return tip;
    }
    return beside.empty() ? name : beside;
}

// The title of the topmost screen that has one; the level on the game screen.
std::string Title(const XGameMap* board) {
    std::string title = "Unlit";
    const engine::SceneObject* canvas = engine::SceneObject::Find("Canvas");
    if (!canvas) return title;
    for (size_t i = 0; i < canvas->ChildCount(); ++i) {
        const engine::SceneObject* screen = canvas->Child(i);
        if (!screen->ActiveInHierarchy()) continue;
        if (board && board->Owner()->Parent() == screen) {
            if (const auto* map = XGame::GetModel<XModelMap>()) title = Say("A11yLevel", {map->LevelId()});
        }
        std::vector<const engine::SceneObject*> todo{screen};
        while (!todo.empty()) {
            const engine::SceneObject* o = todo.back();
            todo.pop_back();
            if (!o->ActiveInHierarchy()) continue;
            const auto* t = o->GetComponent<engine::Text>();
            if (o->Name() == "Title" && t && !t->text.empty()) {
                title = t->text;
                break;
            }
            for (size_t k = 0; k < o->ChildCount(); ++k) todo.push_back(o->Child(k));
        }
    }
    return title;
}

// The texts of the screen `o` belongs to that are no button's: one line for the texts side
// by side under one parent (a row's name and value), in drawing order. The screen's title
// is left out: it is the heading.
void ScreenTexts(const engine::SceneObject& o, const std::string& title, std::vector<std::string>& lines) {
    if (!o.ActiveInHierarchy() || o.GetComponent<engine::Button>()) return;
    std::string line;
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        const engine::SceneObject& c = *o.Child(i);
        if (!c.ActiveInHierarchy() || c.GetComponent<engine::Button>()) continue;
        if (const auto* t = c.GetComponent<engine::Text>(); t && !t->text.empty() && t->text != title) {
            if (!line.empty()) line += ' ';
            line += t->text;
        }
    }
    if (!line.empty()) lines.push_back(line);
    for (size_t i = 0; i < o.ChildCount(); ++i) ScreenTexts(*o.Child(i), title, lines);
}

const engine::SceneObject* ScreenOf(const engine::SceneObject* o) {
    while (o && o->Parent() && o->Parent()->Name() != "Canvas") o = o->Parent();
    return o && o->Parent() ? o : nullptr;
}

const XGameMap* ShownBoard() {
    const engine::SceneObject* o = engine::SceneObject::Find("Canvas");
    const XGameMap* map = o ? o->GetComponentInChildren<XGameMap>() : nullptr;
    if (!map || !map->Owner()->ActiveInHierarchy()) return nullptr;
    // Behind another screen (the settings, a clear), the board is not there to play.
    for (const XItem* item : map->Buttons()) {
        const auto* button = item->Owner()->GetComponent<engine::Button>();
        if (button && engine::Input::CanPress(*button)) return map;
    }
    return nullptr;
}

}  // namespace

// The screen as JSON: {"title", "status", "notice", "texts": [line], "buttons": [{label, x, y}],
// "board": null or
// {label, rows, cols, cells: [{row, col, lit, label, x, y}]}}, points in canvas units.
extern "C" EMSCRIPTEN_KEEPALIVE const char* unlit_web_mirror() {
    static std::string out;
    const XGameMap* board = ShownBoard();
    const auto* data = XGame::GetModel<XModelData>();
    const auto* map = XGame::GetModel<XModelMap>();
    out = "{\"title\":";
    Json(out, Title(board));
    std::string status;
    if (board && data && map && data->Info()) {
        status = Say("A11yLevel", {map->LevelId()}) + ". " + Say("A11yLights", {data->SolidNumber()}) + ". " +
                 Say("A11ySteps", {map->StepCount()}) + ".";
    }
    if (const engine::SceneObject* counter =
            engine::SceneObject::Find("Canvas")
                ? engine::SceneObject::Find("Canvas")->FindChild("IntroPanel/Counter")
                : nullptr;
        status.empty() && counter && counter->ActiveInHierarchy()) {
        Texts(*counter, status);  // the tutorial's lights on
    }
    out += ",\"status\":";
    Json(out, status);
    // A notice over the game (a save that failed, a game open elsewhere) is read out too.
    std::string notice;
    if (const engine::SceneObject* n = engine::SceneObject::Find("Notice")) {
        if (const engine::SceneObject* text = n->FindChild("Fonts/Body/Text")) Texts(*text, notice);
    }
    out += ",\"notice\":";
    Json(out, notice);
    const auto pressable = engine::Input::PressableButtons();
    std::vector<std::string> labels;
    for (const engine::Button* b : pressable) labels.push_back(Label(*b->Owner()));
    // What the screen says beside its title and buttons (a record's rows, a clear's steps),
    // where no board speaks for it: what is said elsewhere is not said twice.
    out += ",\"texts\":[";
    if (const engine::SceneObject* screen =
            pressable.empty() ? nullptr : ScreenOf(pressable.front()->Owner());
        screen && !board) {
        std::vector<std::string> lines;
        ScreenTexts(*screen, Title(board), lines);
        bool firstLine = true;
        for (const std::string& line : lines) {
            const bool inLabel = std::any_of(labels.begin(), labels.end(), [&](const std::string& l) {
                return l.find(line) != std::string::npos;
            });
            if (line == status || inLabel) continue;
            if (!firstLine) out += ',';
            firstLine = false;
            Json(out, line);
        }
    }
    out += "],\"buttons\":[";
    bool first = true;
    for (size_t i = 0; i < pressable.size(); ++i) {
        const engine::SceneObject& o = *pressable[i]->Owner();
        if (board && o.GetComponent<XItem>()) continue;  // in the grid
        if (!first) out += ',';
        first = false;
        out += "{\"label\":";
        Json(out, labels[i]);
        Point(out, o);
        out += '}';
    }
    out += "],\"board\":";
    if (!board || !data || !data->Info()) {
        out += "null}";
        return out.c_str();
    }
    out += "{\"label\":";
    Json(out, Say("A11yBoard"));
    out += ",\"rows\":" + std::to_string(data->Row()) + ",\"cols\":" + std::to_string(data->Col()) +
           ",\"cells\":[";
    first = true;
    for (const XItem* item : board->Buttons()) {
        const engine::SceneObject& o = *item->Owner();
        if (!o.ActiveInHierarchy()) continue;
        const int row = item->IndexX() + 1, col = item->IndexY() + 1;
        const bool lit = data->IsItemOpen(item->IndexX(), item->IndexY());
        if (!first) out += ',';
        first = false;
        out += "{\"row\":" + std::to_string(row) + ",\"col\":" + std::to_string(col) +
               ",\"lit\":" + (lit ? "true" : "false") + ",\"label\":";
        Json(out, Say(lit ? "A11yCellLit" : "A11yCellUnlit", {row, col}));
        Point(out, o);
        out += '}';
    }
    out += "]}}";
    return out.c_str();
}

// A press on the accessible copy: a tap at the same point of the canvas.
extern "C" EMSCRIPTEN_KEEPALIVE void unlit_web_tap(float x, float y) { engine::Input::Click({x, y}); }
