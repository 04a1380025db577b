// unlit-assetgen: draws every picture and synthesises every sound of the game into assets/.
// The output is deterministic: the same build writes the same bytes on every run.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "Catalogue.h"
#include "Pictures.h"
#include "PngWriter.h"
#include "Preview.h"
#include "Themes.h"
#include "WavWriter.h"

namespace {

using namespace assetgen;

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Writes beside the target and renames at the end, so a failed write throws with the old file
// still in place and a half-written one never gets the final name.
void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        // The braces around the stream close it, and so flush it, before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    std::filesystem::rename(temp, file);
}

// Mean relative luminance of the visible pixels (alpha above one half) of a picture. Lit and
// unlit cells must differ by it, not by hue alone, so that every player can tell them apart.
float MeanLuminance(const Image& image) {
    double sum = 0;
    long count = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const Rgba c = image.At(x, y);
            if (c.a < 0.5f) continue;
            sum += Luminance(c);
            ++count;
        }
    // A picture with no visible pixel counts as 0 instead of dividing by zero.
    return count ? float(sum / double(count)) : 0.f;
}

// Matches the exact path. The result refers into the vector, so it lasts only as long as that
// element does; a missing path throws.
const Image& Find(const std::vector<PictureAsset>& pictures, const std::string& path) {
    for (const PictureAsset& p : pictures)
        if (p.path == path) return p.image;
    throw std::logic_error("no picture " + path);
}

// Prints one row per theme, measured from the finished pictures, so it must run after they have
// been drawn.
void ReportPalette(const std::vector<PictureAsset>& pictures) {
    std::printf("\n%-4s %-10s %-8s %-8s %-8s %-8s  %-7s %-7s %-8s %-8s\n", "set", "scheme", "deep", "accent",
                "light", "disc", "lit L", "unlit L", "contrast", "icon");
    for (const Theme& t : Themes()) {
        const std::string set = "t" + std::to_string(t.number) + "/";
        // In each set, picture 2 is the lit cell and 3 the unlit one, for example t1/2.png and
        // t1/3.png.
        const float lit = MeanLuminance(Find(pictures, set + "2.png"));
        const float unlit = MeanLuminance(Find(pictures, set + "3.png"));
        auto hex = [](Rgba c) {
            // Room for the hash sign, six digits and the closing zero. Adding 0.5 rounds to the
            // nearest step: a channel of 0.5 becomes 128, printed as 80.
            char text[8];
            std::snprintf(text, sizeof text, "#%02x%02x%02x", unsigned(c.r * 255 + 0.5f),
                          unsigned(c.g * 255 + 0.5f), unsigned(c.b * 255 + 0.5f));
            return std::string(text);
        };
        // The first contrast compares the two mean luminances, the second the disc and glyph
        // colours.
        std::printf("%-4s %-10s %-8s %-8s %-8s %-8s  %-7.3f %-7.3f %-8.1f %-8.1f\n", set.c_str(),
                    t.name.c_str(), hex(t.deep).c_str(), hex(t.accent).c_str(), hex(t.light).c_str(),
                    hex(t.Disc()).c_str(), lit, unlit, ContrastRatio(lit, unlit),
                    ContrastRatio(t.Disc(), t.Glyph()));
    }
}

// Runs job(0) .. job(count - 1) on all cores; rethrows the first error.
void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& job) {
    // Shared by the workers as a queue: taking a number and raising the counter is one atomic
    // step, so no index is handed out twice. Jobs run in no fixed order and at the same time, so
    // each must write only to what belongs to its index.
    std::atomic<std::size_t> next{0};
    std::exception_ptr error;
    std::mutex errorLock;
    std::vector<std::thread> workers;
    // The library may report 0 when it cannot tell the number of cores; one worker is then used.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned w = 0; w < std::min<std::size_t>(cores, count); ++w)
        workers.emplace_back([&] {
            for (std::size_t i; (i = next++) < count;) {
                try {
                    job(i);
                } catch (...) {
                    // An exception that left the thread's function would end the program. It is
                    // stored instead, under the lock as several jobs may fail at once, and the
                    // worker goes on with the next index.
                    const std::lock_guard lock(errorLock);
                    if (!error) error = std::current_exception();
                }
            }
        });
    // All workers must be joined before the error is read, and before the locals they hold by
    // reference go away.
    for (std::thread& t : workers) t.join();
    if (error) std::rethrow_exception(error);
}

// Returns 2, so a caller can tell a wrong command line from a failed run, which gives 1.
int Usage() {
    std::fprintf(stderr,
                 "usage: unlit-assetgen <assets-dir> [--font <file>] [--preview <dir>] [--quiet]\n"
                 "       unlit-assetgen --icons <dir>\n"
                 "  writes every picture and sound of the game under <assets-dir>;\n"
                 "  --preview also writes contact sheets to look at (not assets);\n"
                 "  --icons writes the desktop icon as <dir>/hicolor/NxN/apps/unlit.png.\n");
    return 2;
}

// The sizes a desktop asks an icon theme for, from the panel's to a software centre's.
void WriteAppIcons(const std::filesystem::path& dir) {
    // The icon is drawn anew at each size, not scaled from one picture. The first goes to
    // hicolor/48x48/apps/unlit.png under the given directory.
    for (const int size : {48, 64, 128, 256, 512}) {
        const Image icon = DrawAppIcon(size);
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        WriteFile(dir / "hicolor" / name / "apps" / "unlit.png", EncodePng(size, size, icon.ToRgba8()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, font = kDefaultFont, previewDir, iconDir;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that takes a value matches only if another argument follows. As the last word,
        // --font falls through to Usage, as do unknown options and a second directory.
        if (arg == "--font" && i + 1 < argc) font = argv[++i];
        else if (arg == "--icons" && i + 1 < argc) iconDir = argv[++i];
        else if (arg == "--preview" && i + 1 < argc) previewDir = argv[++i];
        else if (arg == "--quiet") quiet = true;
        else if (!arg.empty() && arg[0] != '-' && outDir.empty()) outDir = arg;
        else return Usage();
    }
    // Icons alone need neither the font nor the catalogues, so this mode ends early. Given
    // together with an assets directory, the icons are written further down instead.
    if (!iconDir.empty() && outDir.empty()) {
        try {
            WriteAppIcons(iconDir);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "unlit-assetgen: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (outDir.empty()) return Usage();
    try {
        if (!iconDir.empty()) WriteAppIcons(iconDir);
        const std::filesystem::path root(outDir);
        std::vector<PictureAsset> pictures = PictureCatalogue(font);
        const std::vector<SoundAsset> sounds = SoundCatalogue();
        // Every asset is made and encoded on its own, so they are made side by side; the
        // files are the same whatever the order.
        std::vector<std::vector<std::uint8_t>> files(pictures.size() + sounds.size());
        // SoundBuffer has no default constructor, so empty ones hold the places. Both vectors get
        // their full size before the workers start; each job then fills its own slot without a
        // lock, and nothing is moved meanwhile.
        std::vector<SoundBuffer> madeSounds(sounds.size(), SoundBuffer(1, 0, false));
        RunInParallel(files.size(), [&](std::size_t i) {
            // One index range covers both lists, pictures first: with 100 pictures, index 103 is
            // sound 3.
            if (i < pictures.size()) {
                PictureAsset& p = pictures[i];
                // The drawn image is kept beside its encoded bytes, because the listing, the
                // palette report and the previews read it later.
                p.image = p.draw();
                files[i] = EncodePng(p.image.Width(), p.image.Height(), p.image.ToRgba8());
            } else {
                const std::size_t k = i - pictures.size();
                madeSounds[k] = sounds[k].make();
                files[i] = EncodeWav(madeSounds[k].Samples(), madeSounds[k].SampleRate());
            }
        });
        // Writing starts only once every asset has been made, so an error while drawing or
        // synthesising leaves the existing pictures and sounds untouched. It runs on one thread,
        // which keeps the listing in catalogue order.
        std::uintmax_t pictureBytes = 0, total = 0;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const PictureAsset& p = pictures[i];
            WriteFile(root / p.path, files[i]);
            pictureBytes += files[i].size();
            if (!quiet)
                std::printf("%-26s %5d x %-5d %9zu bytes\n", p.path.c_str(), p.image.Width(),
                            p.image.Height(), files[i].size());
        }
        total = pictureBytes;
        for (std::size_t k = 0; k < sounds.size(); ++k) {
            // Sound files come after all the pictures, the same offset the workers used.
            const std::vector<std::uint8_t>& wav = files[pictures.size() + k];
            const SoundBuffer& s = madeSounds[k];
            WriteFile(root / sounds[k].path, wav);
            total += wav.size();
            // The length is samples over rate: 661500 samples at 22050 Hz are 30 seconds.
            if (!quiet)
                std::printf("%-26s %5d Hz %6.2f s peak %.2f %9zu bytes\n", sounds[k].path.c_str(),
                            s.SampleRate(), double(s.Size()) / s.SampleRate(), double(s.Peak()), wav.size());
        }
        if (!quiet) {
            ReportPalette(pictures);
            std::printf("\npictures %ju bytes, all %ju bytes\n", pictureBytes, total);
        }
        // Comes last, as it needs the drawn images; if it fails, the assets are already written,
        // but the exit code is still 1.
        if (!previewDir.empty()) WritePreviews(pictures, previewDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "unlit-assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
