// The stored members of a record, walked in declaration order: the storage manager's
// writer reads them through this interface and its reader fills them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ClassName.h"

namespace Corvane {

class XStorageData;

class XStorageMembers {
public:
    virtual ~XStorageMembers() = default;

    virtual void Int(std::string_view name, int& value) = 0;
    virtual void Bool(std::string_view name, bool& value) = 0;
    // A null text is left out of the document.
    virtual void Text(std::string_view name, std::optional<std::string>& value) = 0;

    // A list of records; each item is an element named after the item's class.
    template <class T>
    void List(std::string_view name, std::vector<T>& items) {
        ListAccess access;
        access.itemName = SimpleClassName<T>();
        access.list = &items;
        access.size = [](void* l) { return static_cast<std::vector<T>*>(l)->size(); };
        access.at = [](void* l, size_t i) -> XStorageData& { return (*static_cast<std::vector<T>*>(l))[i]; };
        access.append = [](void* l) -> XStorageData& {
            return static_cast<std::vector<T>*>(l)->emplace_back();
        };
        access.clear = [](void* l) { static_cast<std::vector<T>*>(l)->clear(); };
        Records(name, access);
    }

protected:
    struct ListAccess {
        std::string itemName;
        void* list = nullptr;
        size_t (*size)(void*) = nullptr;
        XStorageData& (*at)(void*, size_t) = nullptr;
        XStorageData& (*append)(void*) = nullptr;
        void (*clear)(void*) = nullptr;
    };
    virtual void Records(std::string_view name, const ListAccess& list) = 0;
};

}  // namespace Corvane
