#include "engine/util/Xml.h"

#include <pugixml.hpp>

#include <cstring>
#include <vector>

namespace eng {

bool XmlAttributes::DirectAttributes() {
#ifdef PUGIXML_COMPACT
    return false; // compact nodes hold offsets, not pointers
#else
    char text[] = "<r a=\"1\" bc=\"\" d=\"&amp;x\"/>";
    pugi::xml_document doc;
    if (!doc.load_buffer_inplace(text, sizeof text - 1, pugi::parse_default, pugi::encoding_utf8)) {
        return false;
    }
    const RawAttribute* raw = nullptr;
    int seen = 0;
    for (pugi::xml_attribute a = doc.first_child().first_attribute(); a; a = a.next_attribute(), ++seen) {
        const RawAttribute* r = seen == 0 ? Raw(a) : raw->next;
        if (r != Handle(a) || Text(r->name) != a.name() || Text(r->value) != a.value() ||
            static_cast<const void*>(r->next) != Handle(a.next_attribute())) {
            return false;
        }
        raw = r;
    }
    return seen == 3;
#endif
}

namespace {

// As a fragment, so that character data outside the document element is kept and can be refused
// (a document parse drops it silently); the element count is checked by Walk.
constexpr unsigned kOptions = pugi::parse_default | pugi::parse_fragment;

bool IsBlank(const char* s) {
    for (; *s; ++s) {
        if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r') {
            return false;
        }
    }
    return true;
}

// Reports the tree below the document node, depth first, without recursion so that a deeply
// nested document cannot exhaust the stack.
XmlResult Walk(const pugi::xml_document& doc, XmlContentHandler& handler) {
    int roots = 0;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element) {
            ++roots;
        } else if ((n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) && !IsBlank(n.value())) {
            return {"character data outside the document element", 0};
        }
    }
    if (roots != 1) {
        return {roots == 0 ? "no document element" : "more than one document element", 0};
    }

    pugi::xml_node node = doc.first_child();
    while (node) {
        bool descend = false;
        switch (node.type()) {
        case pugi::node_element:
            handler.OnStartElement(node.name(), XmlAttributes(node.first_attribute()));
            descend = true;
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            handler.OnCharacters(node.value());
            break;
        default:
            break;
        }
        if (handler.IsAborted()) {
            return {handler.AbortReason(), 0};
        }
        if (descend && node.first_child()) {
            node = node.first_child();
            continue;
        }
        if (descend) {
            handler.OnEndElement(node.name());
            if (handler.IsAborted()) {
                return {handler.AbortReason(), 0};
            }
        }
        // Climb until a next sibling exists, closing the elements left behind.
        while (node && !node.next_sibling()) {
            node = node.parent();
            if (!node || node.type() == pugi::node_document) {
                return {};
            }
            handler.OnEndElement(node.name());
            if (handler.IsAborted()) {
                return {handler.AbortReason(), 0};
            }
        }
        node = node.next_sibling();
    }
    return {};
}

} // namespace

XmlResult Xml::ParseInPlace(std::span<char> text, XmlContentHandler& handler) {
    pugi::xml_document doc;
    pugi::xml_parse_result r =
        doc.load_buffer_inplace(text.data(), text.size(), kOptions, pugi::encoding_utf8);
    if (!r) {
        return {std::string("not well-formed XML: ") + r.description(), static_cast<size_t>(r.offset)};
    }
    return Walk(doc, handler);
}

XmlResult Xml::Parse(std::string_view text, XmlContentHandler& handler) {
    std::vector<char> copy(text.begin(), text.end());
    return ParseInPlace(copy, handler);
}

} // namespace eng
