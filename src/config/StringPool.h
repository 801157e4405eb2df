#pragma once
// Interned texts: every distinct text is kept once and named by a small integer id, so that the
// many equal column names and values of the tables cost one copy each and a row holds only ids.
// Long values (descriptions, language texts) rarely repeat: they are kept as they come, without
// the lookup. Texts never move once stored: a view from View() stays valid for the life of the pool.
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
    static constexpr size_t kShareBelow = 16;

    // Stores n values into out: the short ones interned, the long ones kept as they are (each
    // its own id). Looking up a batch lets the memory reads of the lookups overlap, which is most
    // of the cost in a large pool.
    void AddValues(const std::string_view* texts, size_t n, Id* out);
    // The id of text when it is already in the pool.
    std::optional<Id> Find(std::string_view text) const;

    std::string_view View(Id id) const { return Decode(starts[id]); }

    size_t Count() const { return starts.size(); }
    size_t HeapBytes() const;

    static uint64_t Hash(std::string_view text);

private:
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
    struct ShortSlot {
        uint64_t key;
        uint32_t id1; // id + 1; 0 marks an empty slot
    };
    // Longer texts: the text's place in the arena, so that a hit reads the text directly.
    struct LongSlot {
        const char* text; // null marks an empty slot
        uint32_t tag;     // high half of the hash; its low bits also pick the slot
        uint32_t id;
    };

    static uint64_t ShortKey(std::string_view text);
    static size_t ShortIndex(uint64_t key, size_t m) { return ((key * 0x9E3779B97F4A7C15ull) >> 32) & m; }

    char* Store(std::string_view text);
    Id InternShort(uint64_t key, std::string_view text);
    Id AddShort(size_t slot, uint64_t key, std::string_view text);
    Id InternLong(uint32_t tag, std::string_view text);
    void GrowShort();
    void GrowLong();

    // Chunks grow from small to large, so that a few small tables do not cost a large chunk.
    static constexpr size_t kFirstChunk = size_t{4} << 10;
    static constexpr size_t kChunk = size_t{256} << 10;

    std::vector<std::unique_ptr<char[]>> chunks;
    size_t chunkBytes = 0; // bytes of all chunks, for HeapBytes
    size_t nextChunk = kFirstChunk;
    char* cursor = nullptr;
    size_t left = 0;
    std::vector<const char*> starts; // id -> text in the arena
    std::vector<ShortSlot> shortSlots;
    size_t shortCount = 0;
    std::vector<LongSlot> longSlots;
    size_t longCount = 0;
};

} // namespace Devozaz
