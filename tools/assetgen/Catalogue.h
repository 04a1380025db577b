// The list of every asset file: its path under assets/ and how it is made.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Image.h"
#include "Synth.h"

namespace assetgen {

struct PictureAsset {
    std::string path;  // relative to assets/, with its extension
    std::function<Image()> draw;
    Image image;  // once drawn
};

struct SoundAsset {
    std::string path;
    std::function<SoundBuffer()> make;
};

// Each asset is made on its own, from nothing but code and the font, so they can be made in
// any order or side by side and still come out the same.
[[nodiscard]] std::vector<PictureAsset> PictureCatalogue(const std::string& fontPath);
[[nodiscard]] std::vector<SoundAsset> SoundCatalogue();

}  // namespace assetgen
