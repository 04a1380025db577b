// The desktop's font service, as the backend's answer to engine::Fonts: which installed face
// of the wanted families covers a language. Built over fontconfig where the platform has it;
// elsewhere (the browser build) it knows nothing and the fixed paths decide.
#pragma once

#include <optional>
#include <string>

#include "engine/ui/Fonts.h"

namespace engine::sdl {

// The best installed face for the request that covers its language, or nothing.
[[nodiscard]] std::optional<FontMatch> QuerySystemFonts(const FontRequest& request);
// Frees what the queries loaded (the service's configuration and font lists); a later query
// loads it again. The game asks its three questions at launch and no more.
void ReleaseSystemFonts();

}  // namespace engine::sdl
