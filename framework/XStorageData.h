// Base of every record the storage manager saves. A record is default-constructible and
// names its stored members, in declaration order, in Members.
#pragma once

#include "framework/XStorageMembers.h"

namespace Corvane {

class XStorageData {
public:
    virtual ~XStorageData() = default;
    // Hands each stored member to `members`; the writer only reads them.
    virtual void Members(XStorageMembers& members) = 0;
};

}  // namespace Corvane
