// engine::sdl::QuerySystemFonts for a platform without fontconfig: no answer, so the fixed
// paths of engine::Fonts decide.
#include "engine/backends/sdl/SystemFonts.h"

namespace engine::sdl {

std::optional<FontMatch> QuerySystemFonts(const FontRequest& /*request*/) { return std::nullopt; }
void ReleaseSystemFonts() {}

}  // namespace engine::sdl
