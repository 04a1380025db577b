// A record as the XML document a standard serializer writes for it, and the strict reader of
// such documents.
#pragma once

#include <string>
#include <string_view>

#include "framework/XStorageData.h"

namespace Corvane {

class XmlRecord {
public:
    // The document's bytes: UTF-8 byte-order mark, declaration, then the root element named
    // `type` with the xsi and xsd namespace declarations and one child per member, in
    // declaration order, without white space. Throws engine::FormatError for a text that
    // XML cannot hold.
    [[nodiscard]] static std::string Write(const XStorageData& data, std::string_view type);

    // Fills `into` from a document. Accepts what any standard serializer writes: with or
    // without the mark, the declaration or indentation; members in any order or missing;
    // unknown elements and namespace declarations ignored. Throws engine::ParseError for a
    // document that is not well-formed XML 1.0 (an undeclared entity, a character XML
    // forbids, a document type declaration) or that holds what no serializer writes (text
    // beside a record's elements, a member twice, an element inside a value), and for a
    // root element other than `type`.
    static void Read(std::string_view document, XStorageData& into, std::string_view type);
};

}  // namespace Corvane
