#pragma once
// Interned texts: every distinct text is kept once and named by a small integer id, so that the
// many equal column names and short values of the tables cost one copy each and a row holds only
// ids (values of a few bytes it holds itself).
// Longer values (descriptions, language texts, lists) rarely repeat: they are kept as they come,
// without the lookup, and their cells name their place in the arena instead of an id. Texts never
// move once stored: a view from View() or Value() stays valid for the life of the pool.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Devozaz {

class StringPool {
public:
    using Id = uint32_t;

    StringPool();
    StringPool(const StringPool&) = delete;
    StringPool& operator=(const StringPool&) = delete;

    // The id of text, adding it when it is new.
    Id Intern(std::string_view text);
    // Values of this many bytes or more are not looked up by AddValues.
    static constexpr size_t kShareBelow = 8;
    static_assert(kShareBelow <= 8, "shared values are found by their short key");

    // Values of up to this many bytes (small numbers, mostly) are held in their cell itself.
    static constexpr size_t kInlineUpTo = 3;

    // Stores n values into the cells out: the tiny ones held in the cell, the short ones
    // interned, the long ones kept as they are (each its own place). Looking up a batch lets the
    // memory reads of the lookups overlap, which is most of the cost in a large pool.
    void AddValues(const std::string_view* texts, size_t n, Id* out);
    // The text of a cell that AddValues filled, read where the cell is kept: a tiny value's
    // bytes are the cell's own, valid while the cell stays where it is.
    std::string_view Value(const Id& cell) const {
        const auto* b = reinterpret_cast<const uint8_t*>(&cell);
        if (b[3] & kInlineTag) {
            return {reinterpret_cast<const char*>(b), static_cast<size_t>(b[3] & 3)};
        }
        if (b[3] & kPlaceTag) {
            return Decode(chunks[(cell >> kOffsetBits) & kPlaceChunks].get() + (cell & kOffsetMask));
        }
        return View(cell);
    }
    // The id of text when it is already in the pool.
    std::optional<Id> Find(std::string_view text) const;

    std::string_view View(Id id) const { return Decode(starts[id]); }

    size_t Count() const { return starts.size(); }
    // Gives back what the growing left unused (the spare room of the id list and of the lookup
    // tables), once no more texts are expected for a while; adding more afterwards still works.
    void Trim();
    size_t HeapBytes() const;

    static uint64_t Hash(std::string_view text);

private:
    // The top byte of a cell holding its own text: the tag and the length; the text's bytes come
    // first (the ids of the pool stay below 2^30, so their top byte has neither tag).
    static constexpr uint8_t kInlineTag = 0x80;
    static constexpr size_t kMaxIds = size_t{1} << 30;
    // A cell naming a text's place: the tag, then the chunk and the offset in it. Chunks that are
    // filled hold less than 2^kOffsetBits bytes; a text with a chunk of its own starts it. Past
    // the chunks a cell can name, texts get ids again.
    static constexpr uint8_t kPlaceTag = 0x40;
    static constexpr unsigned kOffsetBits = 18;
    static constexpr uint32_t kOffsetMask = (uint32_t{1} << kOffsetBits) - 1;
    static constexpr uint32_t kPlaceChunks = (uint32_t{1} << (30 - kOffsetBits)) - 1;
    static constexpr uint32_t kPlaceCell = uint32_t{kPlaceTag} << 24;

    // A text in the arena: its byte count in 7-bit groups, low group first, then the bytes.
    static std::string_view Decode(const char* at) {
        const auto* p = reinterpret_cast<const uint8_t*>(at);
        uint32_t len = p[0] & 0x7F;
        size_t i = 1;
        for (int shift = 7; p[i - 1] & 0x80; shift += 7) {
            len |= uint32_t(p[i] & 0x7F) << shift;
            ++i;
        }
        return {at + i, len};
    }

    // Texts of up to seven bytes (most values are short numbers) are found by an 8-byte key
    // holding the bytes and the length, without reading the texts themselves.
#pragma pack(push, 4)
    struct ShortSlot { // twelve bytes: the table holds most of the pool's entries
        uint64_t key;
        uint32_t id1; // id + 1; 0 marks an empty slot
    };
#pragma pack(pop)
    // Longer texts: the text's place in the arena, so that a hit reads the text directly.
    struct LongSlot {
        const char* text; // null marks an empty slot
        uint32_t tag;     // high half of the hash; its low bits also pick the slot
        uint32_t id;
    };

    static uint64_t ShortKey(std::string_view text);
    static size_t ShortIndex(uint64_t key, size_t m) { return ((key * 0x9E3779B97F4A7C15ull) >> 32) & m; }

    char* Store(std::string_view text);
    // Room for need bytes in the arena; place is the cell naming it, or 0 where none can.
    char* Place(size_t need, uint32_t& place);
    char* PlaceText(std::string_view text, uint32_t& place);
    Id StoreValue(std::string_view text);
    Id StoreValueSlow(std::string_view text);
    Id InternShort(uint64_t key, std::string_view text);
    Id AddShort(size_t slot, uint64_t key, std::string_view text);
    Id InternLong(uint32_t tag, std::string_view text);
    void GrowShort();
    void GrowLong();
    void RehashShort(size_t size);
    void RehashLong(size_t size);

    // Chunks grow from small to large, so that a few small tables do not cost a large chunk.
    static constexpr size_t kFirstChunk = size_t{4} << 10;
    static constexpr size_t kChunk = size_t{256} << 10;
    static_assert(kChunk <= (size_t{1} << kOffsetBits));

    std::vector<std::unique_ptr<char[]>> chunks;
    size_t chunkBytes = 0; // bytes of all chunks, for HeapBytes
    char* cursor = nullptr;
    size_t left = 0;
    uint32_t cursorPlace = 0; // the cell naming cursor, 0 when none can
    std::vector<const char*> starts; // id -> text in the arena
    std::vector<ShortSlot> shortSlots;
    size_t shortCount = 0;
    std::vector<LongSlot> longSlots;
    size_t longCount = 0;
};

} // namespace Devozaz
