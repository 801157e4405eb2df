#pragma once
// The XML content-handler interface: a document is parsed and then reported to a handler as a
// stream of element starts (with their attributes in document order), element ends and
// character data, in document order. Parsing is done in place by pugixml, so the text buffer is
// changed and the views handed to the handler point into it; they stay valid for as long as the
// buffer lives and is not changed again.
//
// A document that is not well-formed ends the parse with an error and no further callbacks;
// it never crashes. Rejected: everything pugixml rejects (bad tags and attributes, unclosed or
// mismatched elements, bad comments, CDATA or declarations), a document without an element,
// more than one top-level element, and character data outside the top-level element.
// Not checked (a handler that cares checks it): attribute names repeated in one element.
// Entity declarations are never expanded.
#include <pugixml.hpp>

#include "engine/util/Unaligned.h"

#include <bit>
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <span>
#include <string>
#include <string_view>

namespace eng {

// An attribute as NUL-terminated texts inside the parsed buffer. Name() and Value() give views
// (measuring the text); a handler that compares or hashes as it scans may read the raw texts and
// skip the measuring, which matters when a document holds millions of attributes.
struct XmlAttribute {
    const char* name;
    const char* value;
    std::string_view Name() const { return name; }
    std::string_view Value() const { return value; }
};

// The attributes of one element in document order, read straight from the parsed tree (no copy
// is made per element). Valid during the callback that receives it.
class XmlAttributes {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = XmlAttribute;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = XmlAttribute;

        iterator() : at(Null()), next(Null()) {}
        XmlAttribute operator*() const { return {name_, value_}; }
        // One text only, for a reader that needs no other.
        const char* name() const { return name_; }
        const char* value() const { return value_; }
        // The texts with their lengths. Where the document spaces its attributes as usual
        // (name="value" next=...) each length is read off where the following text starts, the
        // parser having ended the text in place there; any other spacing, an escape that shortened
        // the value, and the last value of an element are measured instead.
        std::string_view Name() const { return Span(name_, value_); }
        std::string_view Value() const { return nextName ? Span(value_, nextName) : std::string_view(value_); }
        iterator& operator++() {
            at = next;
            name_ = nextName;
            Fetch();
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const iterator& o) const { return Handle(at) == Handle(o.at); }

    private:
        friend class XmlAttributes;
        explicit iterator(pugi::xml_attribute a) : at(a), next(Null()) {
            if (Handle(at)) {
                name_ = Direct() ? Text(Raw(at)->name) : at.name();
            }
            Fetch();
        }
        // Each text is asked of the parser once: the attribute's value, the next one and its name.
        void Fetch() {
            if (!Handle(at)) {
                next = Null();
                name_ = value_ = nextName = nullptr;
                return;
            }
            if (Direct()) {
                const RawAttribute* r = Raw(at);
                value_ = Text(r->value);
                next = std::bit_cast<pugi::xml_attribute>(static_cast<const void*>(r->next));
                nextName = r->next ? Text(r->next->name) : nullptr;
                return;
            }
            value_ = at.value();
            next = at.next_attribute();
            nextName = Handle(next) ? next.name() : nullptr;
        }

        pugi::xml_attribute at;
        pugi::xml_attribute next;
        const char* name_ = nullptr;
        const char* value_ = nullptr;
        const char* nextName = nullptr;
    };

    XmlAttributes() = default;
    explicit XmlAttributes(pugi::xml_attribute first) : first(first) {}

    iterator begin() const { return iterator(first); }
    iterator end() const { return {}; }
    bool empty() const { return !Handle(first); }

    // Calls f(name, value) for every attribute in order, the texts as the iterator's Name() and
    // Value() give them: one tight loop for the readers of millions of attributes.
    template <class F>
    [[gnu::always_inline]] void ForEach(F&& f) const {
        ForEachWhile([&f](std::string_view name, std::string_view value) {
            f(name, value);
            return true;
        });
    }

    // As ForEach, stopping at the first call of f that returns false; false then.
    template <class F>
    [[gnu::always_inline]] bool ForEachWhile(F&& f) const {
        if (!Direct()) {
            for (iterator it = begin(), e = end(); it != e; ++it) {
                if (!f(it.Name(), it.Value())) {
                    return false;
                }
            }
            return true;
        }
        const RawAttribute* a = Raw(first);
        const char* name = a ? Text(a->name) : nullptr;
        while (a) {
            const char* value = Text(a->value);
            const RawAttribute* next = a->next;
            const char* nextName = next ? Text(next->name) : nullptr;
            if (!f(Span(name, value), nextName ? Span(value, nextName) : std::string_view(value))) {
                return false;
            }
            a = next;
            name = nextName;
        }
        return true;
    }

    // For readers of rows that share one layout: true when there is a first attribute followed by
    // exactly names.size() more, named names in that order (the texts as Name() and Value() give
    // them); the first one's value is then in firstValue and the others' in values[0, names.size()).
    // On false, some of those may have been written.
    [[gnu::always_inline]] bool MatchNames(std::span<const std::string_view> names, std::string_view& firstValue,
                                           std::string_view* values) const {
        if (!Direct()) {
            return MatchNamesSlowly(names, firstValue, values);
        }
        const RawAttribute* a = Raw(first);
        if (!a) {
            return false;
        }
        const size_t count = names.size();
        const char* value = Text(a->value);
        const RawAttribute* next = a->next;
        std::string_view* out = &firstValue;
        for (size_t c = 0;; ++c) {
            if (!next) {
                *out = value;
                return c == count;
            }
            if (c == count) {
                return false;
            }
            const char* name = Text(next->name);
            *out = Span(value, name);
            value = Text(next->value);
            const std::string_view want = names[c];
            // The usual spacing puts the value two bytes past the name's end: then the name is
            // known to be want.size() long without measuring it.
            const auto n = reinterpret_cast<uintptr_t>(name);
            const auto v = reinterpret_cast<uintptr_t>(value);
            if (v - n == want.size() + 2 && name[want.size()] == '\0') {
                if (!SameBytes(name, want.data(), want.size())) {
                    return false;
                }
            } else if (Span(name, value) != want) {
                return false;
            }
            next = next->next;
            out = values + c;
        }
    }

    // Equality of n bytes, inline: the names of a row are short, and a library call per name
    // costs more than comparing them.
    [[gnu::always_inline]] static bool SameBytes(const char* p, const char* q, size_t n) {
        if (n > 16) {
            return std::memcmp(p, q, n) == 0;
        }
        if (n >= 8) {
            return Load8(p) == Load8(q) && Load8(p + n - 8) == Load8(q + n - 8);
        }
        if (n >= 4) {
            return Load4(p) == Load4(q) && Load4(p + n - 4) == Load4(q + n - 4);
        }
        for (size_t i = 0; i < n; ++i) {
            if (p[i] != q[i]) {
                return false;
            }
        }
        return true;
    }

    // Whether the element these are the attributes of, given the parser's text of its name, is
    // named element; a name the parser left unset reads as empty. Asked of every element of a
    // large document: where one space parts the name from the first attribute the name's length
    // is known without measuring it.
    [[gnu::always_inline]] bool IsElementNamed(const char* name, std::string_view element) const {
        if (!*name) {
            return element.empty(); // unset: no text of the buffer to measure
        }
        if (Handle(first) && Direct()) {
            const auto t = reinterpret_cast<uintptr_t>(name);
            const auto f = reinterpret_cast<uintptr_t>(Raw(first)->name);
            if (f - t == element.size() + 1 && name[element.size()] == '\0') {
                return SameBytes(name, element.data(), element.size());
            }
        }
        const std::string_view named = ElementName(name);
        return named.size() == element.size() && SameBytes(named.data(), element.data(), element.size());
    }

    // The name of the element these are the attributes of, given the parser's text of it. Where
    // one space parts the name from the first attribute, the length is read off where that starts,
    // the parser having ended the name in place there; otherwise it is measured.
    std::string_view ElementName(const char* name) const {
        if (Handle(first) && Direct()) {
            const auto t = reinterpret_cast<uintptr_t>(name);
            const auto f = reinterpret_cast<uintptr_t>(Raw(first)->name);
            if (name && f > t && f - t - 1 < kSpanLimit && name[f - t - 1] == '\0') {
                return {name, f - t - 1};
            }
        }
        return Text(name);
    }

private:
    bool MatchNamesSlowly(std::span<const std::string_view> names, std::string_view& firstValue,
                          std::string_view* values) const;

    // text is NUL-terminated and followed, in the same buffer, by two bytes of markup and then
    // by following when the usual spacing holds: the NUL sits just before those two bytes
    // exactly then, as the bytes between a text's end and the next text are markup (quote,
    // equals sign, white space) and never NUL.
    static std::string_view Span(const char* text, const char* following) {
        const auto t = reinterpret_cast<uintptr_t>(text);
        const auto f = reinterpret_cast<uintptr_t>(following);
        if (f >= t + 2 && f - t - 2 < kSpanLimit) {
            const size_t n = f - t - 2;
            if (text[n] == '\0') {
                return {text, n};
            }
        }
        return text;
    }
    static constexpr uintptr_t kSpanLimit = uintptr_t{1} << 24;

    // pugixml's handles are one pointer each (their header says so); comparing that pointer
    // directly saves a library call per attribute, which adds up over millions of them.
    static_assert(sizeof(pugi::xml_attribute) == sizeof(void*) && std::is_trivially_copyable_v<pugi::xml_attribute>);
    static const void* Handle(pugi::xml_attribute a) { return std::bit_cast<const void*>(a); }
    // The empty handle, made without the library's (out-of-line) constructor: the loops compare
    // with end() once per attribute.
    static pugi::xml_attribute Null() { return std::bit_cast<pugi::xml_attribute>(static_cast<const void*>(nullptr)); }

    // An attribute node as the library lays it out (a header word, the name, the value, the
    // previous and the next attribute). The walks over millions of attributes read it directly
    // instead of making three library calls for each; DirectAttributes() has checked the layout
    // against the library's own accessors once, and where it differs the accessors are used.
    struct RawAttribute {
        uintptr_t header;
        const char* name;
        const char* value;
        const RawAttribute* previous;
        const RawAttribute* next;
    };
    static const RawAttribute* Raw(pugi::xml_attribute a) { return static_cast<const RawAttribute*>(Handle(a)); }
    // The library answers an unset text with an empty one.
    static const char* Text(const char* t) { return t ? t : ""; }
    static bool Direct() {
        static const bool direct = DirectAttributes();
        return direct;
    }
    // Whether RawAttribute is the library's layout, tried on a small parsed document.
    static bool DirectAttributes();

    pugi::xml_attribute first = Null(); // without the library's out-of-line constructor, for arrays of these
};

class XmlContentHandler {
public:
    virtual ~XmlContentHandler() = default;

    virtual void OnStartElement(std::string_view name, XmlAttributes attributes) {}
    virtual void OnEndElement(std::string_view name) {}
    virtual void OnCharacters(std::string_view text) {}

    // Called from a callback to stop the parse; the parse then fails with this reason.
    void Abort(std::string reason) {
        aborted = true;
        abortReason = std::move(reason);
    }
    bool IsAborted() const { return aborted; }
    const std::string& AbortReason() const { return abortReason; }

private:
    bool aborted = false;
    std::string abortReason;
};

struct XmlResult {
    std::string error; // empty when the document was well-formed and no handler aborted
    size_t offset = 0; // byte offset of the fault in the text, when the parser knows it
    bool ok() const { return error.empty(); }
};

// Called by Xml::ParseElementsInPlace with the elements it looks for, several at a time in document
// order (the attributes of each), so that a reader of many rows pays one call per batch and can
// keep its state in registers across the rows of one; false, with reason set, stops the parse,
// which then fails with that reason (the elements of the batch after the one refused are not
// read).
using XmlElementVisitor = bool (*)(void* context, std::span<const XmlAttributes> elements, std::string& reason);

class Xml {
public:
    // Parses text in place as ParseInPlace does, handing the attributes of every element named
    // element, at any depth and in document order, to visit; nothing else of the document is
    // reported. For the readers of many rows: no handler call for the other nodes.
    static XmlResult ParseElementsInPlace(std::span<char> text, std::string_view element, XmlElementVisitor visit,
                                          void* context);

    // Parses text in place (UTF-8; a byte-order mark is skipped) and reports it to handler.
    static XmlResult ParseInPlace(std::span<char> text, XmlContentHandler& handler);

    // Parses a copy of text; for callers that must keep their text unchanged. The views handed
    // to the handler are valid only during each callback.
    static XmlResult Parse(std::string_view text, XmlContentHandler& handler);
};

} // namespace eng
