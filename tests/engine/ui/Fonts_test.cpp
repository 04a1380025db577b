// Font files named in the deployment settings come before the installed font packages.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempDir.h"
#include "engine/ui/Fonts.h"

namespace fs = std::filesystem;

namespace {

class ConfiguredFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = testing_support::TempDirFor("unlit-fonts");
        fs::remove_all(m_root);
        fs::create_directories(m_root / "fonts");
        // Two real files are needed to tell the first match from a later one.
        Write("fonts/b.ttf", "font");
        Write("fonts/c.ttf", "font");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(m_root / name, std::ios::binary) << text;
    }
    // Each call overwrites the same settings file, so the returned path is good only for the
    // latest text.
    [[nodiscard]] std::string Settings(const std::string& text) const {
        Write("settings.ini", text);
        return (m_root / "settings.ini").string();
    }
    fs::path m_root;
};

TEST_F(ConfiguredFontTest, TheFirstListedFileThatExistsWins) {
    const std::string b = (m_root / "fonts/b.ttf").string();
    // An empty result means that no font file is configured. With "missing, b, c" the missing name
    // is skipped and b is taken before c is considered. Relative names are resolved against the
    // settings file's folder, and the dotted path comes back in its plain form, equal to b.
    const struct {
        std::string settings, expected;
    } cases[] = {
        {"FrameRate = 60\n", ""},
        {"FontFiles =\n", ""},
        {"FontFiles = fonts/b.ttf\n", b},
        {"FontFiles = fonts/missing.ttf, fonts/b.ttf, fonts/c.ttf\n", b},
        {"FontFiles = ./fonts/../fonts/b.ttf\n", b},
        {"FontFiles = fonts/missing.ttf\n", ""},
        {"FontFiles = ," + b + "\n", b},                        // an absolute name is kept as it is
        {"FontFiles = fonts\n", ""},                            // a folder is not a font file
        {"not a setting line\nFontFiles = fonts/b.ttf\n", ""},  // a damaged file names nothing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::Fonts::ConfiguredFile(Settings(c.settings)), c.expected) << c.settings;
    }
}

TEST_F(ConfiguredFontTest, NoSettingsFileNamesNothing) {
    // A settings file that does not exist gives the same empty answer as one without the key, with
    // no error to handle.
    EXPECT_EQ(engine::Fonts::ConfiguredFile((m_root / "absent.ini").string()), "");
}

}  // namespace
