// The typefaces the game's texts use, located on first use: the first existing file of the
// "FontFiles" setting in settings.ini (one face for every script), else as the desktop finds
// them: the platform's font service (fontconfig) is asked for the families wanted for each script,
// and must answer with a face that covers that script's language; without an answer, the
// font packages' fixed paths: WenQuanYi Micro Hei (one face for Latin and both Chinese
// scripts), else Noto Sans CJK (face 2 Simplified, face 3 Traditional), else DejaVu Sans for
// Latin only. A script no face covers is logged once, and its texts fall back to Latin's face.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/Graphics.h"

namespace engine {

class SettingsFile;

// What the font service is asked: families in order of preference, and the language the face
// must cover, as fontconfig names languages ("en", "zh-cn", "zh-tw").
struct FontRequest {
    std::vector<std::string> families;
    std::string language;
};

// Its answer: a face of a file that covers the language.
struct FontMatch {
    std::string family;
    std::string file;
    int face = 0;
};

using FontQuery = std::function<std::optional<FontMatch>(const FontRequest&)>;

// The platform's font service, as the backend hands it over.
struct FontService {
    FontQuery query;
    // Runs once the game's fonts are found, to free what the service loaded for them.
    std::function<void()> done;
};

class Fonts {
public:
    [[nodiscard]] static std::shared_ptr<Font> Latin();
    [[nodiscard]] static std::shared_ptr<Font> ChineseSimplified();
    [[nodiscard]] static std::shared_ptr<Font> ChineseTraditional();
    // For a label without a font: covers Latin and Simplified Chinese.
    [[nodiscard]] static std::shared_ptr<Font> Default() { return ChineseSimplified(); }

    // The platform's font service; the backend sets it before the first text is drawn.
    static void SetSystemService(FontService service);

    // What is asked for each script: the families the game is drawn and measured with first,
    // so that every machine that has them shows the same pictures.
    [[nodiscard]] static const FontRequest& LatinRequest();
    [[nodiscard]] static const FontRequest& SimplifiedRequest();
    [[nodiscard]] static const FontRequest& TraditionalRequest();

    // The three fonts for one set of answers: `query` may be empty; without `packagePaths`
    // the font packages' fixed paths are not tried (tests).
    struct Located {
        std::shared_ptr<Font> latin, simplified, traditional;
    };
    [[nodiscard]] static Located Locate(const FontQuery& query, bool packagePaths = true);
    // The three fonts as the game finds them: the "FontFiles" setting of `settingsPath` wins;
    // else the service's answers; else the font packages' fixed paths.
    [[nodiscard]] static Located LocateForGame(const FontService& service, const std::string& settingsPath);

    // The first file of the comma-separated "FontFiles" list in the settings file that
    // exists (relative names from the settings file's folder); empty when there is none.
    [[nodiscard]] static std::string ConfiguredFile(const std::string& settingsPath);
    [[nodiscard]] static std::string ConfiguredFile(const SettingsFile& settings);
};

}  // namespace engine
