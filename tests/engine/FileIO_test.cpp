// Reading files the game did not write: only regular files, never more than the cap, never
// blocking on a FIFO; and each reader of the game going through that check.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "EngineFixture.h"
#include "engine/Errors.h"
#include "engine/FileIO.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/SettingsFile.h"

namespace fs = std::filesystem;

namespace {

// Puts files of a chosen size, FIFOs, folders and links into the fixture's data folder and checks
// how each reader answers them. Every helper creates its entry and returns the full path, so a
// table row can make its own input while the table is built. The raw reader is checked for its
// value and its exact reason; the preferences and text resources report a refusal through the log,
// the settings through an exception.
class FileIOTest : public testing_support::EngineFixture {
protected:
    // A file of `size` bytes, a FIFO or a folder at DataDir()/name.
    std::string File(const std::string& name, size_t size) {
        const std::string path = DataDir() + "/" + name;
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // size on disk is final before the path is returned. A size of 0 still creates the file.
        std::ofstream(path, std::ios::binary) << std::string(size, 'x');
        return path;
    }
    std::string Fifo(const std::string& name) {
        const std::string path = DataDir() + "/" + name;
        // EXPECT rather than ASSERT, since a fatal assertion cannot return from a function that
        // yields a string.
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    }
    std::string Folder(const std::string& name) {
        const std::string path = DataDir() + "/" + name;
        fs::create_directories(path);
        return path;
    }
    std::string LinkTo(const std::string& name, const std::string& target) {
        const std::string path = DataDir() + "/" + name;
        // The target comes first and need not exist. An existing entry at the link's own path
        // makes this throw.
        fs::create_symlink(target, path);
        return path;
    }
};

TEST_F(FileIOTest, ReadsOnlyRegularFilesWithinTheCap) {
    struct Case {
        const char* what;
        std::string path;
        bool reads;
        const char* reason;
    };
    // All rows are created before the first is read and share one folder, so each needs its own
    // name. The cap is inclusive: 100 bytes pass, 101 do not.
    const Case cases[] = {
        {"a file at the cap", File("at", 100), true, ""},
        {"an empty file", File("empty", 0), true, ""},
        {"a file one byte over", File("over", 101), false, "larger than 100 bytes"},
        {"the endless /dev/zero", "/dev/zero", false, "not a regular file"},
        {"a link to /dev/zero", LinkTo("zero", "/dev/zero"), false, "not a regular file"},
        {"a FIFO nobody writes", Fifo("fifo"), false, "not a regular file"},
        {"a folder", Folder("dir"), false, "a folder, not a file"},
        {"nothing", DataDir() + "/missing", false, "No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto bytes = engine::ReadFileBytes(c.path, 100, &why);
        EXPECT_EQ(bytes.has_value(), c.reads) << c.what;
        EXPECT_EQ(why, c.reason) << c.what;
        // The check alone gives the same text as the full read, with an empty string meaning the
        // file may be read.
        EXPECT_EQ(engine::CheckRegularFile(c.path, 100), c.reason) << c.what;
        // An empty file yields a value of zero bytes, which differs from no value at all.
        if (bytes) { EXPECT_EQ(bytes->size(), fs::file_size(c.path)) << c.what; }
    }
}

TEST_F(FileIOTest, PreferencesPointedAtADeviceOrAFifoReadAsEmpty) {
    for (const std::string& target : {std::string("/dev/zero"), Fifo("pipe")}) {
        // The second round finds the first round's link here, and a new link cannot replace it.
        // Removing it deletes the link, not the device it points to.
        fs::remove(engine::Preferences::FilePath());
        LinkTo("prefs", target);
        engine::Preferences::Reload();
        EXPECT_FALSE(engine::Preferences::HasKey("MusicStatus")) << target;
        EXPECT_EQ(log.Lines(engine::LogChannel::Warning).size(), 1u) << target;
        log.Clear();
    }
}

TEST_F(FileIOTest, SettingsAndTextResourcesRefuseWhatIsNotAFile) {
    const std::string fifo = Fifo("settings.ini");
    // The exception is caught by hand because its message is checked too: it has to carry the
    // reader's reason.
    try {
        (void)engine::SettingsFile::Load(fifo);
        ADD_FAILURE() << "a FIFO read as settings";
    } catch (const engine::SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
    }
    EXPECT_THROW((void)engine::SettingsFile::Load("/dev/zero"), engine::SettingsError);

    engine::Application::SetAssetsPath(DataDir());
    LinkTo("map", "/dev/zero");
    // One byte past the cap is the smallest size that must be refused.
    File("big.txt", engine::FileCap::kText + 1);
    EXPECT_EQ(engine::Resources::LoadText("map"), std::nullopt);
    EXPECT_EQ(engine::Resources::LoadText("big"), std::nullopt);
    EXPECT_EQ(log.Lines(engine::LogChannel::Warning).size(), 2u);
}

}  // namespace
