/*
 * Pairs each output path with a function that makes its content; nothing is drawn or synthesised
 * until such a recipe is called. The pictures come first as one set per theme, in that theme's
 * numbered folder, then as the shared titles, interface pieces and white icons, while the sounds
 * name their makers directly. Each lambda keeps its own copies of its inputs, except for the
 * theme, which it reaches through a pointer.
 */
#include "Catalogue.h"

#include "Pictures.h"
#include "Sounds.h"

namespace assetgen {

std::vector<PictureAsset> PictureCatalogue(const std::string& fontPath) {
    std::vector<PictureAsset> out;
    for (const Theme& theme : Themes()) {
        // The lambdas copy this pointer and not the theme, so the themes must outlive the returned
        // list.
        const Theme* t = &theme;
        // A theme numbered 3 gets t3/1.png, t3/2.png and so on, so two themes must not share a
        // number.
        const std::string dir = "t" + std::to_string(t->number) + "/";
        out.push_back({dir + "1.png", [=] { return DrawThemeIcon(*t, GlyphKind::Back); }, {}});
        out.push_back({dir + "2.png", [=] { return DrawLitCell(*t); }, {}});
        out.push_back({dir + "3.png", [=] { return DrawUnlitCell(*t); }, {}});
        out.push_back({dir + "4.png", [=] { return DrawThemeIcon(*t, GlyphKind::Restart); }, {}});
        out.push_back({dir + "5.png", [=] { return DrawThemeIcon(*t, GlyphKind::Bulb); }, {}});
        out.push_back({dir + "6.png", [=] { return DrawThemeIcon(*t, GlyphKind::Gear); }, {}});
        out.push_back({dir + "undo.png", [=] { return DrawThemeIcon(*t, GlyphKind::Undo); }, {}});
    }
    // Although fontPath is a reference, [=] copies the string itself, so these recipes stay valid
    // after the caller's string is gone.
    out.push_back({"T/ks4.png", [=] { return DrawTitle(TitleKind::Simplified, fontPath); }, {}});
    out.push_back({"T/ks5.png", [=] { return DrawTitle(TitleKind::Traditional, fontPath); }, {}});
    out.push_back({"T/ks6.png", [=] { return DrawTitle(TitleKind::English, fontPath); }, {}});
    out.push_back({"ui/button.png", [=] { return DrawButton(); }, {}});
    out.push_back({"ui/panel.png", [=] { return DrawPanel(); }, {}});
    out.push_back({"ui/star.png", [=] { return DrawStar(true); }, {}});
    out.push_back({"ui/star_empty.png", [=] { return DrawStar(false); }, {}});
    out.push_back({"ui/particle.png", [=] { return DrawParticle(); }, {}});
    out.push_back({"ui/hand.png", [=] { return DrawHand(); }, {}});
    out.push_back({"ui/tipbox.png", [=] { return DrawTipBox(); }, {}});
    out.push_back({"ui/focus.png", [=] { return DrawFocusRing(); }, {}});
    out.push_back({"ui/hintmark.png", [=] { return DrawHintMark(); }, {}});
    const std::pair<const char*, GlyphKind> icons[] = {
        {"close", GlyphKind::Close},     {"next", GlyphKind::Next},
        {"restart", GlyphKind::Restart}, {"gamecenter", GlyphKind::GameCenter},
        {"music", GlyphKind::Music},     {"sound", GlyphKind::Sound},
        {"start", GlyphKind::Start},     {"tutorial", GlyphKind::Tutorial},
        {"levels", GlyphKind::Levels},   {"lock", GlyphKind::Lock},
        {"back", GlyphKind::Back},
    };
    for (const auto& [name, glyph] : icons) {
        // C++17 lambdas cannot capture a structured binding, so the kind passes through an
        // ordinary variable.
        const GlyphKind kind = glyph;
        out.push_back({std::string("ui/icon_") + name + ".png", [=] { return DrawWhiteIcon(kind); }, {}});
    }
    return out;
}

std::vector<SoundAsset> SoundCatalogue() {
    std::vector<SoundAsset> out;
    out.push_back({"audio/BGMusic.wav", MakeBackgroundMusic});
    out.push_back({"audio/GameOver.wav", MakeGameOver});
    out.push_back({"audio/Click.wav", MakeClick});
    out.push_back({"audio/Filp.wav", MakeFlip});
    out.push_back({"audio/Tip.wav", MakeTip});
    return out;
}

}  // namespace assetgen
