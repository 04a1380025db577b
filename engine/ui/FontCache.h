// The font service's answers kept between launches in a small text file, so that a launch
// whose service would answer as before does not ask it (a desktop's service loads its whole
// configuration to answer). An entry holds the answers and the stamp they were worked out
// under; it stands while the stamp and the requests read the same and every file it names is
// as it was. A missing, damaged or outdated entry only costs asking again.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Fonts.h"

namespace engine {

class FontCache {
public:
    using Requests = std::vector<const FontRequest*>;
    using Answers = std::vector<std::optional<FontMatch>>;  // one for each request

    // The answers the entry `bytes` holds, when it was written for `stamp` and `requests` and
    // each file it names is unchanged; otherwise nothing, with the reason in `why`.
    [[nodiscard]] static std::optional<Answers> Parse(std::string_view bytes, const std::string& stamp,
                                                      const Requests& requests, std::string* why = nullptr);
    // The entry for `answers` under `stamp`; empty when they cannot be kept (a name holding a
    // line break or a tab, a named file gone meanwhile).
    [[nodiscard]] static std::string Format(const std::string& stamp, const Requests& requests,
                                            const Answers& answers);

    struct Lookup {
        Answers answers;
        std::string entry;  // what the file should now hold; empty when it stays as it is
    };
    // The answers to `requests`: those the file at `cacheFile` holds for the stamp, else
    // `query`'s. `stamp` works out the service's stamp; it is worked out again after asking,
    // and the answers are kept only if it held still meanwhile (a service that writes its
    // own caches as it answers changes it: the next launch keeps them). With an empty
    // `cacheFile`, no `stamp` or an empty one, nothing is read or kept.
    [[nodiscard]] static Lookup Answer(const std::string& cacheFile,
                                       const std::function<std::string()>& stamp, const Requests& requests,
                                       const FontQuery& query);
    // Replaces the file at `cacheFile` with `entry` behind (FileIO's writes behind, when they
    // run), creating its folder. A failure is logged once a process, and costs only asking
    // the service again at the next launch.
    static void Store(const std::string& cacheFile, const std::string& entry);
};

}  // namespace engine
