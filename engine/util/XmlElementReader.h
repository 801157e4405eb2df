#pragma once
// A document parsed in place whose elements of one name are handed over a share at a time, so
// that the rows of a large document can be spread over several frames. The parse touches only the
// text and the reader, so it may run on another thread than the visits (one at a time).
#include "engine/util/Xml.h"

#include <pugixml.hpp>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace eng {

class XmlElementReader {
public:
    // Parses text in place as Xml::ParseInPlace does; the text must outlive the reader.
    XmlResult Parse(std::span<char> text);
    // Hands at most limit more elements named element (at any depth, in document order) to visit;
    // done is set once none are left. A failed parse or visit is final.
    XmlResult Visit(std::string_view element, XmlElementVisitor visit, void* context, size_t limit, bool& done);

private:
    pugi::xml_document doc;
    const void* next = nullptr; // the node to look at next; null at the end
    XmlResult failure;
};

} // namespace eng
