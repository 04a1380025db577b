// Contact sheets for looking at the pictures together, on the backgrounds they will meet.
// They are for the artist's eyes only and are never written into assets/.
#pragma once

#include <string>
#include <vector>

#include "Catalogue.h"

namespace assetgen {

void WritePreviews(const std::vector<PictureAsset>& pictures, const std::string& dir);

}  // namespace assetgen
