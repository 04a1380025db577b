// The language preference end to end: a run started with it shows every label in that
// language and its typeface, texts built in code too, and the start screen's title in that
// language's picture. The expected texts are read from the language files themselves.
#include "GameRunFixture.h"

#include "engine/core/Value.h"
#include "game/scene/Fonts.h"
#include "game/ui/XI18NFont.h"
#include "game/ui/XI18NLabel.h"

namespace e2e {
namespace {

// The entries of a language file: "key,value" lines, "#" comments, "\n" a line break.
std::map<std::string, std::string> LanguageFile(const std::string& language) {
    // A file that can't be opened gives no lines and so an empty map, which the test rejects
    // before it launches anything.
    std::ifstream in(std::string(UNLIT_SOURCE_DIR) + "/assets/il8n/" + language, std::ios::binary);
    std::map<std::string, std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        // getline removes only the "\n", so a file with "\r\n" line ends would keep a "\r" at the
        // end of each value. Dropping it first also lets a blank line of that kind count as empty
        // below.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // Only the first comma separates, so a text may hold commas itself: "K,a, b" gives key "K"
        // and value "a, b".
        const size_t comma = line.find(',');
        if (comma == std::string::npos) continue;
        std::string value = line.substr(comma + 1);
        // Two characters become one, so the search resumes just past the new line break: in "a\nb"
        // the match is at 1 and the next search starts at 2.
        for (size_t at = value.find("\\n"); at != std::string::npos; at = value.find("\\n", at + 1)) {
            value.replace(at, 2, "\n");
        }
        out[line.substr(0, comma)] = value;
    }
    return out;
}

struct Case {
    std::string language;        // the preference
    std::string systemLanguage;  // what the device says: a valid preference wins
    std::string shown;           // the language whose texts show
    std::string title;           // the title picture
    // The game's font for it, as the running game holds it.
    std::shared_ptr<engine::Font> (*font)();
};

class Language : public GameRunFixture {
protected:
    // Returns a value, so it checks with Require: the ASSERT macros work only in functions
    // returning void.
    static std::string TextAt(const std::string& path) {
        engine::SceneObject* o = Find(path);
        Require(o != nullptr, "nothing shown at " + path);
        return o->GetComponent<engine::Text>()->text;
    }
    static std::string Path(const engine::SceneObject* o) {
        std::string p = o->Name();
        // Climbs to the root, putting each parent's name in front: Title, then StartPanel/Title,
        // then Canvas/StartPanel/Title.
        for (o = o->Parent(); o != nullptr; o = o->Parent()) p = o->Name() + "/" + p;
        return p;
    }

    // Goes through every screen: settings, start, tutorial, levels, game, game over, ending.
    void VisitEveryScreen(const std::map<std::string, std::string>& texts, const Case& c) {
        WaitForBoard();
        Tap("Canvas/GamePanel/Setting");
        Require(RunUntil([] { return Ready("SettingPanel"); }, 3), "no settings screen");
        EXPECT_EQ(TextAt("Canvas/SettingPanel/Card/Music/Switch/Caption"), texts.at("On"));
        EXPECT_EQ(TextAt("Canvas/SettingPanel/Card/CloseButton/Caption"), texts.at("Close"));
        TapTheSoundSwitchTwice(texts);
        Tap("Canvas/SettingPanel/Card/CloseButton");
        WaitForBoard();

        Tap("Canvas/GamePanel/Back");
        Require(RunUntil([] { return Ready("StartPanel"); }, 3), "no start screen");
        auto* title = Find("Canvas/StartPanel/Title")->GetComponent<engine::Image>();
        ASSERT_NE(title->sprite, nullptr);
        ASSERT_NE(title->sprite->texture, nullptr);
        EXPECT_EQ(title->sprite->texture->path, c.title);

        Tap("Canvas/StartPanel/TutorialButton");
        Require(RunUntil([] { return Ready("IntroPanel"); }, 3), "no tutorial");
        EXPECT_EQ(TextAt("Canvas/IntroPanel/Tips/Label"), texts.at("Tip1"));
        PlayTutorial();
        Require(RunUntil([] { return Ready("StartPanel"); }, 3),
                "the replay did not end on the start screen");
        // Every level but the last is cleared: the level screen plays the first again.
        Tap("Canvas/StartPanel/LevelsButton");
        Require(RunUntil([] { return Ready("LevelPanel"); }, 3), "no level screen");
        const engine::Values cleared{engine::Value(119), engine::Value(120)};
        EXPECT_EQ(TextAt("Canvas/LevelPanel/Footer/Cleared"),
                  engine::Format(texts.at("LevelsCleared"), cleared));
        EXPECT_EQ(TextAt("Canvas/LevelPanel/List/Content/Theme12/Title"), texts.at("Theme12"));
        Tap(LevelTile(1), "level 1");
        ClearLevel();
        const engine::Value steps(Map()->StepCount());
        const engine::Value best(Map()->GetBestStepCount(Map()->LevelId()));
        EXPECT_EQ(TextAt("Canvas/GameOverPanel/Card/Step"), engine::Format(texts.at("Step"), {&steps, 1}));
        EXPECT_EQ(TextAt("Canvas/GameOverPanel/Card/BestStep"),
                  engine::Format(texts.at("BestStep"), {&best, 1}));

        // And the last level ends the game.
        TapNext();
        Tap("Canvas/GamePanel/Back");
        Require(RunUntil([] { return Ready("StartPanel"); }, 3), "no start screen");
        Tap("Canvas/StartPanel/LevelsButton");
        Require(RunUntil([] { return Ready("LevelPanel"); }, 3), "no level screen");
        Tap(LevelTile(120), "level 120");
        ClearLastLevel();
        const engine::Value levels(120);
        EXPECT_EQ(TextAt("Canvas/EndingPanel/Card/Levels"),
                  engine::Format(texts.at("EndingText"), {&levels, 1}));

        // The statistics behind "Ranking", free play after the ending, the daily puzzle.
        Tap("Canvas/EndingPanel/Card/Buttons/GameCenterButton");
        Require(RunUntil([] { return Ready("StatsPanel"); }, 3), "no statistics");
        EXPECT_EQ(TextAt("Canvas/StatsPanel/Card/Title"), texts.at("Statistics"));
        Tap("Canvas/StatsPanel/Card/CloseButton");
        Require(RunUntil([] { return Ready("EndingPanel", {"StatsPanel"}); }, 3), "not back on the ending");
        Tap("Canvas/EndingPanel/Card/Buttons/FreePlayButton");
        Require(RunUntil([] { return Ready("FreePlayPanel", {"EndingPanel"}); }, 3), "no free play");
        EXPECT_EQ(TextAt("Canvas/FreePlayPanel/Card/Result"), texts.at("FreeAbout"));
        Tap("Canvas/FreePlayPanel/BackButton");
        Require(RunUntil([] { return Ready("StartPanel"); }, 3), "no start screen");
        Tap("Canvas/StartPanel/DailyButton");
        Require(RunUntil([] { return Ready("DailyPanel"); }, 3), "no daily puzzle");
        EXPECT_EQ(TextAt("Canvas/DailyPanel/Card/Result"), texts.at("DailyNotYet"));
    }
    void TapTheSoundSwitchTwice(const std::map<std::string, std::string>& texts) {
        Tap("Canvas/SettingPanel/Card/Sound/Switch");
        EXPECT_EQ(TextAt("Canvas/SettingPanel/Card/Sound/Switch/Caption"), texts.at("Off"));
        Tap("Canvas/SettingPanel/Card/Sound/Switch");
        EXPECT_EQ(TextAt("Canvas/SettingPanel/Card/Sound/Switch/Caption"), texts.at("On"));
    }
};

TEST_F(Language, ThePreferenceSetsEveryLabelItsFontAndTheTitle) {
    const std::vector<Case> cases = {
        {"ChineseSimplified", "English", "ChineseSimplified", "T/ks4", scene::SimplifiedFont},
        {"ChineseTraditional", "English", "ChineseTraditional", "T/ks5", scene::TraditionalFont},
        {"Chinese", "English", "Chinese", "T/ks4", scene::SimplifiedFont},
        {"English", "ChineseTraditional", "English", "T/ks6", scene::LatinFont},
        // No preference: the device's language. A preference that names no language: English.
        {"", "ChineseTraditional", "ChineseTraditional", "T/ks5", scene::TraditionalFont},
        {"Klingon", "ChineseSimplified", "English", "T/ks6", scene::LatinFont},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language + " on " + c.systemLanguage);
        const auto texts = LanguageFile(c.shown);
        ASSERT_FALSE(texts.empty());
        StorePreferences({{"IsIntro", 1}}, {{"language", c.language}});
        WriteProgress(119);
        Launch(c.systemLanguage);
        VisitEveryScreen(texts, c);

        engine::SceneObject* canvas = engine::SceneObject::Find("Canvas");
        const auto labels = canvas->GetComponentsInChildren<XI18NLabel>(true);
        EXPECT_GE(labels.size(), 11u);  // every screen but the game screen has some
        for (const XI18NLabel* label : labels) {
            const auto expected = texts.find(label->m_key);
            ASSERT_NE(expected, texts.end()) << "no text for " << label->m_key;
            EXPECT_EQ(label->Owner()->GetComponent<engine::Text>()->text, expected->second)
                << Path(label->Owner());
        }
        size_t withFonts = 0;
        for (const XI18NFont* fonts : canvas->GetComponentsInChildren<XI18NFont>(true)) {
            for (const engine::Text* text : fonts->Owner()->GetComponentsInChildren<engine::Text>(true)) {
                EXPECT_EQ(text->font, c.font())
                    << Path(text->Owner()) << " has " << (text->font ? text->font->name : "no font");
                ++withFonts;
            }
        }
        EXPECT_GE(withFonts, labels.size());
        Quit();
    }
}

}  // namespace
}  // namespace e2e
