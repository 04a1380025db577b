// A shared library loaded at run time through SDL's loader, and the functions found in it:
// for the libraries a launch need not map (MixerLibrary.h, ImageLibrary.h, fontconfig).
#pragma once

#include <string>

namespace engine::sdl {

class LoadedLibrary {
public:
    // Loads `file` (a name the system's loader finds). Kept until Unload, never by a
    // destructor: its functions may be called until the process ends.
    explicit LoadedLibrary(const char* file);
    // Gives the library back; the functions found in it must not be called any more.
    void Unload();
    // Sets `slot` to the function `name`; a missing one is told by Why.
    template <class Function>
    void Find(Function& slot, const char* name) {
        slot = reinterpret_cast<Function>(Address(name));
    }
    // Why the library or one of its functions could not be had; empty when all were.
    [[nodiscard]] const std::string& Why() const noexcept { return m_why; }

private:
    void* Address(const char* name);

    std::string m_file;
    void* m_library = nullptr;
    std::string m_why;
};

// The table of functions `fill(library, table)` finds in `file`, loaded at the first call
// (once for each kind of table, from any thread); null, with the reason in `why`, when the
// library or one of its functions is missing.
template <class Table, class Fill>
const Table* LoadTable(const char* file, Fill fill, std::string* why) {
    struct Loaded {
        Table table{};
        std::string why;
    };
    static const Loaded loaded = [&] {
        LoadedLibrary library(file);
        Loaded l;
        fill(library, l.table);
        l.why = library.Why();
        return l;
    }();
    if (!loaded.why.empty()) {
        if (why) *why = loaded.why;
        return nullptr;
    }
    return &loaded.table;
}

}  // namespace engine::sdl
