// The font service's answers kept between launches: a launch that finds a valid entry does not
// ask the service; any change the answers may follow, and any damage to the entry, asks again
// and writes a valid entry; a configured font file still wins over everything.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "TempDir.h"
#include "engine/FileIO.h"
#include "engine/ui/Fonts.h"

namespace fs = std::filesystem;

namespace {

using engine::FontMatch;
using engine::FontRequest;
using engine::Fonts;

// Public: the table's changes are written against it.
class FontCacheTest : public ::testing::Test {
public:
    // Also called by hand for each row of the table test, after the framework's own call, so it
    // rebuilds the folder, the stamp and the answers from nothing. A field added to the fixture
    // must be reset here too, or one row's change reaches the next.
    void SetUp() override {
        m_root = testing_support::TempDirFor("unlit-font-cache");
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        Write("latin.ttf", "latin");
        Write("cjk.ttc", "cjk collection");
        Write("settings.ini", "FrameRate = 60\n");
        m_cacheFile = Path("cache/fonts");
        m_stamp = "fonts as installed";
        m_duringQuery = nullptr;
        // With no answer for zh-tw, an entry has to remember a missing answer as well: the
        // "nothing changed" row asks 0 questions on its second launch, not 1.
        m_faces = {{"en", FontMatch{"Latin Sans", Path("latin.ttf"), 0}},
                   {"zh-cn", FontMatch{"CJK SC", Path("cjk.ttc"), 2}}};  // zh-tw: no answer
    }
    void TearDown() override {
        // Taking the error code keeps a failed removal from throwing. The table test has already
        // removed the folder when the framework calls this once more.
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    [[nodiscard]] std::string Path(const std::string& name) const { return (m_root / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are written before
        // the next launch reads them. It creates no folders: writing cache/fonts works only after
        // a launch has made the cache folder.
        std::ofstream(m_root / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    [[nodiscard]] std::string Entry() const {
        // A read that gives no value becomes a plain text, so a test can compare a missing entry
        // like any other.
        return engine::ReadFileBytes(m_cacheFile, size_t{1} << 20).value_or("(none)");
    }

    // One launch's lookup; the number of questions the service was asked.
    int Launch(Fonts::Located* located = nullptr) {
        int asked = 0;
        engine::FontService service;
        service.query = [&](const FontRequest& r) -> std::optional<FontMatch> {
            ++asked;
            // The hook is taken out of the field before it runs, so it fires on the first question
            // only and later launches find it empty.
            if (m_duringQuery) std::exchange(m_duringQuery, nullptr)();
            const auto it = m_faces.find(r.language);
            if (it == m_faces.end()) return std::nullopt;
            return it->second;
        };
        // Reads the field at each call instead of a copy made at the start, so a stamp moved by
        // the hook in mid-launch is seen.
        service.stamp = [this] { return m_stamp; };
        const Fonts::Located l = Fonts::LocateForGame(service, Path("settings.ini"), m_cacheFile);
        if (located) *located = l;
        return asked;
    }

    fs::path m_root;
    std::string m_cacheFile;
    std::string m_stamp;
    std::map<std::string, FontMatch> m_faces;
    std::function<void()> m_duringQuery;
};

TEST_F(FontCacheTest, AValidEntryAnswersAndAnythingElseAsksAgainAndKeepsTheNewAnswers) {
    const struct {
        const char* what;
        // Gets the fixture as an argument, since the table's lambdas capture nothing.
        std::function<void(FontCacheTest&)> change;
        int asked;         // on the launch after the change
        bool file = true;  // else not a file: left as it is, so the answers are not kept
    } cases[] = {
        {"nothing changed", [](FontCacheTest&) {}, 0},
        {"the stamp changed", [](FontCacheTest& t) { t.m_stamp += " and one more"; }, 3},
        {"an answered file changed", [](FontCacheTest& t) { t.Write("latin.ttf", "latin, version 2"); }, 3},
        {"an answered file went",
         [](FontCacheTest& t) {
             fs::remove(t.Path("latin.ttf"));
             t.Write("other.ttf", "other");
             // The service has to name the new file too: the check below compares the Latin file
             // with m_faces, and the launch after that must be answered from the entry.
             t.m_faces["en"] = FontMatch{"Other Sans", t.Path("other.ttf"), 0};
         },
         3},
        {"an empty entry", [](FontCacheTest& t) { t.Write("cache/fonts", ""); }, 3},
        {"a cut-off entry",
         [](FontCacheTest& t) {
             const std::string e = t.Entry();
             t.Write("cache/fonts", e.substr(0, e.size() / 2));
         },
         3},
        {"an entry cut at a line's end",
         [](FontCacheTest& t) {
             const std::string e = t.Entry();
             // Drops the last "end" and what follows but leaves the lines before it whole, so only
             // the missing ending can give the cut away.
             t.Write("cache/fonts", e.substr(0, e.rfind("end")));
         },
         3},
        {"a damaged face",
         [](FontCacheTest& t) {
             std::string e = t.Entry();
             // The 2 between tabs is the face number of the CJK answer. The replacement is as long
             // as the original, so nothing else in the entry shifts.
             e.replace(e.find("\t2\t"), 3, "\tx\t");
             t.Write("cache/fonts", e);
         },
         3},
        {"binary bytes",
         [](FontCacheTest& t) {
             // The length is given because the bytes contain a zero, which would otherwise end the
             // string after four. The literal is split since E and F are hex digits and would be
             // read as part of \x7f.
             t.Write("cache/fonts", std::string("\x7f"
                                                "ELF\0\x01\x02\n",
                                                8));
         },
         3},
        {"a huge entry",
         [](FontCacheTest& t) { t.Write("cache/fonts", t.Entry() + std::string(1 << 20, 'x')); }, 3},
        {"a folder",
         [](FontCacheTest& t) {
             fs::remove(t.m_cacheFile);
             fs::create_directories(t.m_cacheFile);
             // A file inside keeps the folder from being removed or replaced as an empty one, and
             // shows afterwards that its contents were left alone.
             t.Write("cache/fonts/inside", "x");
         },
         3, false},
#if !defined(__EMSCRIPTEN__)
        {"a FIFO",
         [](FontCacheTest& t) {
             // mkfifo fails on a path that exists, so the entry goes first. A plain open for
             // reading would then wait for a writer, and a launch that did so would hang here.
             fs::remove(t.m_cacheFile);
             ASSERT_EQ(::mkfifo(t.m_cacheFile.c_str(), 0644), 0);
         },
         3, false},
#endif
    };
    for (const auto& c : cases) {
        SetUp();
        EXPECT_EQ(Launch(), 3) << c.what << ": the first launch asks";
        const std::string first = engine::FileStamp(m_cacheFile);
        ASSERT_NE(first, "-") << c.what << ": the first launch keeps its answers";
        c.change(*this);
        Fonts::Located located;
        EXPECT_EQ(Launch(&located), c.asked) << c.what;
        // Compared with the service's present answer, not a fixed name, because one row changes
        // it.
        EXPECT_EQ(located.latin->file, m_faces["en"].file) << c.what;
        EXPECT_EQ(located.simplified->file, Path("cjk.ttc")) << c.what;
        EXPECT_EQ(located.simplified->face, 2) << c.what;
        if (c.asked == 0) {
            EXPECT_EQ(engine::FileStamp(m_cacheFile), first) << c.what << ": nothing is written";
        }
        if (!c.file) {
            engine::FinishWrites();
            EXPECT_FALSE(fs::is_regular_file(m_cacheFile)) << c.what << ": not replaced";
            // Only a folder has to hold its inner file; the FIFO passes by the first half.
            EXPECT_TRUE(!fs::is_directory(m_cacheFile) || fs::exists(m_cacheFile + "/inside")) << c.what;
            // The continue skips the cleanup at the end of the loop, so it is done here.
            TearDown();
            continue;
        }
        EXPECT_EQ(Launch(), 0) << c.what << ": the answers asked again are kept";
        TearDown();
    }
}

TEST_F(FontCacheTest, AnswersGivenWhileTheStampMovedAreNotKept) {
    // The service writing its own caches as it answers, say.
    m_duringQuery = [this] { m_stamp += " and its caches rewritten"; };
    // The stamp moves during the first of three questions, so it differs before and after and
    // nothing is kept. The second launch asks under a steady stamp and keeps its answers; the
    // third asks nothing.
    EXPECT_EQ(Launch(), 3);
    EXPECT_EQ(Entry(), "(none)");
    EXPECT_EQ(Launch(), 3);
    EXPECT_EQ(Launch(), 0);
}

TEST_F(FontCacheTest, NothingIsKeptWithoutAStampOrACacheFile) {
    m_stamp.clear();
    EXPECT_EQ(Launch(), 3);
    EXPECT_EQ(Launch(), 3);
    // The stamp is put back so that the missing cache path alone decides the next two launches.
    m_stamp = "fonts as installed";
    m_cacheFile.clear();
    EXPECT_EQ(Launch(), 3);
    EXPECT_EQ(Launch(), 3);
}

TEST_F(FontCacheTest, AConfiguredFontFileWinsOverTheCacheAndTheService) {
    EXPECT_EQ(Launch(), 3);
    const std::string entry = Entry();
    Write("settings.ini", "FontFiles = cjk.ttc\n");
    Fonts::Located located;
    EXPECT_EQ(Launch(&located), 0);
    for (const auto& f : {located.latin, located.simplified, located.traditional}) {
        EXPECT_EQ(f->file, Path("cjk.ttc"));
        // The kept answer for this same file has face 2, so a 0 shows that the setting was used
        // and not the entry.
        EXPECT_EQ(f->face, 0);
    }
    EXPECT_EQ(Entry(), entry);
}

}  // namespace
