// Bundles: exact typed reads, defaults, overwrites, null values, the missing map; contexts.
#include "framework/XBundle.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "framework/XContext.h"

using namespace Corvane;

namespace {

// Checks that a bundle gives a value back only through the getter of its stored type, and what it
// gives when there is no such value. Absent keys and stored nulls read as the type's default,
// while a value of another type raises CastError. Create returns a bundle ready for use, but one
// constructed directly has no map until Init is called. The last test covers contexts, which carry
// a name and an optional bundle.
TEST(XBundle, AbsentKeysReadAsTheTypeDefault) {
    const auto b = XBundle::Create();
    EXPECT_EQ(b->GetInt("k"), 0);
    EXPECT_FALSE(b->GetBool("k"));
    EXPECT_EQ(b->GetString("k"), std::nullopt);
    EXPECT_EQ(b->GetBundle("k"), nullptr);
}

TEST(XBundle, ValuesReadBackWithTheirOwnGetterOnly) {
    const auto b = XBundle::Create();
    const auto inner = XBundle::Create();
    inner->SetInt("depth", 2);
    b->SetInt("i", 7);
    b->SetBool("b", true);
    b->SetString("s", "GamePanel");
    b->SetBundle("n", inner);
    EXPECT_EQ(b->GetInt("i"), 7);
    EXPECT_TRUE(b->GetBool("b"));
    EXPECT_EQ(b->GetString("s"), "GamePanel");
    // The nested bundle comes back as the same object, not as an equal copy.
    EXPECT_EQ(b->GetBundle("n"), inner);
    EXPECT_EQ(b->GetBundle("n")->GetInt("depth"), 2);
    EXPECT_EQ(b->GetValue<int>("i"), 7);
    // One mismatched read: the key picks the stored value and the number picks the getter to try
    // on it.
    struct Wrong {
        const char* key;
        int getter;  // 0 int, 1 bool, 2 string, 3 bundle
    };
    for (const Wrong w : {Wrong{"i", 1}, Wrong{"i", 2}, Wrong{"i", 3}, Wrong{"b", 0}, Wrong{"s", 0},
                          Wrong{"s", 3}, Wrong{"n", 2}}) {
        SCOPED_TRACE(std::string(w.key) + " via " + std::to_string(w.getter));
        switch (w.getter) {
            case 0: EXPECT_THROW((void)b->GetInt(w.key), engine::CastError); break;
            case 1: EXPECT_THROW((void)b->GetBool(w.key), engine::CastError); break;
            case 2: EXPECT_THROW((void)b->GetString(w.key), engine::CastError); break;
            default: EXPECT_THROW((void)b->GetBundle(w.key), engine::CastError); break;
        }
    }
    // No conversion between number types either.
    EXPECT_THROW((void)b->GetValue<long>("i"), engine::CastError);
}

// The type belongs to the current value, not to the key: after the second write the old int is
// gone and GetInt fails like on any text.
TEST(XBundle, AWriteReplacesTheValueWhateverItsType) {
    const auto b = XBundle::Create();
    b->SetInt("k", 3);
    b->SetString("k", "three");
    EXPECT_EQ(b->GetString("k"), "three");
    EXPECT_THROW((void)b->GetInt("k"), engine::CastError);
}

TEST(XBundle, StoredNullsReadAsDefaults) {
    const auto b = XBundle::Create();
    b->SetString("s", "x");
    b->SetString("s", std::nullopt);
    EXPECT_EQ(b->GetString("s"), std::nullopt);
    // A null has no type to mismatch, so the int getter gives 0 here, where the text "x" would
    // have raised CastError.
    EXPECT_EQ(b->GetInt("s"), 0);
    // A null pointer is stored as a null too, and is not read as a C string.
    b->SetString("p", nullptr);
    EXPECT_EQ(b->GetString("p"), std::nullopt);
    b->SetBundle("n", nullptr);
    EXPECT_EQ(b->GetBundle("n"), nullptr);
    EXPECT_FALSE(b->GetBool("n"));
}

TEST(XBundle, APlainBundleNeedsInitBeforeUse) {
    XBundle b;
    // Without a map even a read raises, unlike a read of an absent key in an initialised bundle.
    EXPECT_THROW((void)b.GetInt("k"), engine::NullReferenceError);
    EXPECT_THROW(b.SetInt("k", 1), engine::NullReferenceError);
    b.Init();
    b.SetInt("k", 1);
    EXPECT_EQ(b.GetInt("k"), 1);
    // Calling Init again discards what was stored, so the 1 written above reads as 0.
    b.Init();  // a new, empty map
    EXPECT_EQ(b.GetInt("k"), 0);
}

TEST(XContext, NameBundleAndText) {
    const auto plain = XContext::Create("GamePanel");
    EXPECT_EQ(plain->Name(), "GamePanel");
    EXPECT_EQ(plain->Bundle(), nullptr);
    EXPECT_EQ(plain->ToString(), "Context GamePanel");
    const auto bundle = XBundle::Create();
    const auto withBundle = XContext::Create("SettingPanel", bundle);
    EXPECT_EQ(withBundle->Bundle(), bundle);
    // Braces in a name must come out unchanged, so the name may not be treated as a format string.
    withBundle->SetName("odd {0} name");
    EXPECT_EQ(withBundle->ToString(), "Context odd {0} name");
    const IMessage& asMessage = *withBundle;
    EXPECT_EQ(asMessage.Name(), "odd {0} name");
}

}  // namespace
