// Pictures by path through the backend's decoder: a missing file, a file that is not a
// picture, or a path that leaves the assets folder are "none", never a crash.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "BackendFixture.h"
#include "engine/backends/sdl/DeviceTexture.h"
#include "engine/backends/sdl/ImageDecoder.h"
#include "engine/files/FileIO.h"
#include "engine/graphics/Resample.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Lays out an assets folder with one file for each answer the loader can give: t1/2.png decodes,
// t1/3.png is text under a picture's name, map is a text without an extension and folder.png is a
// directory. Tests ask for a picture without its .png, so "t1/2" means t1/2.png. The object "Red"
// that made the picture stays in the scene and fills the canvas, so a test that reads colours off
// the screen hides it first.
class ResourcesTest : public testing_support::BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        assets = fs::path(DataDir()) / "assets";
        fs::create_directories(assets / "t1");
        Application::SetAssetsPath(assets.string());
        // A real picture: a screenshot of a red frame.
        Rect("Red", {0, 0}, {1080, 1920}, Color::Hex(0xff0000));
        // The frame has to be drawn before the screenshot, which saves what the screen holds. The
        // screen is half the canvas each way, so the 1080 x 1920 rectangle becomes a file of 540 x
        // 960 pixels.
        Frame();
        ASSERT_TRUE(backend->SaveScreenshot((assets / "t1" / "2.png").string()));
        std::ofstream(assets / "t1" / "3.png") << "not a picture";
        std::ofstream(assets / "map") << "3;3;1,2";
        fs::create_directories(assets / "folder.png");
    }
    fs::path assets;
};

TEST_F(ResourcesTest, PicturesDecodeAndAreSharedBetweenCallers) {
    auto sprite = Resources::LoadSprite("t1/2");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture, nullptr);
    EXPECT_EQ(sprite->texture->Width(), 540);
    EXPECT_EQ(sprite->PixelSize(), (Vec2{540, 960}));
    EXPECT_EQ(sprite->texture->GetPixel(10, 10), Color::Hex(0xff0000));
    EXPECT_EQ(sprite->path, "t1/2");
    // Compares pointers, not contents: the second load must hand back the very object that the
    // first caller still holds.
    EXPECT_EQ(Resources::LoadSprite("t1/2"), sprite);
}

TEST_F(ResourcesTest, MissingOrWrongResourcesAreNone) {
    EXPECT_EQ(Resources::LoadSprite("t1/9"), nullptr);
    EXPECT_EQ(Resources::LoadSprite("t1/3"), nullptr) << "a text is not a picture";
    EXPECT_EQ(Resources::LoadSprite("folder"), nullptr);
    // The file map exists, but a picture is looked for as map.png, so LoadText below finds it and
    // this call does not.
    EXPECT_EQ(Resources::LoadSprite("map"), nullptr);
    // Followed literally, this path ends at the real t1/2.png, so the null must come from refusing
    // a path that climbs out of the folder.
    EXPECT_EQ(Resources::LoadSprite("../assets/t1/2"), nullptr);
    EXPECT_EQ(Resources::LoadSprite(""), nullptr);
    EXPECT_EQ(Resources::LoadText("il8n/Klingon"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("map"), "3;3;1,2");
    EXPECT_EQ(Resources::LoadTemplate("NoSuchPanel"), nullptr);
    EXPECT_EQ(sdl::ImageDecoder::Decode((assets / "nothing.png").string()), nullptr);
}

TEST_F(ResourcesTest, APictureOfFilesThatArriveLaterIsBroughtWhenAskedFor) {
    std::vector<std::string> missing, asked;
    Resources::SetMissingHandler(
        [&](const std::string& file, const std::string&) { missing.push_back(file); });
    bool arrived = false;
    // The handler gets the full path of a file that is not on disk and says whether it has now put
    // it there. It answers false first and true later, so one test follows both outcomes.
    Resources::SetLateFiles([&](const std::string& file) {
        asked.push_back(file);
        if (!arrived) return false;
        fs::create_directories(assets / "t2");
        fs::copy_file(assets / "t1" / "2.png", assets / "t2" / "2.png");
        return true;
    });
    EXPECT_EQ(Resources::LoadSprite("t2/2"), nullptr) << "not brought: missing";
    EXPECT_EQ(missing.size(), 1u);
    arrived = true;
    // The failed load must not be remembered: the same name succeeds once the file can be brought.
    auto sprite = Resources::LoadSprite("t2/2");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture->GetPixel(10, 10), Color::Hex(0xff0000));
    EXPECT_EQ(Resources::LoadSprite("t1/2")->path, "t1/2");
    // One entry for the load that failed and one for the load that succeeded. Loading t1/2 just
    // before adds none, as its file is on disk.
    EXPECT_EQ(asked, (std::vector<std::string>{(assets / "t2" / "2.png").string(),
                                               (assets / "t2" / "2.png").string()}))
        << "asked only for files not there";
    EXPECT_EQ(missing.size(), 1u);
    // Both handlers refer to this test's local variables, so they are taken out before those go
    // out of scope.
    Resources::SetLateFiles(nullptr);
    Resources::SetMissingHandler(nullptr);
}

// The browser's first pack holds only the header of a picture the first screen does not
// draw: the screen is built with its size, and the rest is brought when it is drawn.
TEST_F(ResourcesTest, APictureWhoseHeaderAloneCameIsBroughtWhenDrawn) {
    std::string whole;
    {
        std::ifstream in(assets / "t1" / "2.png", std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(whole.size(), 100u);
    // 33 bytes are the 8-byte PNG signature and the whole IHDR chunk: 4 for the length, 4 for the
    // type, 13 of data and 4 for the checksum. Width and height are in there, but no image data.
    std::ofstream(assets / "t1" / "4.png", std::ios::binary) << whole.substr(0, 33);
    std::vector<std::string> asked;
    bool arrived = false;
    Resources::SetLateFiles([&](const std::string& file) {
        asked.push_back(file);
        if (!arrived) return false;
        // Puts the whole picture in place of the 33 bytes. The temporary stream is closed before
        // true is returned, so the file is complete when it is read again.
        std::ofstream(file, std::ios::binary) << whole;
        return true;
    });
    auto sprite = Resources::LoadSprite("t1/4");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->PixelSize(), (Vec2{540, 960})) << "measured from the header";
    EXPECT_TRUE(asked.empty()) << "nothing brought while the screen is built";

    // Drawn while its platform cannot bring it: nothing drawn, and the damage said.
    SceneObject::Find("Red")->SetActive(false);
    Rect("Back", {0, 0}, {1080, 1920}, Color::Hex(0x0000ff));
    Image* image = Rect("Picture", {0, 0}, {1080, 1920}, Color::Hex(0xffffff));
    image->sprite = sprite;
    // With Red hidden, a drawn picture would turn this pixel red; blue is the rectangle beneath
    // showing through.
    EXPECT_EQ(At(*Frame(), {0, 0}), 0x0000ffu);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(log.Contains("Not a picture"));

    // Brought: read again whole, and nothing more is asked for.
    arrived = true;
    asked.clear();
    // GetPixel needs decoded pixels, so it makes the texture read its file. That file is still cut
    // short, which leads to one more request.
    EXPECT_EQ(sprite->texture->GetPixel(10, 10), Color::Hex(0xff0000));
    EXPECT_EQ(asked, (std::vector<std::string>{(assets / "t1" / "4.png").string()}));
    EXPECT_EQ(Resources::LoadSprite("t1/2")->texture->GetPixel(10, 10), Color::Hex(0xff0000));
    EXPECT_EQ(asked.size(), 1u) << "a whole picture asks for nothing";
    Resources::SetLateFiles(nullptr);
}

TEST_F(ResourcesTest, APictureIsDecodedWhenDrawnAndHeldOnlyOnTheDevice) {
    auto sprite = Resources::LoadSprite("t1/2");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->texture->PixelsLoaded()) << "measured from its header, not decoded";
    Image* image = Rect("Picture", {0, 0}, {1080, 1920}, Color::Hex(0xffffff));
    image->sprite = sprite;
    SceneObject::Find("Red")->SetActive(false);
    EXPECT_EQ(At(*Frame(), {0, 0}), 0xff0000u);
    EXPECT_FALSE(sprite->texture->PixelsLoaded()) << "released once the device has its copy";
    EXPECT_EQ(sprite->texture->GetPixel(10, 10), Color::Hex(0xff0000)) << "read again from the file";

    // Hidden long enough for the renderer to drop its copies, then shown again; drawn at
    // half size too, through a scaled copy.
    image->Owner()->SetActive(false);
    for (int i = 0; i < 200; ++i) Frame();
    image->Owner()->SetActive(true);
    image->Owner()->SetSize({540, 960});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(At(*Frame(), {0, 0}), 0xff0000u) << "frame " << i;
    // A width of 540 around the centre reaches 270 to each side, so x = 400 was inside the
    // full-size picture and is outside now.
    EXPECT_NE(At(*Frame(), {400, 0}), 0xff0000u) << "outside the half-size picture";
}

// The size of the device copy of `texture` (none: 0 x 0).
std::pair<int, int> DeviceSize(const Texture& texture) {
    // The texture keeps its device copy behind a general handle, and the cast relies on the SDL
    // backend having made it. A null handle, or a copy without an SDL texture, leaves the size at
    // 0 x 0.
    auto* device = static_cast<sdl::DeviceTexture*>(texture.backendHandle.get());
    int w = 0, h = 0;
    if (device && device->texture) SDL_QueryTexture(device->texture, nullptr, nullptr, &w, &h);
    return {w, h};
}

TEST_F(ResourcesTest, APictureIsReadStraightAtTheSizeItIsShown) {
    auto sprite = Resources::LoadSprite("t1/2");  // 540 x 960 pixels
    ASSERT_NE(sprite, nullptr);
    SceneObject::Find("Red")->SetActive(false);
    Image* image = Rect("Picture", {0, 0}, {540, 960}, Color::Hex(0xffffff));
    image->sprite = sprite;
    // Half the canvas on a half-size screen: a quarter of the file's pixels.
    EXPECT_EQ(At(*Frame(), {0, 0}), 0xff0000u);
    // 540 x 960 canvas units are 270 x 480 screen pixels, and the device copy has just that size
    // instead of the file's 540 x 960.
    EXPECT_EQ(DeviceSize(*sprite->texture), (std::pair{135 * 2, 240 * 2}));
    EXPECT_FALSE(sprite->texture->PixelsLoaded()) << "never held whole";
    // Drawn larger: read again, finer.
    image->Owner()->SetSize({1080, 1920});
    // This point lies inside the enlarged rectangle, which reaches 540 and 960 from the centre,
    // but outside the earlier one, which reached 270 and 480.
    EXPECT_EQ(At(*Frame(), {500, 900}), 0xff0000u);
    EXPECT_EQ(DeviceSize(*sprite->texture), (std::pair{540, 960}));
}

TEST_F(ResourcesTest, AScaledReadMatchesScalingTheWholePicture) {
    // Stripes a pixel wide, so any misplaced row or column shows.
    {
        // This also removes Red and the fixture's canvas, so the pattern gets a canvas of its own,
        // passed to Rect as the parent.
        Scene::Clear();
        auto* stripes = SceneObject::Create("Stripes");
        stripes->AddComponent<Canvas>();
        stripes->SetSize({Canvas::kWidth, Canvas::kHeight});
        for (int i = 0; i < 9; ++i) {
            // The bars stand at x = -500, -375 and so on up to 500, the rows at y = -900 up to 900
            // in steps of 225. The rows are half transparent, so the crossings get colours of
            // their own and the picture varies both ways.
            Rect("Bar", {-500.f + 125 * i, 0}, {40, 1920}, Color::Hex(0x30c0f0), stripes);
            Rect("Row", {0, -900.f + 225 * i}, {1080, 30}, Color{1, 0.5f, 0, 0.5f}, stripes);
        }
        Frame();
        ASSERT_TRUE(backend->SaveScreenshot((assets / "t1" / "5.png").string()));
    }
    auto sprite = Resources::LoadSprite("t1/5");
    ASSERT_NE(sprite, nullptr);
    const Texture& t = *sprite->texture;
    // Pixels decodes the whole picture, and this copy serves as the reference. The texture's own
    // pixels are released next, so that ReadInto has to go back to the file.
    const std::vector<uint8_t> whole = t.Pixels();
    ASSERT_TRUE(sprite->texture->ReleasePixels());
    // The file's own size, a size that divides neither side evenly and changes the proportions,
    // and one so small that each pixel stands for many.
    for (auto [w, h] : {std::pair{540, 960}, std::pair{250, 333}, std::pair{7, 5}}) {
        std::vector<uint8_t> read(static_cast<size_t>(w) * h * 4), scaled(read.size());
        // The target names a buffer, its width and height, the bytes from one row to the next and
        // the channel order. Both calls use the same layout, so the results can be compared byte
        // for byte.
        ASSERT_TRUE(t.ReadInto({read.data(), w, h, w * 4, PixelTarget::Order::BGRA}));
        ResamplePixels(whole.data(), t.Width(), t.Height(), static_cast<size_t>(t.Width()) * 4,
                       {scaled.data(), w, h, w * 4, PixelTarget::Order::BGRA});
        EXPECT_EQ(read, scaled) << w << " x " << h;
        EXPECT_FALSE(t.PixelsLoaded());
    }
}

TEST_F(ResourcesTest, APictureWhoseBodyIsDamagedDrawsNothingAndSaysSo) {
    std::string bytes;
    {
        std::ifstream in(assets / "t1" / "2.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 100u);
    SceneObject::Find("Red")->SetActive(false);
    bytes.resize(60);  // signature and header whole, the image data cut short
    std::ofstream(assets / "t1" / "4.png", std::ios::binary) << bytes;
    // The size comes from the header, which is whole, so loading succeeds; the damage comes to
    // light when a frame needs the pixels.
    auto sprite = Resources::LoadSprite("t1/4");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->PixelSize(), (Vec2{540, 960}));
    Rect("Back", {0, 0}, {1080, 1920}, Color::Hex(0x0000ff));
    Image* image = Rect("Picture", {0, 0}, {1080, 1920}, Color::Hex(0xffffff));
    image->sprite = sprite;
    EXPECT_EQ(At(*Frame(), {0, 0}), 0x0000ffu) << "transparent";
    EXPECT_TRUE(log.Contains("Not a picture")) << "the damage is reported";
}

}  // namespace

namespace {

TEST_F(ResourcesTest, PicturesFirstShownTogetherAreReadTogetherAndADamagedOneSpoilsNoOther) {
    std::string bytes;
    {
        std::ifstream in(assets / "t1" / "2.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    bytes.resize(60);
    std::ofstream(assets / "t1" / "4.png", std::ios::binary) << bytes;
    // A copy under another name, because loading t1/2 twice would give one shared sprite and not a
    // further picture to read.
    fs::copy_file(assets / "t1" / "2.png", assets / "t1" / "6.png");
    SceneObject::Find("Red")->SetActive(false);
    Rect("Back", {0, 0}, {1080, 1920}, Color::Hex(0x0000ff));
    const char* paths[] = {"t1/2", "t1/4", "t1/6"};
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 3; ++i) {
        auto sprite = Resources::LoadSprite(paths[i]);
        ASSERT_NE(sprite, nullptr) << paths[i];
        // Centres at -360, 0 and 360 with a width of 300 leave gaps between the pictures, so each
        // sample below belongs to one of them.
        Image* image = Rect(paths[i], {-360.f + 360 * i, 0}, {300, 500}, Color::White());
        image->sprite = sprite;
        sprites.push_back(sprite);
    }
    auto f = Frame();
    EXPECT_EQ(At(*f, {-360, 0}), 0xff0000u);
    EXPECT_EQ(At(*f, {0, 0}), 0x0000ffu) << "the damaged one is transparent";
    EXPECT_EQ(At(*f, {360, 0}), 0xff0000u);
    EXPECT_EQ(log.Lines(LogChannel::Warning).size(), 1u) << "one warning, for the damaged picture";
    for (const auto& s : sprites) EXPECT_FALSE(s->texture->PixelsLoaded());
}

TEST_F(ResourcesTest, AScreenOfNewPicturesLetsTheOneItReplacesGoAndItComesBackWhenShown) {
    for (const char* copy : {"6.png", "7.png"}) fs::copy_file(assets / "t1" / "2.png", assets / "t1" / copy);
    SceneObject::Find("Red")->SetActive(false);
    Rect("Back", {0, 0}, {1080, 1920}, Color::Hex(0x0000ff));
    auto show = [&](const char* path, float x) {
        auto sprite = Resources::LoadSprite(path);
        Image* image = Rect(path, {x, 0}, {300, 500}, Color::White());
        image->sprite = sprite;
        // The caller keeps the sprite, so the texture object stays alive and its device copy can
        // still be checked after the image is hidden.
        return std::pair{image->Owner(), sprite};
    };
    auto [first, old] = show("t1/2", -360);
    Frame();
    ASSERT_NE(DeviceSize(*old->texture), (std::pair{0, 0}));
    first->SetActive(false);
    auto [second, a] = show("t1/6", 0);
    auto [third, b] = show("t1/7", 360);
    // This one frame has to read both new pictures and also let go of the device copy of the one
    // no longer shown.
    auto f = Frame();
    EXPECT_EQ(At(*f, {0, 0}), 0xff0000u);
    EXPECT_EQ(At(*f, {360, 0}), 0xff0000u);
    EXPECT_EQ(DeviceSize(*old->texture), (std::pair{0, 0})) << "not held beside the new screen's";
    first->SetActive(true);
    EXPECT_EQ(At(*Frame(), {-360, 0}), 0xff0000u) << "read again";
}

}  // namespace

namespace {

// The CRC-32 that PNG chunks carry, worked out bit by bit. With it the made-up headers have
// matching checksums, so their refusal can't be put down to a damaged chunk.
uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the constant
        // is mixed in just for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// Highest byte first, as PNG and JPEG store numbers: BigEndian(60000, 2) gives EA 60. Bytes above
// the requested count are dropped.
std::string BigEndian(uint32_t v, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}
// Lowest byte first, as BMP and GIF store numbers: LittleEndian(60000, 2) gives 60 EA.
std::string LittleEndian(uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

// A picture's first bytes, declaring w x h pixels, as each format lays its header out.
std::string PngDeclaring(uint32_t w, uint32_t h) {
    // Type and data are joined because the checksum covers both, while the length written before
    // them, 13, counts the data alone. The explicit 5 keeps the zero bytes, at which a plain
    // literal would end.
    const std::string ihdr =
        "IHDR" + BigEndian(w, 4) + BigEndian(h, 4) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13, 4) + ihdr + BigEndian(Crc32(ihdr), 4) +
           BigEndian(0, 4) + "IDAT" + BigEndian(Crc32("IDAT"), 4);
}
std::string BmpDeclaring(uint32_t w, uint32_t h) {
    // The fields and the 24 zero bytes add up to the 54 bytes given as file size and as pixel
    // offset, so the file ends where its pixels would begin.
    return "BM" + LittleEndian(54, 4) + LittleEndian(0, 4) + LittleEndian(54, 4) + LittleEndian(40, 4) +
           LittleEndian(w, 4) + LittleEndian(h, 4) + LittleEndian(1, 2) + LittleEndian(32, 2) +
           std::string(24, '\0');
}
std::string JpegDeclaring(uint32_t w, uint32_t h) {
    // Each segment length counts its own two bytes: 16 is 2 + 14, and 17 is 2 + 1 + 2 + 2 + 10.
    // Height is written before width, and each has two bytes, so 65535 is the largest side that
    // can be declared.
    return std::string("\xFF\xD8\xFF\xE0", 4) + BigEndian(16, 2) +
           std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14) + std::string("\xFF\xC0", 2) + BigEndian(17, 2) +
           "\x08" + BigEndian(h, 2) + BigEndian(w, 2) +
           std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
}

TEST_F(ResourcesTest, APictureDeclaringAHugeSizeIsRefusedBeforeItIsDecoded) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"PNG", PngDeclaring(60000, 60000), "declares 60000 x 60000 pixels"},
        {"PNG, one side", PngDeclaring(16, 2147483647u), "declares 16 x 2147483647 pixels"},
        {"BMP", BmpDeclaring(60000, 60000), "declares 60000 x 60000 pixels"},
        {"JPEG", JpegDeclaring(60000, 60000), "declares 60000 x 60000 pixels"},
        {"a format without a size in its header", "GIF89a" + LittleEndian(60000, 2) + LittleEndian(60000, 2),
         "no PNG, JPEG or BMP header"},
    };
    // Names start at t1/10, clear of the fixture's files, and each case takes a new one, so no
    // case meets a sprite loaded before.
    int n = 10;
    for (const Case& c : cases) {
        log.Clear();
        const std::string name = "t1/" + std::to_string(n++);
        std::ofstream(assets / (name + ".png"), std::ios::binary) << c.bytes;
        EXPECT_EQ(Resources::LoadSprite(name), nullptr) << c.what;
        EXPECT_EQ(sdl::ImageDecoder::Decode((assets / (name + ".png")).string()), nullptr) << c.what;
        // One warning from LoadSprite and one from Decode. The log is cleared for each case, so
        // the count covers these two calls alone.
        ASSERT_EQ(log.Lines(LogChannel::Warning).size(), 2u) << c.what;
        EXPECT_NE(log.Lines(LogChannel::Warning)[0].find(c.says), std::string::npos)
            << c.what << ": " << log.Lines(LogChannel::Warning)[0];
    }
    EXPECT_NE(sdl::ImageDecoder::Decode((assets / "t1" / "2.png").string()), nullptr)
        << "a picture that fits";
}

}  // namespace
