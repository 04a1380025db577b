// Resources found by path under the assets folder: texts ("map", "il8n/English"), pictures
// ("t1/2" is t1/2.png), fonts and screen templates. A missing resource is "none" (empty),
// never a crash.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/Graphics.h"

namespace engine {

class SceneObject;

class Resources {
public:
    // The text at assets/<path> (or assets/<path>.txt).
    [[nodiscard]] static std::optional<std::string> LoadText(const std::string& path);
    // The picture at assets/<path>.png, shared between callers; null when missing or not a
    // picture.
    [[nodiscard]] static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    // A screen template registered under `path`; null when none is. The template is an
    // inactive root made once; copy it with SceneObject::Instantiate.
    [[nodiscard]] static SceneObject* LoadTemplate(const std::string& path);
    static void RegisterTemplate(const std::string& path, std::function<SceneObject*()> factory);

    // Decodes a picture file; installed by the backend. Without one, pictures that exist
    // load as 1 x 1 placeholders that keep their path.
    using ImageDecoder = std::function<std::shared_ptr<Texture>(const std::string& file)>;
    static void SetImageDecoder(ImageDecoder decoder);

    // Told of every text or picture asked for that is missing, unreadable or no picture:
    // the file and the reason. A game that cannot do without its resources ends there.
    using MissingHandler = std::function<void(const std::string& file, const std::string& why)>;
    static void SetMissingHandler(MissingHandler handler);

    // Asked for a picture file that is not there, before it counts as missing: a platform
    // whose files arrive after the start brings them now. True when it did.
    using LateFiles = std::function<bool(const std::string& file)>;
    static void SetLateFiles(LateFiles bring);
    // Has the platform bring its later files now, for `file` that is not there or not whole
    // yet (a picture of which only the header has come). False without such a platform.
    [[nodiscard]] static bool BringLateFile(const std::string& file);

    // Forgets the cached pictures and templates (tests).
    static void ClearCache();
};

}  // namespace engine
