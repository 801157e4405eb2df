#include "engine/util/Xml.h"
#include "engine/util/XmlElementReader.h"

#include <pugixml.hpp>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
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

bool XmlAttributes::MatchNamesSlowly(std::span<const std::string_view> names, std::string_view& firstValue,
                                     std::string_view* values) const {
    size_t k = 0; // attributes seen
    for (iterator it = begin(), e = end(); it != e; ++it, ++k) {
        if (k == 0) {
            firstValue = it.Value();
        } else if (k > names.size() || it.Name() != names[k - 1]) {
            return false;
        } else {
            values[k - 1] = it.Value();
        }
    }
    return k == names.size() + 1;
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

// The tree read through the library's accessors.
struct ApiNodes {
    using Node = pugi::xml_node;
    static Node First(const pugi::xml_document& doc) { return doc.first_child(); }
    static bool Null(Node n) { return !n; }
    static pugi::xml_node_type Type(Node n) { return n.type(); }
    static const char* Name(Node n) { return n.name(); }
    static const char* Value(Node n) { return n.value(); }
    static pugi::xml_attribute FirstAttribute(Node n) { return n.first_attribute(); }
    static Node FirstChild(Node n) { return n.first_child(); }
    static Node Next(Node n) { return n.next_sibling(); }
    static Node Parent(Node n) { return n.parent(); }
    static const void* Save(Node n) { return std::bit_cast<const void*>(n); }
    static Node Load(const void* p) { return std::bit_cast<Node>(p); }
};

// A node as the library lays it out (a header word whose low four bits are the type, the name,
// the value, the parent, the first child, the previous and the next sibling, the first
// attribute). A walk over a large table visits hundreds of thousands of nodes; reading them
// directly saves several library calls on each. DirectNodes() checks the layout against the
// library's accessors once; where it differs the accessors are used.
struct RawNode {
    uintptr_t header;
    const char* name;
    const char* value;
    const RawNode* parent;
    const RawNode* firstChild;
    const RawNode* previous;
    const RawNode* next;
    const void* firstAttribute;
};

struct RawNodes {
    using Node = const RawNode*;
    static Node Of(pugi::xml_node n) { return static_cast<Node>(std::bit_cast<const void*>(n)); }
    static Node First(const pugi::xml_document& doc) { return Of(doc.first_child()); }
    static bool Null(Node n) { return n == nullptr; }
    static pugi::xml_node_type Type(Node n) { return static_cast<pugi::xml_node_type>(n->header & 15); }
    static const char* Name(Node n) { return n->name ? n->name : ""; }
    static const char* Value(Node n) { return n->value ? n->value : ""; }
    static pugi::xml_attribute FirstAttribute(Node n) { return std::bit_cast<pugi::xml_attribute>(n->firstAttribute); }
    static Node FirstChild(Node n) { return n->firstChild; }
    static Node Next(Node n) { return n->next; }
    static Node Parent(Node n) { return n->parent; }
    static const void* Save(Node n) { return n; }
    static Node Load(const void* p) { return static_cast<Node>(p); }
};

bool DirectNodes() {
#ifdef PUGIXML_COMPACT
    return false; // compact nodes hold offsets, not pointers
#else
    static_assert(sizeof(pugi::xml_node) == sizeof(void*) && std::is_trivially_copyable_v<pugi::xml_node>);
    char text[] = "<r a=\"1\"><c/>t<!--x--><d b=\"2\"><e/></d></r>";
    pugi::xml_document doc;
    if (!doc.load_buffer_inplace(text, sizeof text - 1, pugi::parse_default | pugi::parse_comments,
                                 pugi::encoding_utf8)) {
        return false;
    }
    int seen = 0;
    // Every node of the document against what the accessors say of it, depth first.
    std::vector<pugi::xml_node> todo = {doc};
    while (!todo.empty()) {
        pugi::xml_node n = todo.back();
        todo.pop_back();
        RawNodes::Node r = RawNodes::Of(n);
        if (RawNodes::Type(r) != n.type() || RawNodes::Name(r) != std::string_view(n.name()) ||
            (r->name && r->name != n.name()) || (r->value && r->value != n.value()) ||
            RawNodes::Value(r) != std::string_view(n.value()) || r->parent != RawNodes::Of(n.parent()) ||
            r->firstChild != RawNodes::Of(n.first_child()) || r->next != RawNodes::Of(n.next_sibling()) ||
            std::bit_cast<const void*>(RawNodes::FirstAttribute(r)) != std::bit_cast<const void*>(n.first_attribute())) {
            return false;
        }
        ++seen;
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            todo.push_back(c);
        }
    }
    return seen == 7;
#endif
}

// Reports the tree below the document node, depth first, without recursion so that a deeply
// nested document cannot exhaust the stack.
template <class Nodes>
XmlResult WalkTree(const pugi::xml_document& doc, XmlContentHandler& handler) {
    typename Nodes::Node node = Nodes::First(doc);
    while (!Nodes::Null(node)) {
        bool descend = false;
        switch (Nodes::Type(node)) {
        case pugi::node_element:
            handler.OnStartElement(Nodes::Name(node), XmlAttributes(Nodes::FirstAttribute(node)));
            descend = true;
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            handler.OnCharacters(Nodes::Value(node));
            break;
        default:
            break;
        }
        if (handler.IsAborted()) {
            return {handler.AbortReason(), 0};
        }
        if (descend && !Nodes::Null(Nodes::FirstChild(node))) {
            node = Nodes::FirstChild(node);
            continue;
        }
        if (descend) {
            handler.OnEndElement(Nodes::Name(node));
            if (handler.IsAborted()) {
                return {handler.AbortReason(), 0};
            }
        }
        // Climb until a next sibling exists, closing the elements left behind.
        while (!Nodes::Null(node) && Nodes::Null(Nodes::Next(node))) {
            node = Nodes::Parent(node);
            if (Nodes::Null(node) || Nodes::Type(node) == pugi::node_document) {
                return {};
            }
            handler.OnEndElement(Nodes::Name(node));
            if (handler.IsAborted()) {
                return {handler.AbortReason(), 0};
            }
        }
        node = Nodes::Next(node);
    }
    return {};
}

// The elements are handed to a visitor in batches of this many at most.
constexpr size_t kVisitBatch = 64;

// The elements named element, depth first in document order from node on, handed to visit until
// limit of them have been; node is left at the first node not yet looked at (null at the end).
template <class Nodes>
XmlResult VisitElements(typename Nodes::Node& node, std::string_view element, XmlElementVisitor visit,
                        void* context, size_t limit) {
    XmlAttributes batch[kVisitBatch];
    size_t count = 0;
    auto hand = [&] {
        std::string reason;
        const bool ok = visit(context, std::span<const XmlAttributes>(batch, count), reason);
        count = 0;
        return ok ? XmlResult{} : XmlResult{std::move(reason), 0};
    };
    while (!Nodes::Null(node)) {
        if (Nodes::Type(node) == pugi::node_element) {
            if (limit == 0) {
                break;
            }
            const XmlAttributes attributes(Nodes::FirstAttribute(node));
            if (attributes.IsElementNamed(Nodes::Name(node), element)) {
                batch[count++] = attributes;
                --limit;
                if (count == kVisitBatch) {
                    if (XmlResult r = hand(); !r.ok()) {
                        return r;
                    }
                }
            }
            if (!Nodes::Null(Nodes::FirstChild(node))) {
                node = Nodes::FirstChild(node);
                continue;
            }
        }
        while (Nodes::Null(Nodes::Next(node))) {
            node = Nodes::Parent(node);
            if (Nodes::Null(node) || Nodes::Type(node) == pugi::node_document) {
                node = {};
                return count ? hand() : XmlResult{};
            }
        }
        node = Nodes::Next(node);
    }
    return count ? hand() : XmlResult{};
}

// The document's top level: one element, and no character data beside it.
XmlResult CheckRoots(const pugi::xml_document& doc) {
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
    return {};
}

bool Direct() {
    static const bool direct = DirectNodes();
    return direct;
}

XmlResult Walk(const pugi::xml_document& doc, XmlContentHandler& handler) {
    if (XmlResult r = CheckRoots(doc); !r.ok()) {
        return r;
    }
    return Direct() ? WalkTree<RawNodes>(doc, handler) : WalkTree<ApiNodes>(doc, handler);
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

XmlResult XmlElementReader::Parse(std::span<char> text) {
    pugi::xml_parse_result r = doc.load_buffer_inplace(text.data(), text.size(), kOptions, pugi::encoding_utf8);
    if (!r) {
        failure = {std::string("not well-formed XML: ") + r.description(), static_cast<size_t>(r.offset)};
        return failure;
    }
    if (XmlResult roots = CheckRoots(doc); !roots.ok()) {
        failure = roots;
        return failure;
    }
    next = Direct() ? RawNodes::Save(RawNodes::First(doc)) : ApiNodes::Save(ApiNodes::First(doc));
    return {};
}

XmlResult XmlElementReader::Visit(std::string_view element, XmlElementVisitor visit, void* context, size_t limit,
                                  bool& done) {
    if (!failure.ok()) {
        done = true;
        return failure;
    }
    XmlResult r;
    if (Direct()) {
        RawNodes::Node node = RawNodes::Load(next);
        r = VisitElements<RawNodes>(node, element, visit, context, limit);
        next = RawNodes::Save(node);
    } else {
        ApiNodes::Node node = ApiNodes::Load(next);
        r = VisitElements<ApiNodes>(node, element, visit, context, limit);
        next = ApiNodes::Save(node);
    }
    if (!r.ok()) {
        failure = r;
        next = nullptr;
    }
    done = next == nullptr;
    return r;
}

XmlResult Xml::ParseElementsInPlace(std::span<char> text, std::string_view element, XmlElementVisitor visit,
                                     void* context) {
    XmlElementReader reader;
    if (XmlResult r = reader.Parse(text); !r.ok()) {
        return r;
    }
    bool done = false;
    return reader.Visit(element, visit, context, SIZE_MAX, done);
}

XmlResult Xml::Parse(std::string_view text, XmlContentHandler& handler) {
    std::vector<char> copy(text.begin(), text.end());
    return ParseInPlace(copy, handler);
}

} // namespace eng
