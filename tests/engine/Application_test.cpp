// Where a program finds its resources from its own location: installed or in a build tree.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Application.h"

namespace fs = std::filesystem;

namespace {

class AssetsPathBesideTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("unlit-assets-beside-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "prefix/bin");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    [[nodiscard]] std::string Beside(const fs::path& exe) const {
        return engine::Application::AssetsPathBeside((m_root / exe).string());
    }
    [[nodiscard]] std::string Made(const fs::path& dir) const {
        fs::create_directories(m_root / dir);
        return fs::canonical(m_root / dir).string();
    }
    fs::path m_root;
};

TEST_F(AssetsPathBesideTest, FindsTheInstalledTreeBeforeTheBuildTree) {
    EXPECT_EQ(Beside("prefix/bin/unlit"), "");

    // <source>/build/bin/unlit -> <source>/assets
    const std::string source = Made("src/assets");
    fs::create_directories(m_root / "src/build/bin");
    EXPECT_EQ(Beside("src/build/bin/unlit"), source);

    // <prefix>/bin/unlit -> <prefix>/share/unlit/assets, also when <prefix>/../assets exists
    fs::create_directories(m_root / "assets");
    const std::string installed = Made("prefix/share/unlit/assets");
    EXPECT_EQ(Beside("prefix/bin/unlit"), installed);

    // a file where the folder should be is not a resources folder
    fs::create_directories(m_root / "deep/other/share/unlit");
    fs::create_directories(m_root / "deep/other/bin");
    { std::ofstream(m_root / "deep/other/share/unlit/assets") << "x"; }
    EXPECT_EQ(Beside("deep/other/bin/unlit"), "");
}

}  // namespace
