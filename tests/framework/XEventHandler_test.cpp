// Handler identity: the same target and the same operation, however the handler was built.
#include "framework/XEventHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "framework/XEventHandlerList.h"

using namespace Corvane;

namespace {

// Checks that a handler is identified by its target object and member function, so that one built
// again later equals the first. The sample classes append to a list of calls or set a flag, which
// shows which function ran and on which object. The cases cover base and derived pointers, a
// second base at another address, and a handler bound to nothing. The last test relies on this
// equality to drop duplicates from a handler list and to remove entries.
struct Base {
    virtual ~Base() = default;
    virtual void Virtual(XEventParams*) { calls.push_back("Base::Virtual"); }
    void Plain(XEventParams*) { calls.push_back("Base::Plain"); }
    std::vector<std::string> calls;
};
struct Derived : Base {
    void Virtual(XEventParams*) override { calls.push_back("Derived::Virtual"); }
    // The recorded text differs for null and non-null params, so the tests can see what was passed
    // on.
    void Own(XEventParams* p) { calls.push_back(p ? "Derived::Own+params" : "Derived::Own"); }
};
// A second base puts the Mixin subobject at another address than the object.
struct Mixin {
    virtual ~Mixin() = default;
    void Hear(XEventParams*) { heard = true; }
    bool heard = false;
};
struct Both : Derived, Mixin {};

TEST(XEventHandler, EqualExactlyForTheSameTargetAndOperation) {
    Derived a, b;
    const XEventHandler aOwn = XEventHandler::Bind(&a, &Derived::Own);
    EXPECT_EQ(aOwn, XEventHandler::Bind(&a, &Derived::Own));
    // Same class and same function, but another object, so the handlers differ.
    EXPECT_FALSE(aOwn == XEventHandler::Bind(&b, &Derived::Own));
    EXPECT_FALSE(aOwn == XEventHandler::Bind(&a, &Derived::Virtual));
    EXPECT_FALSE(XEventHandler::Bind(&a, &Base::Plain) == XEventHandler::Bind(&a, &Base::Virtual));
    // Through a base pointer or the derived one, a base operation is the same handler.
    Base* asBase = &a;
    EXPECT_EQ(XEventHandler::Bind(asBase, &Base::Plain), XEventHandler::Bind(&a, &Base::Plain));
    EXPECT_EQ(XEventHandler::Bind(asBase, &Base::Virtual), XEventHandler::Bind(&a, &Base::Virtual));
}

TEST(XEventHandler, CallsTheBoundOperationVirtuallyWithTheParams) {
    Derived d;
    XEventParams params;
    XEventHandler::Bind(&d, &Derived::Own)(&params);
    XEventHandler::Bind(&d, &Derived::Own)(nullptr);
    // Bound through the base class, the call still dispatches on the object's real type and is
    // recorded as "Derived::Virtual".
    XEventHandler::Bind(static_cast<Base*>(&d), &Base::Virtual)(nullptr);
    XEventHandler::Bind(&d, &Base::Plain)(nullptr);
    EXPECT_EQ(d.calls, (std::vector<std::string>{"Derived::Own+params", "Derived::Own", "Derived::Virtual",
                                                 "Base::Plain"}));
}

TEST(XEventHandler, AnOperationOfASecondBaseRunsOnThatSubobject) {
    Both both;
    const XEventHandler h = XEventHandler::Bind(&both, &Mixin::Hear);
    // Converting the pointer to Mixin changes its address. The two handlers are equal only if the
    // target is compared after that conversion, not as the address first given.
    EXPECT_EQ(h, XEventHandler::Bind(static_cast<Mixin*>(&both), &Mixin::Hear));
    h(nullptr);
    EXPECT_TRUE(both.heard);
}

TEST(XEventHandler, AnUnboundHandlerRaisesWhenCalled) {
    // A default-built handler tests as false, and calling it raises an error instead of doing
    // nothing.
    const XEventHandler h;
    EXPECT_FALSE(static_cast<bool>(h));
    EXPECT_THROW(h(nullptr), engine::NullReferenceError);
}

TEST(XEventHandlerList, KeepsOneOfEqualHandlersAndRemovesByARebuiltOne) {
    Derived d;
    XEventHandlerList list = XEventHandlerList::Create();
    list.Add(XEventHandler::Bind(&d, &Derived::Own));
    list.Add(XEventHandler::Bind(&d, &Derived::Own));
    list.Add(XEventHandler::Bind(&d, &Base::Plain));
    // Three adds leave two entries, as the second add equals the first.
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.ContainsHandler(XEventHandler::Bind(&d, &Derived::Own)));
    // Empty braces still give the handlers a params object, hence "+params" in the record. The
    // order of the calls is the order of adding.
    list.Send({});
    EXPECT_EQ(d.calls, (std::vector<std::string>{"Derived::Own+params", "Base::Plain"}));
    list.Remove(XEventHandler::Bind(&d, &Derived::Own));
    // The handler is already gone, so this second removal must change nothing and leave
    // "Base::Plain" in place.
    list.Remove(XEventHandler::Bind(&d, &Derived::Own));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_FALSE(list.ContainsHandler(XEventHandler::Bind(&d, &Derived::Own)));
}

}  // namespace
