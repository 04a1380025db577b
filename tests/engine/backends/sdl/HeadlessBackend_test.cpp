// The headless mode: fixed frames, screenshots, the platform hooks it installs and
// removes, and the silent sound sink.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "BackendFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/backends/sdl/AudioClips.h"
#include "engine/backends/sdl/ImageDecoder.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Screen.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using HeadlessBackendTest = testing_support::BackendFixture;

// A mono 16-bit PCM WAV of `seconds` of silence at 8 kHz.
void WriteWav(const fs::path& file, float seconds) {
    // Two bytes a sample: 0.25 s gives 2000 samples and 4000 bytes.
    const uint32_t rate = 8000, bytes = static_cast<uint32_t>(seconds * rate) * 2;
    // Writes the bytes in the host's order; WAV fields are little-endian, so this relies on a
    // little-endian host.
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(file, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header counts as 36, plus the
    // samples.
    u32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    // The format block is 16 bytes long: PCM, one channel, the sample rate, bytes per second,
    // bytes per sample frame, bits per sample. Bytes per second, 8000 * 2 = 16000, turns 4000
    // bytes of data back into 0.25 s.
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, rate);
    u32(o, rate * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, bytes);
    std::string zeros(bytes, '\0');
    o.write(zeros.data(), bytes);
}

TEST_F(HeadlessBackendTest, FramesHaveTheFixedDurationAndTheScreenTheSurfaceSize) {
    EXPECT_EQ(backend->Mode(), sdl::BackendConfig::Mode::Headless);
    EXPECT_DOUBLE_EQ(backend->NextFrameSeconds(), 1.0 / 60);
    EXPECT_TRUE(backend->PollEvents());
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    EXPECT_EQ(Application::PersistentDataPath(), DataDir());
}

TEST_F(HeadlessBackendTest, AScreenshotIsAPngOfTheLastFrame) {
    Rect("Back", {0, 0}, {1080, 1920}, Color::Hex(0x336699));
    Rect("Mark", {-300, 600}, {200, 200}, Color::Hex(0xffcc00));
    auto frame = Frame();
    const std::string file = DataDir() + "/shot.png";
    ASSERT_TRUE(backend->SaveScreenshot(file));
    auto read = sdl::ImageDecoder::Decode(file);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Width(), 540);
    ASSERT_EQ(read->Height(), 960);
    // PNG is lossless, so the file must give back exactly the pixels read from the frame.
    EXPECT_EQ(read->Pixels(), frame->Pixels());
    // The missing folders are not created; the call returns false and logs the reason.
    EXPECT_FALSE(backend->SaveScreenshot(DataDir() + "/no/such/folder/shot.png"));
    EXPECT_TRUE(log.Contains("Cannot write the screenshot"));
}

TEST_F(HeadlessBackendTest, TheSameSceneGivesTheSamePixelsOnEveryRun) {
    Rect("Back", {0, 0}, {1080, 1920}, Color::Hex(0x101010));
    // Translucent and turned about two axes, so blending and edge rounding take part in the
    // comparison.
    Image* spin = Rect("Spin", {0, 0}, {500, 300}, Color::Hex(0x80c0ff, 0.7f));
    spin->Owner()->SetLocalEulerAngles({0, 30, 17});
    auto first = Frame();
    // Closed before the next one opens: assigning straight away would run Open while the old
    // backend still existed and destroy the old one afterwards, which could take the new one's
    // hooks with it. The scene objects stay in place for the second drawing.
    backend.reset();
    backend = Open(sdl::BackendConfig::Mode::Headless, 540, 960);
    EXPECT_EQ(Frame()->Pixels(), first->Pixels());
}

TEST_F(HeadlessBackendTest, SoundsGoToTheSilentSinkThatStillRecords) {
    const fs::path assets = fs::path(DataDir()) / "assets";
    fs::create_directories(assets / "audio");
    WriteWav(assets / "audio" / "Click.wav", 0.25f);
    Application::SetAssetsPath(assets.string());
    // WavLength takes a file path, while Length takes a clip name and looks it up in the assets'
    // audio folder; both give 0 for a file that is not there.
    EXPECT_FLOAT_EQ(sdl::AudioClips::WavLength((assets / "audio" / "Click.wav").string()), 0.25f);
    EXPECT_EQ(sdl::AudioClips::WavLength(DataDir() + "/missing.wav"), 0);
    EXPECT_FLOAT_EQ(sdl::AudioClips::Length("Click"), 0.25f);
    EXPECT_EQ(sdl::AudioClips::Length("../audio/Click"), 0) << "only clips of the audio folder";
    EXPECT_EQ(sdl::AudioClips::Length("Missing"), 0);
    // A length is read when first wanted, from the assets of the backend open then.
    backend.reset();
    backend = Open(sdl::BackendConfig::Mode::Headless, 540, 960);
    // The count of three at the end relies on starting from an empty history.
    Audio::ClearHistory();

    auto* click = SceneObject::Create("Click")->AddComponent<AudioSource>();
    click->clip = "Click";
    click->Play();
    EXPECT_TRUE(click->IsPlaying());
    for (int i = 0; i < 20; ++i) Frame();  // 1/3 s: past its end
    EXPECT_FALSE(click->IsPlaying());
    click->Play();
    click->Stop();
    EXPECT_FALSE(click->IsPlaying());
    // Play, Play, Stop: the first playing ran out by itself, and that adds no event.
    ASSERT_EQ(Audio::History().size(), 3u);
    EXPECT_EQ(Audio::History()[2].kind, Audio::Event::Kind::Stop);
}

TEST_F(HeadlessBackendTest, ClosingRemovesTheHooks) {
    Rect("Back", {0, 0}, {1080, 1920}, Color::White());
    Frame();
    // Rendering to a texture works through a hook the open backend provides. The scene is still
    // there after closing, so the null result below comes from the missing hook and not from an
    // empty scene.
    EXPECT_NE(Camera::RenderToTexture(10, 10), nullptr);
    backend.reset();
    EXPECT_EQ(Camera::RenderToTexture(10, 10), nullptr);
}

TEST_F(HeadlessBackendTest, TheLanguageComesFromTheConfigurationOrThePlatform) {
    // Closes the fixture's backend, which was opened with English, so that the configuration below
    // decides.
    backend.reset();
    sdl::BackendConfig config;
    config.mode = sdl::BackendConfig::Mode::Headless;
    config.dataDir = DataDir();
    config.language = "ChineseTraditional";
    backend = sdl::Backend::Open(config);
    EXPECT_EQ(Application::GetSystemLanguage(), SystemLanguage::ChineseTraditional);
    backend.reset();
    config.language = "Klingon";
    backend = sdl::Backend::Open(config);
    // The backend before this one reported Chinese, so English here is the fallback for an unknown
    // name and not a leftover.
    EXPECT_EQ(Application::GetSystemLanguage(), SystemLanguage::English);
    EXPECT_TRUE(log.Contains("Unknown language Klingon"));
}

// Without a configured language the desktop's variables decide, before SDL's own guess (which
// on Linux reads LANG before LANGUAGE and knows nothing of LC_ALL).
TEST_F(HeadlessBackendTest, WithoutAConfiguredLanguageTheDesktopsVariablesDecide) {
    // The index links this list to the values array in the loop below, so both must keep the same
    // order.
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::optional<std::string>> saved;
    for (const char* n : names) {
        const char* v = std::getenv(n);
        // Copied into a string, because the pointer from getenv may not survive a later setenv. No
        // value marks a variable that was unset, as opposed to one set to empty.
        saved[n] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        SystemLanguage expected;
    };
    // In turn: LC_ALL wins over LANG, LC_MESSAGES wins over LANG, and the first entry of the
    // LANGUAGE list wins over LANG. In the last case LANGUAGE is ignored because the locale is
    // "C", which gives English.
    const Case cases[] = {
        {nullptr, "zh_TW.UTF-8", nullptr, "en_US.UTF-8", SystemLanguage::ChineseTraditional},
        {nullptr, nullptr, "zh_CN.UTF-8", "en_US.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_TW:en", nullptr, nullptr, "en_US.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_CN", nullptr, nullptr, "C", SystemLanguage::English},
    };
    backend.reset();
    // The language is left unset on purpose: a configured one would be used instead of the
    // variables.
    sdl::BackendConfig config;
    config.mode = sdl::BackendConfig::Mode::Headless;
    config.dataDir = DataDir();
    for (const Case& c : cases) {
        const char* values[] = {c.language, c.lcAll, c.lcMessages, c.lang};
        for (size_t i = 0; i < 4; ++i) {
            if (values[i]) setenv(names[i], values[i], 1);
            else unsetenv(names[i]);
        }
        backend = sdl::Backend::Open(config);
        // A failure here must not end the test early, or the variables would not be restored
        // below; that is why this is not an ASSERT.
        EXPECT_EQ(Application::GetSystemLanguage(), c.expected)
            << "LANGUAGE=" << (c.language ? c.language : "") << " LC_ALL=" << (c.lcAll ? c.lcAll : "")
            << " LC_MESSAGES=" << (c.lcMessages ? c.lcMessages : "") << " LANG=" << (c.lang ? c.lang : "");
        backend.reset();
    }
    // Puts the process environment back for the tests that run after this one, removing the
    // variables that were unset at the start.
    for (const auto& [n, v] : saved) {
        if (v) setenv(n.c_str(), v->c_str(), 1);
        else unsetenv(n.c_str());
    }
}

}  // namespace
