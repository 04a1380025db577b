/*
 * Finds texts, pictures and templates by path and keeps the handlers that the backend and the game
 * install. Texts are read from disk at every call, while sprites and templates are made once and
 * then served from maps in the engine's context. Failures to find or read a file end in Missing,
 * which tells the installed handler, and the caller gets an empty result. Templates come from
 * registered factories, not from files.
 */
#include "engine/runtime/Resources.h"

#include <filesystem>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/files/FileIO.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

struct State {
    Resources::ImageDecoder decoder;
    Resources::MissingHandler missing;
    Resources::LateFiles late;
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    std::map<std::string, std::function<SceneObject*()>> factories;
    // Held by Ref and tested before use, so an entry whose object is gone leads to a new build.
    std::map<std::string, Ref<SceneObject>> templates;
};

State& S() { return Engine::Current().Context().Get<State>(); }

// Resource paths are relative and never climb out of the assets folder.
bool SafePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

void Missing(const std::string& file, const std::string& why) {
    if (S().missing) S().missing(file, why);
}

}  // namespace

void Resources::SetMissingHandler(MissingHandler handler) { S().missing = std::move(handler); }

void Resources::SetLateFiles(LateFiles bring) { S().late = std::move(bring); }

// The handler is called only when one is installed; without it the answer is false.
bool Resources::BringLateFile(const std::string& file) { return S().late && S().late(file); }

std::optional<std::string> Resources::LoadText(const std::string& path) {
    if (!SafePath(path)) return std::nullopt;
    const std::string base = JoinPath(Application::AssetsPath(), path);
    // The exact name goes before the one with .txt, and the first that exists decides: if it
    // cannot be read, the other is not tried.
    for (const std::string& file : {base, base + ".txt"}) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) continue;
        std::string why;
        if (auto text = ReadFileBytes(file, FileCap::kText, &why)) return text;
        Log::Raw(LogChannel::Warning, "Cannot read the resource " + file + ": " + why);
        Missing(file, why);
        return std::nullopt;
    }
    Missing(base, "missing");
    return std::nullopt;
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path) {
    if (!SafePath(path)) return nullptr;
    State& s = S();
    if (auto it = s.sprites.find(path); it != s.sprites.end()) return it->second;
    const std::string file = JoinPath(Application::AssetsPath(), path) + ".png";
    // After the platform says it brought the file, the file is looked for again; its word alone
    // does not count.
    if (!FileExists(file) && !(BringLateFile(file) && FileExists(file))) {
        Missing(file, "missing");
        return nullptr;
    }
    // An empty reason means the file passed. The check comes before decoding, so the decoder is
    // not given a file that failed it.
    if (const std::string why = CheckRegularFile(file, FileCap::kPicture); !why.empty()) {
        Log::Raw(LogChannel::Warning, "Not a picture: " + file + " (" + why + ")");
        Missing(file, why);
        return nullptr;
    }
    std::shared_ptr<Texture> tex;
    if (s.decoder) {
        tex = s.decoder(file);
    } else {
        tex = std::make_shared<Texture>(1, 1);
    }
    if (!tex) {
        Missing(file, "not a picture that can be read");
        return nullptr;
    }
    tex->path = path;
    auto sprite = Sprite::Create(
        tex, {0, 0, static_cast<float>(tex->Width()), static_cast<float>(tex->Height())}, {0.5f, 0.5f});
    // Only successes are cached, so a picture that failed is tried afresh at the next call.
    s.sprites[path] = sprite;
    return sprite;
}

SceneObject* Resources::LoadTemplate(const std::string& path) {
    State& s = S();
    // The path is only a key into the two maps here, so it needs no SafePath test.
    if (auto it = s.templates.find(path); it != s.templates.end() && it->second) { return it->second.Get(); }
    auto f = s.factories.find(path);
    if (f == s.factories.end() || !f->second) return nullptr;
    // Built as a scene is loaded, and left inactive: a template never awakes.
    Scene::BeginLoad();
    SceneObject* t = f->second();
    // Must come before EndLoad, because components of a loading scene awake once it is built, and
    // only on active objects.
    if (t) t->SetActive(false);
    // Called before the null test, so that a factory returning null still leaves the load closed.
    Scene::EndLoad();
    if (!t) return nullptr;
    t->DontDestroyOnLoad();
    s.templates[path] = Ref<SceneObject>(t);
    return t;
}

// A template already built under this path stays in use; the new factory runs only once that one
// is gone or the cache is cleared.
void Resources::RegisterTemplate(const std::string& path, std::function<SceneObject*()> factory) {
    S().factories[path] = std::move(factory);
}

void Resources::SetImageDecoder(ImageDecoder decoder) {
    S().decoder = std::move(decoder);
    // Pictures loaded earlier may be 1 x 1 placeholders, so the next request must decode them
    // again. Sprites already handed out stay alive with their holders.
    S().sprites.clear();
}

// Factories and handlers stay registered, so everything can be loaded again.
void Resources::ClearCache() {
    S().sprites.clear();
    S().templates.clear();
}

}  // namespace engine
