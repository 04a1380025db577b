// The saved progress end to end: it survives the end of the process, and a damaged or
// foreign progress file costs the player the record but never the game.
#include "GameRunFixture.h"

#include "engine/files/FileIO.h"
#include "framework/XIl8NManager.h"
#include "framework/XStorageManager.h"

namespace e2e {
namespace {

using Progress = GameRunFixture;

std::vector<int> LevelsOf(const XMapData& data) {
    std::vector<int> out;
    for (const XMapItem& item : data.Items()) out.push_back(item.LevelId());
    return out;
}

TEST_F(Progress, ItSurvivesTheProcessAndPlayGoesOnAtTheNextLevel) {
    Launch();
    PlayTutorial();
    ClearLevel();
    const int firstStars = Map()->Star();
    TapNext();
    // A hint used on level 2 is saved with its clear.
    WaitForBoard();
    EXPECT_EQ(Map()->HelpCount(), 4);
    Tap("Canvas/GamePanel/Tip");
    Run(0.8);
    EXPECT_EQ(Map()->HelpCount(), 3);
    ClearLevel();
    // The run ends on the game-over screen, before "next".
    Restart();

    EXPECT_TRUE(IsOpen("GamePanel"));
    EXPECT_FALSE(IsOpen("IntroPanel"));
    WaitForBoard();
    EXPECT_EQ(Map()->LevelId(), 3);
    EXPECT_EQ(Find("Canvas/GamePanel/Level")->GetComponent<engine::Text>()->text, "3");
    EXPECT_EQ(LevelsOf(Map()->MapData()), (std::vector<int>{1, 2}));
    EXPECT_EQ(Map()->MapData().GetItemByLevelId(1)->Star(), firstStars);
    EXPECT_EQ(Map()->HelpCount(), 3);
    EXPECT_EQ(Find("Canvas/GamePanel/HelpNumber")->GetComponent<engine::Text>()->text, "3");

    ClearLevel();
    TapNext();
    EXPECT_EQ(Map()->LevelId(), 4);
    Restart();
    EXPECT_EQ(Map()->LevelId(), 4);
    ASSERT_TRUE(ReadProgress().has_value());
    EXPECT_EQ(LevelsOf(*ReadProgress()), (std::vector<int>{1, 2, 3}));
}

TEST_F(Progress, AReplayKeepsTheBestStarsAndAddsNoEntry) {
    StoreTutorialDone();
    WriteProgress(1, 2);
    Launch();
    ClearLevel();  // level 2, the solver's way: three stars
    EXPECT_EQ(Map()->Star(), 3);
    Tap("RestartButton");
    WaitForBoard();
    EXPECT_EQ(Map()->LevelId(), 2);
    // Far more taps than the answer needs (a cell and back, ten times): one star.
    const int cell = TapCellOffTheAnswer();
    Run(0.45);
    for (int i = 0; i < 19; ++i) {
        TapCell(cell);
        Run(0.45);
    }
    EXPECT_EQ(Map()->StepCount(), 20);
    ClearLevel();
    EXPECT_EQ(Map()->Star(), 1);
    const auto saved = ReadProgress();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(LevelsOf(*saved), (std::vector<int>{1, 2}));
    EXPECT_EQ(saved->Items()[0].Star(), 2);
    EXPECT_EQ(saved->Items()[1].Star(), 3);
}

// With every level cleared the last one is played again and again; a record longer than
// the catalogue (one made with a longer catalogue) counts as all cleared.
TEST_F(Progress, AllClearedPlaysTheLastLevelAgain) {
    StoreTutorialDone();
    Launch();
    const int last = Map()->TotalLevelCount();
    Quit();
    for (int cleared : {last, last + 5}) {
        SCOPED_TRACE(cleared);
        WriteProgress(cleared);
        Launch();
        WaitForBoard();
        EXPECT_EQ(Map()->LevelId(), last);
        // Cleared again, it ends the game again; its replay is the last level once more.
        ClearLastLevel();
        Tap("Canvas/EndingPanel/Card/Buttons/RestartButton");
        WaitForBoard();
        EXPECT_EQ(Map()->LevelId(), last);
        EXPECT_EQ(Find("Canvas/GamePanel/Level")->GetComponent<engine::Text>()->text, std::to_string(last));
        Quit();
    }
}

TEST_F(Progress, ADamagedOrForeignFileGivesAFreshRecordAndPlayGoesOn) {
    StoreTutorialDone();
    WriteProgress(6);
    const std::string valid = ReadProgressText();
    WriteProgress(6, 3, "98765432109876543210987654321098");
    const std::string otherKey = ReadProgressText();
    std::string foreign, plain;
    WithStorage([&](Corvane::XStorageManager& s) {
        XMapData data;
        data.SetItems({XMapItem(1, 3), XMapItem(2, 3), XMapItem(3, 3)});
        plain = s.SerializeObject(data, "XMapData");
        // The same members under another root: a record of some other kind.
        std::string other = plain;
        for (const char* tag : {"<XMapData", "</XMapData"}) {
            const size_t at = other.find(tag);
            other.replace(at, std::string(tag).size(), tag[1] == '/' ? "</Progress" : "<Progress");
        }
        foreign = s.Encrypt(other);
    });
    const char* base64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
    ASSERT_EQ(foreign.find_first_not_of(base64), std::string::npos);
    ASSERT_GT(valid.size(), 64u);

    const std::vector<std::pair<std::string, std::string>> files = {
        {"garbage", "not a progress file at all \x01\x02\xff"},
        {"empty", ""},
        {"truncated Base64", valid.substr(0, valid.size() / 2 + 1)},
        {"cut after three whole blocks", valid.substr(0, 64)},
        {"written with another key", otherKey},
        {"another record, encrypted", foreign},
        {"the record, not encrypted", plain},
    };
    for (const auto& [name, content] : files) {
        SCOPED_TRACE(name);
        WriteProgressText(content);
        Launch();
        EXPECT_TRUE(IsOpen("GamePanel"));
        EXPECT_EQ(Map()->LevelId(), 1);
        EXPECT_TRUE(Map()->MapData().Items().empty());
        EXPECT_EQ(Map()->HelpCount(), 4);
        ClearLevel();
        TapNext();
        // The clear replaced the file with one the game reads.
        const auto saved = ReadProgress();
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(LevelsOf(*saved), (std::vector<int>{1}));
        Restart();
        EXPECT_EQ(Map()->LevelId(), 2);
        Quit();
    }
}

// The notice over the game screen: in the player's language, gone after a few seconds, and
// only once.
TEST_F(Progress, ADamagedRecordIsToldOnceInThePlayersLanguage) {
    struct Case {
        const char* language;
        bool backupToo;  // the backup damaged as well
        const char* key;
        int level;  // where play goes on
    };
    const Case cases[] = {
        {"English", false, "NoticeProgressRestored", 3},
        {"ChineseSimplified", true, "NoticeProgressReset", 1},
        {"ChineseTraditional", true, "NoticeProgressReset", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        std::filesystem::remove_all(DataDir());
        std::filesystem::create_directories(DataDir());
        StoreTutorialDone();
        WriteProgress(2);
        Launch(c.language);
        ClearLevel();
        TapNext();  // three levels saved; the record of two is the backup
        Quit();
        const auto damage = [](const std::string& path) {
            std::string text = *engine::ReadFileBytes(path, Corvane::XStorageManager::kMaxFileBytes);
            text[text.size() / 2] = text[text.size() / 2] == 'A' ? 'B' : 'A';
            std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        };
        damage(ProgressPath());
        if (c.backupToo) damage(ProgressPath() + ".bak");

        Launch(c.language);
        WaitForBoard();
        EXPECT_EQ(Map()->LevelId(), c.level);
        const engine::SceneObject* body = Find("Notice/Fonts/Body");
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->ActiveInHierarchy());
        const std::string shown = Find("Notice/Fonts/Body/Text")->GetComponent<engine::Text>()->text;
        EXPECT_EQ(shown, XGame::Il18Manager()->GetValueByKey(c.key, {}));
        EXPECT_NE(shown.find('\n'), std::string::npos) << "a text of the language file, not " << shown;
        EXPECT_TRUE(RunUntil([body] { return !body->ActiveInHierarchy(); }, 8)) << "the notice stays";
        ClearLevel();
        TapNext();
        EXPECT_FALSE(body->ActiveInHierarchy()) << "told once";
        Quit();
    }
}

// Over the tutorial, the notice keeps clear of the tip, the board and the count a new
// player is reading.
TEST_F(Progress, TheNoticeOverTheTutorialCoversNothingThePlayerReads) {
    WriteProgressText("not a record");
    Launch();
    Require(RunUntil([] { return Ready("IntroPanel"); }, 5), "no tutorial");
    Run(0.5);
    const engine::SceneObject* body = Find("Notice/Fonts/Body");
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->ActiveInHierarchy());
    const engine::Rect notice = body->WorldRect();
    for (const char* part :
         {"Canvas/IntroPanel/Tips", "Canvas/IntroPanel/Board", "Canvas/IntroPanel/Counter"}) {
        const engine::SceneObject* o = Find(part);
        ASSERT_NE(o, nullptr) << part;
        const engine::Rect r = o->WorldRect();
        EXPECT_TRUE(notice.x + notice.w <= r.x || r.x + r.w <= notice.x || notice.y + notice.h <= r.y ||
                    r.y + r.h <= notice.y)
            << "the notice covers " << part;
    }
}

}  // namespace
}  // namespace e2e
