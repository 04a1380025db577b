// The small helpers: line splitting, assertions, tolerant map operations, class names and
// the singleton holder.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Errors.h"
#include "framework/ClassName.h"
#include "framework/DictionaryExtension.h"
#include "framework/ObjectExtension.h"
#include "framework/StringExtension.h"
#include "framework/XSingleton.h"

using namespace Corvane;

// Checks the framework's small helpers one by one, mostly by plain calls and comparisons. Line
// splitting runs from a table of cases, and the map helpers run through one template so that
// ordered and hashed maps must behave alike. The sample types here feed the class name test, and
// this one also serves as a singleton whose object the test owns itself. The singleton holder
// keeps its instance in static state, so that test destroys the instance at its start and end.
struct GlobalThing {};
namespace Outer::Inner {
struct Nested {};
template <class T>
struct Box {};
}  // namespace Outer::Inner

namespace {

using Lines = std::vector<std::string>;

TEST(StringExtension, SplitLinesCutsAtEveryKindOfBreakAndDropsEmptyLines) {
    struct Case {
        const char* text;
        Lines lines;
    };
    // A CR LF pair counts as one break, and a break at the end of the text adds no empty last
    // line.
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\n\r\nb", {"a", "b"}},  // LF then CR LF: one empty line between, dropped
        {"\n\r\r\n\n", {}},
        {"  a ;b; \n\t\n", {"  a ;b; ", "\t"}},  // other whitespace is kept
        {"a\n\nb\rc\r\n\r\nd", {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        // PrintToString escapes the control characters, so a failing case shows its breaks as \r
        // and \n.
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(StringExtension::SplitLines(c.text), c.lines);
    }
}

TEST(ObjectExtension, AssertRaisesTheFormattedMessageOnlyWhenFalse) {
    // The message has a placeholder but no argument here; a true condition must pass without
    // raising anything over that.
    EXPECT_NO_THROW(ObjectExtension::Assert(true, "levelId ({0}) is out of range"));
    try {
        ObjectExtension::Assert(false, "levelId ({0}) is out of range", {engine::Value(7)});
        FAIL() << "no error";
    } catch (const engine::AssertionError& e) { EXPECT_STREQ(e.what(), "levelId (7) is out of range"); }
    const int* none = nullptr;
    const int one = 1;
    EXPECT_TRUE(ObjectExtension::IsNull(none));
    EXPECT_FALSE(ObjectExtension::IsNull(&one));
}

template <class Map>
void ExerciseDictionary() {
    Map m;
    // The helpers hand back the map, which lets calls nest. The inner call stores 1 and the outer
    // one finds the key taken, so 2 is dropped.
    DictionaryExtension::TryAdd(DictionaryExtension::TryAdd(m, "a", 1), "a", 2);
    EXPECT_EQ(m.at("a"), 1);
    EXPECT_EQ(DictionaryExtension::TryGet(m, "a"), 1);
    // A missing key reads as the value type's default, 0 for int and an empty string for the text
    // map below.
    EXPECT_EQ(DictionaryExtension::TryGet(m, "b"), 0);
    DictionaryExtension::AddOrReplace(DictionaryExtension::AddOrReplace(m, "a", 3), "b", 4);
    EXPECT_EQ(m.at("a"), 3);
    EXPECT_EQ(m.at("b"), 4);
    DictionaryExtension::TryRemove(DictionaryExtension::TryRemove(m, "a"), "missing");
    // Only "b" is left: "a" was removed, and removing "missing" changed nothing.
    EXPECT_EQ(m.size(), 1u);
    EXPECT_FALSE(m.contains("a"));
}

TEST(DictionaryExtension, TolerantOperationsOnBothMapKinds) {
    ExerciseDictionary<std::map<std::string, int>>();
    ExerciseDictionary<std::unordered_map<std::string, int>>();
    std::map<int, std::string> texts;
    EXPECT_EQ(DictionaryExtension::TryGet(texts, 1), "");
}

TEST(ClassName, SimpleClassNameDropsTheNamespaceOnly) {
    EXPECT_EQ(SimpleClassName<GlobalThing>(), "GlobalThing");
    EXPECT_EQ(SimpleClassName<Outer::Inner::Nested>(), "Nested");
    EXPECT_EQ(SimpleClassName<StringExtension>(), "StringExtension");
    // Template arguments keep their namespaces. Cutting at the last "::" of the whole name would
    // leave "Nested>", so the cut has to come before the "<".
    EXPECT_EQ(SimpleClassName<Outer::Inner::Box<Outer::Inner::Nested>>(), "Box<Outer::Inner::Nested>");
}

// The private constructor leaves construction to the friend holder, and the counter shows how many
// instances it has made.
class Shy {
    friend class Corvane::XSingleton<Shy>;
    Shy() { ++made; }

public:
    static inline int made = 0;
};

TEST(XSingleton, LazyInstanceCreateReplacesSetAndDestroy) {
    Shy::made = 0;
    // Drops an instance left from earlier, so that the next Instance call has to construct one and
    // the count starts from a known state.
    XSingleton<Shy>::Destroy();
    Shy* first = XSingleton<Shy>::Instance();
    EXPECT_EQ(XSingleton<Shy>::Instance(), first);
    EXPECT_EQ(Shy::made, 1);
    Shy* second = XSingleton<Shy>::Create();
    EXPECT_EQ(Shy::made, 2);
    EXPECT_EQ(XSingleton<Shy>::Instance(), second);
    // After Destroy the next Instance call builds afresh, which raises the count from 2 to 3.
    XSingleton<Shy>::Destroy();
    (void)XSingleton<Shy>::Instance();
    EXPECT_EQ(Shy::made, 3);
    XSingleton<Shy>::Destroy();

    // The test's own shared pointer keeps this object alive past Destroy, so a newly made instance
    // cannot land on the same address and the inequality below is reliable.
    auto own = std::make_shared<GlobalThing>();
    XSingleton<GlobalThing>::SetInstance(own);
    EXPECT_EQ(XSingleton<GlobalThing>::Instance(), own.get());
    XSingleton<GlobalThing>::Destroy();
    EXPECT_NE(XSingleton<GlobalThing>::Instance(), own.get());
    XSingleton<GlobalThing>::Destroy();
}

}  // namespace
