// Localised labels and fonts: what they show when they start, and when the language is
// announced again.
#include "game/ui/XI18NLabel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "framework/XIl8NManager.h"
#include "game/XGame.h"
#include "game/XGameFacade.h"
#include "game/ui/XI18NFont.h"

namespace {

using engine::SystemLanguage;

// Builds a small set of language files in the test's data folder and registers a language manager
// that reads them. The facade is shared by the whole process, so it is reset before and after each
// test to keep managers and listeners from leaking into the next.
class LocalisedWidgetsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        XGameFacade::ResetInstance();
        const auto assets = std::filesystem::path(DataDir()) / "assets";
        std::filesystem::create_directories(assets / "il8n");
        engine::Application::SetAssetsPath(assets.string());
        // Each file is named after its language and holds one "key,text" pair per line. The
        // streams are temporaries that close at the end of their statement, so the files are
        // complete before the manager is registered.
        std::ofstream(assets / "il8n" / "English") << "Title,Lights out\nStep,Steps {0}\n";
        std::ofstream(assets / "il8n" / "Chinese") << "Title,\xe5\x85\xb3\xe7\x81\xaf\n";
        std::ofstream(assets / "il8n" / "ChineseSimplified") << "Title,simplified\n";
        std::ofstream(assets / "il8n" / "ChineseTraditional") << "Title,traditional\n";
        auto* il8n = XGame::Facade()->RegisterManager<Corvane::XIl8NManager>();
        // Japanese is left out on purpose of this list, which lets the font cases below cover a
        // language without support.
        for (auto l : {SystemLanguage::English, SystemLanguage::Chinese, SystemLanguage::ChineseSimplified,
                       SystemLanguage::ChineseTraditional}) {
            il8n->AddSupport(l);
        }
    }
    void TearDown() override {
        XGameFacade::ResetInstance();
        EngineFixture::TearDown();
    }
    // The text component is added before the label, which writes into the text on the same object.
    // With a parent given, the label also takes on whether that parent is active.
    static engine::Text* Label(const std::string& key, engine::SceneObject* parent = nullptr) {
        auto* o = engine::SceneObject::Create("Label", parent);
        auto* text = o->AddComponent<engine::Text>();
        o->AddComponent<XI18NLabel>(key);
        return text;
    }
    static void Announce() { XGame::Controller()->SendEvent("OnChangeLanguage"); }
};

TEST_F(LocalisedWidgetsTest, LabelShowsItsTextWhenItStarts) {
    engine::Text* title = Label("Title");
    engine::Text* missing = Label("NoSuchKey");
    Frames(1);
    EXPECT_EQ(title->text, "Lights out");
    // A key found in no table shows a visible marker instead of an empty label.
    EXPECT_EQ(missing->text, "<Error>");
}

TEST_F(LocalisedWidgetsTest, LabelChangesOnlyWhenTheLanguageIsAnnounced) {
    engine::Text* title = Label("Title");
    Frames(1);
    // Storing the preference alone changes nothing on screen, even after another frame. The text
    // is looked up again when the event is sent.
    engine::Preferences::SetString("language", "Chinese");
    Frames(1);
    EXPECT_EQ(title->text, "Lights out");
    Announce();
    EXPECT_EQ(title->text, "\xe5\x85\xb3\xe7\x81\xaf");
}

// The label takes its English text as soon as it is added to an active object. No frame runs here,
// so it has not started, and the announcement leaves that text in place although the preference is
// now Chinese.
TEST_F(LocalisedWidgetsTest, LabelThatHasNotStartedIgnoresTheAnnouncement) {
    engine::Text* title = Label("Title");
    engine::Preferences::SetString("language", "Chinese");
    Announce();
    EXPECT_EQ(title->text, "Lights out");
}

// A screen shown in the middle of a frame (by a routine, say) starts its components on the
// next frame, after the current one has been drawn: its labels and fonts must not wait.
TEST_F(LocalisedWidgetsTest, LabelsShownMidFrameHaveTextAndFontAtOnce) {
    const auto english = std::make_shared<engine::Font>(engine::Font{"english", "", 0});
    auto* screen = engine::SceneObject::Create("Screen");
    // Deactivated before the components are added, so that neither the font nor the label can fill
    // in anything until the screen is shown.
    screen->SetActive(false);
    auto* font = screen->AddComponent<XI18NFont>();
    font->m_englishFont = english;
    engine::Text* title = Label("Title", screen);
    Frames(1);
    EXPECT_EQ(title->text, "");

    // No frame runs between this and the checks, so text and font must both be set by the
    // activation itself.
    screen->SetActive(true);
    EXPECT_EQ(title->text, "Lights out");
    EXPECT_EQ(title->font, english);
}

// Pairs the language to choose with the index of the expected font in the test's array: 0 Chinese,
// 1 traditional, 2 English.
class FontCase : public LocalisedWidgetsTest,
                 public ::testing::WithParamInterface<std::pair<SystemLanguage, int>> {};

// The tree has a text on the screen itself, one two levels down and one on an inactive object. All
// three must get the font, while a text outside the screen keeps none.
TEST_P(FontCase, EveryLabelBeneathGetsTheFontOfTheLanguage) {
    const auto chinese = std::make_shared<engine::Font>(engine::Font{"chinese", "", 2});
    const auto traditional = std::make_shared<engine::Font>(engine::Font{"traditional", "", 3});
    const auto english = std::make_shared<engine::Font>(engine::Font{"english", "", 0});
    const std::shared_ptr<engine::Font> fonts[] = {chinese, traditional, english};

    auto* screen = engine::SceneObject::Create("Screen");
    auto* own = screen->AddComponent<engine::Text>();
    auto* group = engine::SceneObject::Create("Group", screen);
    auto* deep = engine::SceneObject::Create("Deep", group)->AddComponent<engine::Text>();
    auto* hidden = engine::SceneObject::Create("Hidden", group);
    hidden->SetActive(false);
    auto* inactive = hidden->AddComponent<engine::Text>();
    auto* outside = engine::SceneObject::Create("Outside")->AddComponent<engine::Text>();
    auto* font = screen->AddComponent<XI18NFont>();
    font->m_chineseFont = chinese;
    font->m_chineseTraditionalFont = traditional;
    font->m_englishFont = english;
    Frames(1);
    // Checks the English start first, so that the later change is due to the announcement.
    for (auto* t : {own, deep, inactive}) EXPECT_EQ(t->font, english);

    // The preference holds the language by name, not by number, so the enumerator is converted
    // before it is stored.
    engine::Preferences::SetString("language", engine::SystemLanguageName(GetParam().first));
    Announce();
    const auto& expected = fonts[GetParam().second];
    EXPECT_EQ(font->GetFont(), expected);
    for (auto* t : {own, deep, inactive}) EXPECT_EQ(t->font, expected);
    EXPECT_EQ(outside->font, nullptr);
}

// Simplified Chinese shares the general Chinese font and traditional has its own. Japanese has no
// font of its own here and falls back to the English one.
INSTANTIATE_TEST_SUITE_P(Languages, FontCase,
                         ::testing::Values(std::pair{SystemLanguage::Chinese, 0},
                                           std::pair{SystemLanguage::ChineseSimplified, 0},
                                           std::pair{SystemLanguage::ChineseTraditional, 1},
                                           std::pair{SystemLanguage::English, 2},
                                           std::pair{SystemLanguage::Japanese, 2}));

}  // namespace
