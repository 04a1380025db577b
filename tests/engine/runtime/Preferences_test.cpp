// The preferences file as people and editors leave it: a damaged line costs only itself,
// CR LF line ends read as LF ones, and what is written reads back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "EngineFixture.h"
#include "engine/files/FileIO.h"
#include "engine/runtime/Preferences.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Preferences;

// Writes preferences files byte by byte, loads them, and checks what survives, what is logged and
// what a save puts back on disk. WriteFile replaces the file and reloads, so the store holds what
// the text says. Most checks then read a key with a default that differs from the expected value,
// so a lost entry cannot pass for a kept one. Reload after a save or a pause proves that a value
// came from the file and not from memory.
class PreferencesTest : public testing_support::EngineFixture {
protected:
    static void WriteFile(const std::string& text) {
        // Binary mode keeps CR LF and the junk bytes as given. The stream is a temporary, closed
        // at the end of this statement and so before the reload.
        std::ofstream(Preferences::FilePath(), std::ios::binary) << text;
        Preferences::Reload();
    }
};

TEST_F(PreferencesTest, ADamagedLineLosesOnlyItself) {
    struct Case {
        const char* what;
        std::string file;
        size_t warnings;
    };
    // The count is per load, not per line: the case with an unknown kind and a bad escape has two
    // damaged lines and still expects one warning. IsIntro stands only in damaged lines, or is cut
    // to IsIn, so it must be absent each time.
    const Case cases[] = {
        {"LF", "i\tMusicStatus\t0\ni\tEffectStatus\t1\ns\tlanguage\tEnglish\n", 0},
        {"CR LF", "i\tMusicStatus\t0\r\ni\tEffectStatus\t1\r\ns\tlanguage\tEnglish\r\n", 0},
        {"no line end at the end", "i\tMusicStatus\t0\ni\tEffectStatus\t1\ns\tlanguage\tEnglish", 0},
        {"a number that is not one",
         "i\tMusicStatus\t0\ni\tIsIntro\tyes\ni\tEffectStatus\t1\ns\tlanguage\tEnglish\n", 1},
        {"an unknown kind and a bad escape",
         "x\tIsIntro\t1\ni\tMusicStatus\t0\r\ns\tbad\t\\q\ni\tEffectStatus\t1\ns\tlanguage\tEnglish\r\n", 1},
        {"a line cut short", "i\tMusicStatus\t0\ni\tEffectStatus\t1\ns\tlanguage\tEnglish\ni\tIsIn", 1},
        {"binary junk", "i\tMusicStatus\t0\n\x01\x02\xff\xfe\ni\tEffectStatus\t1\ns\tlanguage\tEnglish\n", 1},
    };
    for (const Case& c : cases) {
        WriteFile(c.file);
        EXPECT_EQ(Preferences::GetInt("MusicStatus", 1), 0) << c.what;
        EXPECT_EQ(Preferences::GetInt("EffectStatus", 0), 1) << c.what;
        EXPECT_EQ(Preferences::GetString("language"), "English") << c.what;
        EXPECT_FALSE(Preferences::HasKey("IsIntro")) << c.what;
        EXPECT_EQ(log.Lines(engine::LogChannel::Warning).size(), c.warnings) << c.what;
        // Without this the next case would count the warnings of this one too.
        log.Clear();
    }
}

TEST_F(PreferencesTest, TextsWithLineBreaksAndTabsReadBackAfterASave) {
    WriteFile("i\tMusicStatus\t0\r\nsomething an editor added\r\n");
    Preferences::SetString("note", "a\tb\r\nc\\");
    Preferences::Save();
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetString("note"), "a\tb\r\nc\\");
    EXPECT_EQ(Preferences::GetInt("MusicStatus", 1), 0);
    // In the saved value the tab stays a plain tab, while CR, LF and backslash become two
    // characters each. A line break therefore cannot split an entry, and the value reaches to the
    // end of its line, tabs included.
    EXPECT_EQ(engine::ReadFileBytes(Preferences::FilePath(), engine::FileCap::kPreferences),
              "i\tMusicStatus\t0\ns\tnote\ta\\tb\\r\\nc\\\\\n")
        << "the damaged line is gone once the store is saved";
}

}  // namespace

// A file larger than a start reads back would lose every preference at the next start: it
// is not written, and the one there stays.
// A paused application may be ended without notice: the pause saves what is unsaved.
TEST_F(PreferencesTest, APauseSavesWhatIsUnsaved) {
    Preferences::SetInt("music", 0);
    ASSERT_TRUE(Preferences::Dirty());
    engine::Scene::NotifyPause(true);
    EXPECT_FALSE(Preferences::Dirty());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("music", 1), 0);
}

TEST_F(PreferencesTest, PreferencesTooLargeToReadBackAreNotSaved) {
    Preferences::SetInt("IsIntro", 1);
    Preferences::Save();
    engine::FinishWrites();
    const auto before = engine::ReadFileBytes(Preferences::FilePath(), engine::FileCap::kPreferences);
    // Stops here if the file could not be read, as two failed reads would compare equal below.
    ASSERT_TRUE(before.has_value());
    // The text alone is as long as the cap; the key, the separators and the IsIntro entry push the
    // file over it.
    Preferences::SetString("note", std::string(engine::FileCap::kPreferences, 'x'));
    EXPECT_GT(Preferences::SavedSize(), engine::FileCap::kPreferences);
    Preferences::Save();
    engine::FinishWrites();
    EXPECT_TRUE(log.Contains("Preferences not saved"));
    EXPECT_EQ(engine::ReadFileBytes(Preferences::FilePath(), engine::FileCap::kPreferences), before);
    // Drops the oversized note from memory and returns to the last file that was written, where
    // IsIntro is 1.
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("IsIntro", 0), 1);
}
