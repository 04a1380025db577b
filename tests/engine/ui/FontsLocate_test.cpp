// Which face each script gets from the font service's answers, and what is said when no
// face covers a script; a configured font file wins over the service.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/ui/Fonts.h"

namespace {

using engine::FontMatch;
using engine::FontRequest;
using engine::Fonts;

// A font service that knows a face per language.
engine::FontQuery Service(std::map<std::string, FontMatch> byLanguage,
                          std::vector<std::string>* asked = nullptr) {
    // The query owns its map, so it may outlive the caller's temporary. The list of questions is
    // only pointed to: it must live as long as the query is used, and null means that nothing is
    // recorded.
    return [byLanguage = std::move(byLanguage), asked](const FontRequest& r) -> std::optional<FontMatch> {
        // Only the first family is noted, and the request must have at least one, since front() on
        // an empty list is undefined.
        if (asked) asked->push_back(r.language + " " + r.families.front());
        const auto it = byLanguage.find(r.language);
        if (it == byLanguage.end()) return std::nullopt;
        return it->second;
    };
}

TEST(FontsLocate, EachScriptTakesTheServicesFaceAndOneFaceIsOneFont) {
    const FontMatch cjk{"Noto Sans CJK SC", "/fonts/NotoSansCJK.ttc", 2};
    // Same file as the Simplified face but another face number, so the checks below fail if faces
    // are told apart by file alone.
    const FontMatch tc{"Noto Sans CJK TC", "/fonts/NotoSansCJK.ttc", 3};
    const FontMatch latin{"Noto Sans", "/fonts/NotoSans.ttf", 0};
    std::vector<std::string> asked;
    const auto located =
        Fonts::Locate(Service({{"en", latin}, {"zh-cn", cjk}, {"zh-tw", tc}}, &asked), false);
    // One question per script, in this order, each with the same family in front.
    EXPECT_EQ(asked, (std::vector<std::string>{"en WenQuanYi Micro Hei", "zh-cn WenQuanYi Micro Hei",
                                               "zh-tw WenQuanYi Micro Hei"}));
    EXPECT_EQ(located.latin->file, latin.file);
    EXPECT_EQ(located.simplified->name, "Noto Sans CJK SC");
    EXPECT_EQ(located.simplified->face, 2);
    EXPECT_EQ(located.traditional->face, 3);

    const FontMatch wqy{"WenQuanYi Micro Hei", "/fonts/wqy-microhei.ttc", 0};
    const auto one = Fonts::Locate(Service({{"en", wqy}, {"zh-cn", wqy}, {"zh-tw", wqy}}), false);
    EXPECT_EQ(one.latin, one.simplified);
    EXPECT_EQ(one.latin, one.traditional);
}

TEST(FontsLocate, AScriptNoFaceCoversIsLoggedAndFallsBackToLatin) {
    const FontMatch latin{"DejaVu Sans", "/fonts/DejaVuSans.ttf", 0};
    struct Case {
        std::map<std::string, FontMatch> faces;
        std::vector<std::string> warnings;  // the scripts named, in order
    };
    // The first row gives all three languages one Latin-named face and expects no warning: what
    // counts is that the service answered, not which face it named.
    const Case cases[] = {
        {{{"en", latin}, {"zh-cn", latin}, {"zh-tw", latin}}, {}},
        {{{"en", latin}}, {"Simplified Chinese", "Traditional Chinese"}},
        {{{"en", latin}, {"zh-cn", latin}}, {"Traditional Chinese"}},
        {{}, {"Latin", "Simplified Chinese", "Traditional Chinese"}},
    };
    for (const Case& c : cases) {
        // A fresh capture for each row, so the lines counted belong to that row's lookup alone.
        engine::ScopedLogCapture capture;
        const auto located = Fonts::Locate(Service(c.faces), false);
        const auto lines = capture.sink.Lines(engine::LogChannel::Warning);
        // Must stop the test on a mismatch, because the loop below uses the index of a logged line
        // to read c.warnings.
        ASSERT_EQ(lines.size(), c.warnings.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NE(lines[i].find("No installed font covers " + c.warnings[i] +
                                    ": its texts show as empty boxes"),
                      std::string::npos)
                << lines[i];
        }
        // Holds in the last row too, where Latin has no answer either and the two are still equal.
        if (!c.faces.count("zh-tw")) { EXPECT_EQ(located.traditional, located.latin); }
    }
}

TEST(FontsLocate, AConfiguredFontFileWinsOverTheService) {
    namespace fs = std::filesystem;
    const fs::path root = testing_support::TempDirFor("unlit-fonts-configured");
    // Clears what an earlier, interrupted run may have left under the same name.
    fs::remove_all(root);
    fs::create_directories(root);
    std::ofstream(root / "cjk.ttc", std::ios::binary) << "cjk collection";
    // The first file named does not exist, so the lookup has to pass over it and take the second.
    // Both names are relative, and the result is expected beside settings.ini.
    std::ofstream(root / "settings.ini", std::ios::binary) << "FontFiles = missing.ttf, cjk.ttc\n";
    std::vector<std::string> asked;
    engine::FontService service;
    // The service does know a Latin face, so the configured file wins over a real answer and not
    // merely over silence.
    service.query = Service({{"en", FontMatch{"Latin Sans", "/fonts/latin.ttf", 0}}}, &asked);
    const Fonts::Located located = Fonts::LocateForGame(service, (root / "settings.ini").string());
    for (const auto& f : {located.latin, located.simplified, located.traditional}) {
        EXPECT_EQ(f->file, (root / "cjk.ttc").string());
        EXPECT_EQ(f->face, 0);
    }
    // Checked before the next lookup, which does ask the service and would fill the list.
    EXPECT_TRUE(asked.empty()) << "the service is not asked";

    // The same service with the setting gone: its Latin answer now comes through, which shows that
    // the setting alone had held it back. The test creates no file at that path; only the name is
    // compared.
    std::ofstream(root / "settings.ini", std::ios::binary | std::ios::trunc) << "FrameRate = 60\n";
    EXPECT_EQ(Fonts::LocateForGame(service, (root / "settings.ini").string()).latin->file,
              "/fonts/latin.ttf");
    fs::remove_all(root);
}

}  // namespace
