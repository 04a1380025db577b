// Reading files the game did not write: only regular files, never more than the cap, never
// blocking on a FIFO; and each reader of the game going through that check. Writing: only a
// regular file is replaced, through a temporary file of its own that follows no link and waits
// on no FIFO.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Errors.h"
#include "engine/files/FileIO.h"
#include "engine/files/SettingsFile.h"
#include "engine/runtime/Preferences.h"
#include "engine/runtime/Resources.h"

namespace fs = std::filesystem;

namespace {

class FileIOTest : public testing_support::EngineFixture {
public:
    // A file of `size` bytes, a FIFO or a folder at DataDir()/name.
    std::string File(const std::string& name, size_t size) {
        const std::string path = DataDir() + "/" + name;
        std::ofstream(path, std::ios::binary) << std::string(size, 'x');
        return path;
    }
    std::string Fifo(const std::string& name) {
        const std::string path = DataDir() + "/" + name;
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
        EXPECT_EQ(engine::CheckRegularFile(c.path, 100), c.reason) << c.what;
        if (bytes) { EXPECT_EQ(bytes->size(), fs::file_size(c.path)) << c.what; }
    }
}

TEST_F(FileIOTest, PreferencesPointedAtADeviceOrAFifoReadAsEmpty) {
    for (const std::string& target : {std::string("/dev/zero"), Fifo("pipe")}) {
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
    try {
        (void)engine::SettingsFile::Load(fifo);
        ADD_FAILURE() << "a FIFO read as settings";
    } catch (const engine::SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
    }
    EXPECT_THROW((void)engine::SettingsFile::Load("/dev/zero"), engine::SettingsError);

    engine::Application::SetAssetsPath(DataDir());
    LinkTo("map", "/dev/zero");
    File("big.txt", engine::FileCap::kText + 1);
    EXPECT_EQ(engine::Resources::LoadText("map"), std::nullopt);
    EXPECT_EQ(engine::Resources::LoadText("big"), std::nullopt);
    EXPECT_EQ(log.Lines(engine::LogChannel::Warning).size(), 2u);
}

}  // namespace

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every name in `dir` other than those given.
std::vector<std::string> OtherNames(const std::string& dir, const std::vector<std::string>& known) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (std::find(known.begin(), known.end(), name) == known.end()) out.push_back(name);
    }
    return out;
}

}  // namespace

// What others put where the writer's temporary file used to go (a link out of the folder, a
// FIFO, a folder) is neither written through, waited on nor removed: the write goes on.
TEST_F(FileIOTest, AWriteGoesThroughATemporaryFileOfItsOwnWhateverIsBesideTheTarget) {
    const std::string outside = File("outside", 0);
    std::ofstream(outside) << "a user's file";
    const struct {
        const char* what;
        std::function<void(FileIOTest&)> plant;
    } cases[] = {
        {"a link", [&](FileIOTest& t) { t.LinkTo("map.tmp", outside); }},
        {"a FIFO", [](FileIOTest& t) { t.Fifo("map.tmp"); }},
        {"a folder", [](FileIOTest& t) { std::ofstream(t.Folder("map.tmp") + "/mine") << "kept"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(DataDir() + "/map");
        fs::remove_all(DataDir() + "/map.tmp");
        c.plant(*this);
        const std::string map = DataDir() + "/map";
        std::atomic<bool> done{false};
        std::thread writer([&] {
            engine::WriteFileAtomic(map, "new record");
            done = true;
        });
        for (int i = 0; i < 200 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!done) {
            // Blocked opening a FIFO for writing: a reader lets it go on, and the test fail.
            const int fd = ::open((DataDir() + "/map.tmp").c_str(), O_RDONLY | O_NONBLOCK);
            writer.join();
            if (fd >= 0) ::close(fd);
            ADD_FAILURE() << "the write waited on what is at map.tmp";
        } else {
            writer.join();
        }
        EXPECT_EQ(Slurp(map), "new record");
        EXPECT_FALSE(fs::is_symlink(map));
        EXPECT_EQ(Slurp(outside), "a user's file") << "written through the link";
        EXPECT_TRUE(fs::exists(fs::symlink_status(DataDir() + "/map.tmp"))) << "what was planted is removed";
        EXPECT_EQ(OtherNames(DataDir(), {"outside", "map", "map.tmp"}), std::vector<std::string>{})
            << "a temporary file left behind";
    }
}

// A target that is not a regular file is refused, with its reason, and left as it is: a
// link is not followed (nor replaced), a device or FIFO not written to, a folder not emptied.
TEST_F(FileIOTest, OnlyARegularFileIsReplaced) {
    const std::string outside = File("outside", 0);
    std::ofstream(outside) << "a user's file";
    const struct {
        const char* what;
        std::function<std::string(FileIOTest&)> make;
        const char* why;
    } cases[] = {
        {"a link", [&](FileIOTest& t) { return t.LinkTo("link", outside); }, "a link, not a file"},
        {"a FIFO", [](FileIOTest& t) { return t.Fifo("fifo"); }, "not a regular file"},
        {"a device", [](FileIOTest&) { return std::string("/dev/null"); }, "not a regular file"},
        {"a folder",
         [](FileIOTest& t) {
             const std::string f = t.Folder("folder");
             std::ofstream(f + "/mine") << "kept";
             return f;
         },
         "a folder, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string target = c.make(*this);
        const auto before = fs::symlink_status(target).type();
        try {
            engine::WriteFileAtomic(target, "new");
            ADD_FAILURE() << "written";
        } catch (const engine::IoError& e) {
            EXPECT_EQ(std::string(e.what()), "Could not replace " + target + ": " + c.why);
        }
        EXPECT_EQ(engine::ReplaceRefusal(target), c.why);
        EXPECT_EQ(fs::symlink_status(target).type(), before);
        EXPECT_EQ(Slurp(outside), "a user's file");
        // Behind the frame, the same refusal reaches the failure handler.
        std::optional<std::string> told;
        engine::SetWritesBehind(true);
        engine::QueueWrite({target, "new", {}, [&](const std::string& why) { told = why; }});
        engine::SetWritesBehind(false);
        ASSERT_TRUE(told.has_value());
        EXPECT_NE(told->find(c.why), std::string::npos) << *told;
        EXPECT_EQ(fs::symlink_status(target).type(), before);
    }
    EXPECT_EQ(Slurp(DataDir() + "/folder/mine"), "kept");
}

// Two writers of one path (two games filling one cache) each go through a temporary file of
// their own: neither trips over the other's.
TEST_F(FileIOTest, TwoWritersOfOnePathNeverShareATemporaryFile) {
    const std::string path = DataDir() + "/entry";
    std::atomic<int> failures{0};
    auto write = [&](char c) {
        for (int i = 0; i < 300; ++i) {
            try {
                engine::WriteFileAtomic(path, std::string(512, c));
            } catch (const engine::IoError&) { ++failures; }
        }
    };
    std::thread a(write, 'a'), b(write, 'b');
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    const std::string last = Slurp(path);
    EXPECT_TRUE(last == std::string(512, 'a') || last == std::string(512, 'b'));
    EXPECT_EQ(OtherNames(DataDir(), {"entry"}), std::vector<std::string>{});
}

// Temporary files of a writer killed mid-write are taken away by a later write once they are
// old; a fresh one (another writer's, under way) and files of other names stay.
TEST_F(FileIOTest, TemporaryFilesLeftByAKilledWriterGoOnceOld) {
    const std::string map = DataDir() + "/map";
    const std::string old = File("map.tmp.123.0.abc", 10), fresh = File("map.tmp.124.0.abc", 10),
                      other = File("prefs.tmp.123.0.abc", 10);
    const auto hoursAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
    fs::last_write_time(old, hoursAgo);
    fs::last_write_time(other, hoursAgo);
    engine::WriteFileAtomic(map, "record");
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_TRUE(fs::exists(other));
    // The backup's own, left between its link and its rename.
    const std::string backup = File("map.bak.tmp.123.0.abc", 10);
    fs::last_write_time(backup, hoursAgo);
    engine::QueueWrite({map, "record 2", DataDir() + "/map.bak", {}});
    EXPECT_FALSE(fs::exists(backup));
    EXPECT_EQ(Slurp(DataDir() + "/map.bak"), "record");
}

TEST_F(FileIOTest, WritesBehindWaitAtMostTheirTime) {
    engine::SetWritesBehind(true);
    engine::QueueWrite({DataDir() + "/a", "a", {}, {}});
    EXPECT_TRUE(engine::FinishWritesWithin(5));
    EXPECT_EQ(Slurp(DataDir() + "/a"), "a");
    engine::SetWritesBehind(false);
}
