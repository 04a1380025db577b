/*
 * Checks how event arguments are read back by position and type. Missing and null arguments give
 * the type's default, plain values must be asked for as exactly the type they were stored with,
 * and a negative index is an error. Object pointers are looser: they read as the object's real
 * class or as a base of it, whatever pointer type they were sent through. Two small class families
 * provide the pointers, one under the framework's model class and one under the engine's object
 * class.
 */
#include "framework/XEventParams.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "framework/XModel.h"

namespace Corvane {
namespace {

class Node : public XModel {};
class Leaf : public Node {};

// A scene-side chain three deep, with an interface beside it, and a class outside it.
class IShown {
public:
    virtual ~IShown() = default;
};
class Widget : public engine::Object {
public:
    [[nodiscard]] std::string Name() const override { return "widget"; }
};
class Panel : public Widget {};
// The second base has no link to Panel, so reaching it from a Panel pointer depends on the
// object's real class.
class GamePanel : public Panel, public IShown {};
// A sibling of Panel, used as a class that a GamePanel must not be read as.
class Label : public Widget {};

TEST(XEventParams, MissingArgumentsReadAsTheTypeDefault) {
    const XEventParams none;
    // No argument list and an empty list must behave the same, so the loop below runs the same
    // reads on both.
    const XEventParams empty{engine::Values{}};
    const XEventParams one{engine::Values{engine::Value("BGMusic")}};
    for (const XEventParams* p : {&none, &empty}) {
        EXPECT_EQ(p->GetArgv<std::string>(0), "");
        EXPECT_EQ(p->GetArgv<int>(0), 0);
        EXPECT_FALSE(p->GetArgv<bool>(0));
        EXPECT_EQ(p->GetArgv<Node*>(0), nullptr);
        EXPECT_TRUE(p->GetArgv(0).IsNull());
    }
    EXPECT_EQ(one.GetArgv<std::string>(0), "BGMusic");
    // Index 5 is past the end of a list of one, and it reads as null instead of raising.
    EXPECT_TRUE(one.GetArgv(5).IsNull());
    EXPECT_EQ(one.GetArgv<int>(5), 0);
}

TEST(XEventParams, AStoredNullReadsAsTheDefault) {
    // A value built from nothing and one built from nullptr are both nulls, and neither counts as
    // a type mismatch.
    const XEventParams p{engine::Values{engine::Value(), engine::Value(nullptr)}};
    EXPECT_EQ(p.GetArgv<std::string>(0), "");
    EXPECT_EQ(p.GetArgv<int>(1), 0);
}

TEST(XEventParams, ValuesAreReadAsExactlyTheirOwnType) {
    const XEventParams p{engine::Values{engine::Value(7), engine::Value(true), engine::Value("x"),
                                        engine::Value(7L), engine::Value(2.5f)}};
    EXPECT_EQ(p.GetArgv<int>(0), 7);
    EXPECT_TRUE(p.GetArgv<bool>(1));
    EXPECT_EQ(p.GetArgv<long>(3), 7L);
    EXPECT_FLOAT_EQ(p.GetArgv<float>(4), 2.5f);
    // No conversion between number types, nor between numbers and texts or booleans.
    EXPECT_THROW((void)p.GetArgv<long>(0), engine::CastError);
    // The stored 7 would fit an unsigned, but the type decides and not the value.
    EXPECT_THROW((void)p.GetArgv<unsigned>(0), engine::CastError);
    EXPECT_THROW((void)p.GetArgv<bool>(0), engine::CastError);
    EXPECT_THROW((void)p.GetArgv<int>(1), engine::CastError);
    EXPECT_THROW((void)p.GetArgv<int>(2), engine::CastError);
    EXPECT_THROW((void)p.GetArgv<std::string>(0), engine::CastError);
    EXPECT_THROW((void)p.GetArgv<int>(3), engine::CastError);
    EXPECT_THROW((void)p.GetArgv<double>(4), engine::CastError);
}

TEST(XEventParams, ObjectPointersReadAsTheirOwnClassOrABase) {
    Leaf leaf;
    Node node;
    // The pointer's static type is the base, so reading it as a Leaf below needs the object's real
    // class.
    XObject* asObject = &leaf;
    const XEventParams p{engine::Values{engine::Value(&leaf), engine::Value(asObject), engine::Value(&node)}};
    EXPECT_EQ(p.GetArgv<Leaf*>(0), &leaf);
    // Const may be added on reading.
    EXPECT_EQ(p.GetArgv<const Leaf*>(0), &leaf);
    EXPECT_EQ(p.GetArgv<Leaf*>(1), &leaf);
    EXPECT_EQ(p.GetArgv<Node*>(1), &leaf);
    // This object is a plain Node, so asking for the derived class fails.
    EXPECT_THROW((void)p.GetArgv<Leaf*>(2), engine::CastError);
    EXPECT_THROW((void)p.GetArgv<std::string>(2), engine::CastError);
}

// Sent through a pointer to an intermediate class, an object reads as its own class, as that
// class, as any class above it or beside it, and as nothing it is not.
TEST(XEventParams, AnObjectSentAsAnIntermediateClassReadsAsItsOwnClassOrAnyBase) {
    GamePanel panel;
    Panel plain;
    Panel* asPanel = &panel;
    const Panel* asConstPanel = &panel;
    Panel* none = nullptr;
    Leaf leaf;
    Node* asNode = &leaf;
    // By index: 0 a GamePanel sent as a Panel, 1 the same object sent as const, 2 a plain Panel, 3
    // a null Panel pointer, 4 a Leaf sent as a Node.
    const XEventParams p{engine::Values{engine::Value(asPanel), engine::Value(asConstPanel),
                                        engine::Value(&plain), engine::Value(none), engine::Value(asNode)}};
    EXPECT_EQ(p.GetArgv<GamePanel*>(0), &panel);
    EXPECT_EQ(p.GetArgv<Panel*>(0), &panel);
    EXPECT_EQ(p.GetArgv<Widget*>(0), &panel);
    EXPECT_EQ(p.GetArgv<engine::Object*>(0), &panel);
    EXPECT_EQ(p.GetArgv<const Widget*>(0), &panel);
    // The expected pointer is cast too, since the IShown part may lie at another address than the
    // object itself.
    EXPECT_EQ(p.GetArgv<IShown*>(0), static_cast<IShown*>(&panel));
    EXPECT_THROW((void)p.GetArgv<Label*>(0), engine::CastError);

    // The const pointer still reads as the real class, as long as the requested type is const as
    // well.
    EXPECT_EQ(p.GetArgv<const GamePanel*>(1), &panel);
    EXPECT_EQ(p.GetArgv<const Widget*>(1), &panel);
    EXPECT_THROW((void)p.GetArgv<GamePanel*>(1), engine::CastError);  // never loses const
    EXPECT_THROW((void)p.GetArgv<Widget*>(1), engine::CastError);

    EXPECT_THROW((void)p.GetArgv<GamePanel*>(2), engine::CastError);  // a Panel, not a GamePanel
    EXPECT_EQ(p.GetArgv<Widget*>(2), &plain);

    // A null pointer has no object whose class could be checked, so it reads as null even for the
    // derived type.
    EXPECT_EQ(p.GetArgv<GamePanel*>(3), nullptr);
    EXPECT_EQ(p.GetArgv<Widget*>(3), nullptr);

    EXPECT_EQ(p.GetArgv<Leaf*>(4), &leaf);
    EXPECT_EQ(p.GetArgv<XModel*>(4), &leaf);
    EXPECT_EQ(p.GetArgv<XObject*>(4), &leaf);
    // A model and a widget share no class that would make this read valid, so it raises rather
    // than giving null.
    EXPECT_THROW((void)p.GetArgv<Widget*>(4), engine::CastError);
}

TEST(XEventParams, ANegativeIndexIsOutOfRange) {
    const XEventParams p{engine::Values{engine::Value(1)}};
    EXPECT_THROW((void)p.GetArgv(-1), engine::OutOfRangeError);
    EXPECT_THROW((void)p.GetArgv<int>(-1), engine::OutOfRangeError);
    // The index is checked before the missing list is considered: index 0 on such params gives a
    // default, but -1 raises.
    EXPECT_THROW((void)XEventParams().GetArgv<int>(-1), engine::OutOfRangeError);
}

}  // namespace
}  // namespace Corvane
