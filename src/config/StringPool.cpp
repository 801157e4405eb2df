#include "src/config/StringPool.h"

#include "engine/util/Unaligned.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace Devozaz {

// A tiny value's cell puts its tag in the top byte of the id, which the bytes of the text precede.
static_assert(std::endian::native == std::endian::little);

namespace {

constexpr uint64_t kP0 = 0xa0761d6478bd642full;
constexpr uint64_t kP1 = 0xe7037ed1a0b428dbull;
constexpr uint64_t kP2 = 0x8ebc6af09c88c6e3ull;

inline uint64_t Mix(uint64_t a, uint64_t b) {
    __uint128_t r = static_cast<__uint128_t>(a) * b;
    return static_cast<uint64_t>(r) ^ static_cast<uint64_t>(r >> 64);
}
using eng::Load8;
// Widened, as the hash shifts it into the upper half.
inline uint64_t Read4(const char* p) { return eng::Load4(p); }
inline uint32_t Tag(std::string_view text) { return static_cast<uint32_t>(StringPool::Hash(text) >> 32); }

// Keep the load of both tables under 5/8 so that probes stay short.
inline bool Crowded(size_t count, size_t capacity) { return count * 8 > capacity * 5; }

} // namespace

uint64_t StringPool::Hash(std::string_view text) {
    const char* p = text.data();
    size_t n = text.size();
    uint64_t seed = kP0 ^ Mix(n ^ kP1, kP2);
    uint64_t a = 0;
    uint64_t b = 0;
    if (n <= 16) {
        if (n >= 4) {
            size_t s = (n >> 3) << 2;
            a = (Read4(p) << 32) | Read4(p + s);
            b = (Read4(p + n - 4) << 32) | Read4(p + n - 4 - s);
        } else if (n > 0) {
            a = (uint64_t(uint8_t(p[0])) << 16) | (uint64_t(uint8_t(p[n >> 1])) << 8) | uint8_t(p[n - 1]);
        }
    } else {
        size_t i = n;
        while (i > 16) {
            seed = Mix(Load8(p) ^ kP1, Load8(p + 8) ^ seed);
            p += 16;
            i -= 16;
        }
        a = Load8(p + i - 16);
        b = Load8(p + i - 8);
    }
    return Mix(kP1 ^ n, Mix(a ^ kP1, b ^ seed));
}

inline uint64_t StringPool::ShortKey(std::string_view text) {
    // The bytes in little-endian order, zero above them; the length in the top byte.
    const char* p = text.data();
    size_t n = text.size();
    uint64_t v = 0;
    if (n >= 4) {
        v = Read4(p) | (Read4(p + n - 4) << (8 * (n - 4)));
    } else if (n > 0) {
        v = uint64_t(uint8_t(p[0])) | (uint64_t(uint8_t(p[n >> 1])) << (8 * (n >> 1))) |
            (uint64_t(uint8_t(p[n - 1])) << (8 * (n - 1)));
    }
    return v | (uint64_t(n) << 56);
}

StringPool::StringPool() : shortSlots(64, ShortSlot{0, 0}), longSlots(64, LongSlot{nullptr, 0, 0}) {}

namespace {

// Copies a text without a library call where it is short, as most are. From 8 to 32 bytes, four
// overlapping words at set shares of the length cover it without a branch on the length (texts
// of every length in that range come mixed, and a mispredicted branch costs more than a word).
inline void CopyText(char* to, const char* from, size_t n) {
    if (n > 32) {
        std::memcpy(to, from, n);
    } else if (n >= 8) {
        // The words start at 0, t, m - t and m (m = n - 8, t = m / 3 rounded up): no two are
        // more than 8 bytes apart, and none reaches past the text.
        const size_t m = n - 8;
        const size_t t = (m + 2) / 3;
        const uint64_t a = Load8(from);
        const uint64_t b = Load8(from + t);
        const uint64_t c = Load8(from + m - t);
        const uint64_t d = Load8(from + m);
        std::memcpy(to, &a, 8);
        std::memcpy(to + t, &b, 8);
        std::memcpy(to + m - t, &c, 8);
        std::memcpy(to + m, &d, 8);
    } else if (n >= 4) {
        const auto a = static_cast<uint32_t>(Read4(from));
        const auto b = static_cast<uint32_t>(Read4(from + n - 4));
        std::memcpy(to, &a, 4);
        std::memcpy(to + n - 4, &b, 4);
    } else {
        for (size_t i = 0; i < n; ++i) {
            to[i] = from[i];
        }
    }
}

// The byte count ahead of a text in the arena, and writing it.
inline size_t LengthBytes(size_t n) {
    return 1 + (n >= (size_t{1} << 7)) + (n >= (size_t{1} << 14)) + (n >= (size_t{1} << 21)) + (n >= (size_t{1} << 28));
}
inline size_t PutLength(char* at, size_t n) {
    size_t i = 0;
    for (auto v = static_cast<uint32_t>(n);; v >>= 7) {
        at[i++] = static_cast<char>((v & 0x7F) | (v >= 0x80 ? 0x80 : 0));
        if (v < 0x80) {
            return i;
        }
    }
}

} // namespace

char* StringPool::Place(size_t need, uint32_t& place) {
    auto placeOf = [](size_t chunk) { return chunk <= kPlaceChunks ? kPlaceCell | uint32_t(chunk) << kOffsetBits : 0; };
    if (need > kChunk / 4) {
        // A long text gets a block of its own so that chunks stay well filled.
        chunks.push_back(std::make_unique_for_overwrite<char[]>(need));
        chunkBytes += need;
        place = placeOf(chunks.size() - 1);
        return chunks.back().get(); // the current chunk (cursor) keeps filling afterwards
    }
    if (need > left) {
        // A quarter of what the pool holds: the unused end of the last chunk stays a small
        // share of the pool, small pools included, while a large one takes few chunks.
        const size_t size = std::max(std::clamp(chunkBytes / 4, kFirstChunk, kChunk), need);
        chunks.push_back(std::make_unique_for_overwrite<char[]>(size));
        chunkBytes += size;
        cursor = chunks.back().get();
        left = size;
        cursorPlace = placeOf(chunks.size() - 1);
    }
    char* at = cursor;
    place = cursorPlace;
    cursor += need;
    left -= need;
    if (cursorPlace) {
        cursorPlace += static_cast<uint32_t>(need); // a full chunk's end is never named: the next text opens a chunk
    }
    return at;
}

// A text with its length in front, in a new place of the arena; a text the pool cannot name is refused.
char* StringPool::PlaceText(std::string_view text, uint32_t& place) {
    if (text.size() > UINT32_MAX) {
        throw std::length_error("text too long for the string pool");
    }
    if (starts.size() >= kMaxIds) {
        throw std::length_error("string pool full");
    }
    const size_t n = text.size();
    char* at = Place(LengthBytes(n) + n, place);
    CopyText(at + PutLength(at, n), text.data(), n);
    return at;
}

char* StringPool::Store(std::string_view text) {
    const size_t len = text.size();
    if (len < 0x80 && len < left && starts.size() < kMaxIds) {
        // The common case: a short text that fits the current chunk.
        char* at = cursor;
        at[0] = static_cast<char>(len);
        CopyText(at + 1, text.data(), len);
        cursor += len + 1;
        left -= len + 1;
        if (cursorPlace) {
            cursorPlace += static_cast<uint32_t>(len + 1);
        }
        starts.push_back(at);
        return at;
    }
    uint32_t place = 0;
    char* at = PlaceText(text, place);
    starts.push_back(at);
    return at;
}

// A value kept as it comes: the common case (a text of under 128 bytes that fits the current
// chunk) inline where values are added.
inline StringPool::Id StringPool::StoreValue(std::string_view text) {
    const size_t n = text.size();
    if (n < 0x80 && n < left && cursorPlace) {
        const Id cell = cursorPlace;
        cursor[0] = static_cast<char>(n);
        CopyText(cursor + 1, text.data(), n);
        cursor += n + 1;
        left -= n + 1;
        cursorPlace += static_cast<uint32_t>(n + 1);
        return cell;
    }
    return StoreValueSlow(text);
}

StringPool::Id StringPool::StoreValueSlow(std::string_view text) {
    uint32_t place = 0;
    char* at = PlaceText(text, place);
    if (place) {
        return place;
    }
    // Past the chunks a cell can name: the text is named by an id instead.
    starts.push_back(at);
    return static_cast<Id>(starts.size() - 1);
}

namespace {

// A fresh pool (one per load) grows four times at a step while small, so that the first tables of
// a load rehash a few times rather than at every doubling; Trim gives back what it overshot.
size_t Grown(size_t slots) { return slots < 2048 ? slots * 4 : slots * 2; }

} // namespace

void StringPool::GrowShort() { RehashShort(Grown(shortSlots.size())); }

void StringPool::GrowLong() { RehashLong(Grown(longSlots.size())); }

void StringPool::RehashShort(size_t size) {
    std::vector<ShortSlot> next(size, ShortSlot{0, 0});
    size_t m = next.size() - 1;
    for (const ShortSlot& s : shortSlots) {
        if (s.id1) {
            size_t i = ShortIndex(s.key, m);
            while (next[i].id1) {
                i = (i + 1) & m;
            }
            next[i] = s;
        }
    }
    shortSlots.swap(next);
}

void StringPool::RehashLong(size_t size) {
    std::vector<LongSlot> next(size, LongSlot{nullptr, 0, 0});
    size_t m = next.size() - 1;
    for (const LongSlot& s : longSlots) {
        if (s.text) {
            size_t i = s.tag & m;
            while (next[i].text) {
                i = (i + 1) & m;
            }
            next[i] = s;
        }
    }
    longSlots.swap(next);
}

// The probe is inline where values are added (most values are short and already there); adding
// a text is the rare, out-of-line part.
inline StringPool::Id StringPool::InternShort(uint64_t key, std::string_view text) {
    size_t m = shortSlots.size() - 1;
    size_t i = ShortIndex(key, m);
    for (; shortSlots[i].id1; i = (i + 1) & m) {
        if (shortSlots[i].key == key) {
            return shortSlots[i].id1 - 1;
        }
    }
    return AddShort(i, key, text);
}

StringPool::Id StringPool::AddShort(size_t slot, uint64_t key, std::string_view text) {
    auto id = static_cast<Id>(starts.size());
    Store(text);
    shortSlots[slot] = {key, id + 1};
    if (Crowded(++shortCount, shortSlots.size())) {
        GrowShort();
    }
    return id;
}

StringPool::Id StringPool::InternLong(uint32_t tag, std::string_view text) {
    size_t m = longSlots.size() - 1;
    size_t i = tag & m;
    for (; longSlots[i].text; i = (i + 1) & m) {
        if (longSlots[i].tag == tag && Decode(longSlots[i].text) == text) {
            return longSlots[i].id;
        }
    }
    auto id = static_cast<Id>(starts.size());
    longSlots[i] = {Store(text), tag, id};
    if (Crowded(++longCount, longSlots.size())) {
        GrowLong();
    }
    return id;
}

StringPool::Id StringPool::Intern(std::string_view text) {
    return text.size() < 8 ? InternShort(ShortKey(text), text) : InternLong(Tag(text), text);
}

void StringPool::AddValues(const std::string_view* texts, size_t n, Id* out) {
    constexpr size_t kBatch = 64;
    constexpr size_t kPrefetchFrom = size_t{1} << 14; // slots: 192 KB
    uint64_t keys[kBatch];
    for (size_t base = 0; base < n; base += kBatch) {
        size_t count = std::min(kBatch, n - base);
        const std::string_view* batch = texts + base;
        // Key every short text, asking for the slot each will read (where the table is too large
        // to stay in the cache; a small one is there already, and the pass would only cost)...
        const bool keyed = shortSlots.size() >= kPrefetchFrom; // fixed for the batch: it may grow below
        for (size_t j = 0; j < count && keyed; ++j) {
            const size_t len = batch[j].size();
            if (len > kInlineUpTo && len < kShareBelow) {
                keys[j] = ShortKey(batch[j]);
                __builtin_prefetch(&shortSlots[ShortIndex(keys[j], shortSlots.size() - 1)]);
            }
        }
        // ...and look them up for real (the hints above may be stale by now; these are not).
        for (size_t j = 0; j < count; ++j) {
            const std::string_view t = batch[j];
            if (t.size() <= kInlineUpTo) {
                uint8_t cell[4] = {0, 0, 0, static_cast<uint8_t>(kInlineTag | t.size())};
                for (size_t k = 0; k < t.size(); ++k) {
                    cell[k] = static_cast<uint8_t>(t[k]);
                }
                std::memcpy(&out[base + j], cell, 4);
            } else if (t.size() < kShareBelow) {
                out[base + j] = InternShort(keyed ? keys[j] : ShortKey(t), t);
            } else {
                out[base + j] = StoreValue(t);
            }
        }
    }
}

std::optional<StringPool::Id> StringPool::Find(std::string_view text) const {
    if (text.size() < 8) {
        uint64_t key = ShortKey(text);
        size_t m = shortSlots.size() - 1;
        for (size_t i = ShortIndex(key, m); shortSlots[i].id1; i = (i + 1) & m) {
            if (shortSlots[i].key == key) {
                return shortSlots[i].id1 - 1;
            }
        }
        return std::nullopt;
    }
    uint32_t tag = Tag(text);
    size_t m = longSlots.size() - 1;
    for (size_t i = tag & m; longSlots[i].text; i = (i + 1) & m) {
        if (longSlots[i].tag == tag && Decode(longSlots[i].text) == text) {
            return longSlots[i].id;
        }
    }
    return std::nullopt;
}

namespace {

// The fewest slots, a power of two, that hold count at most three quarters full.
size_t TrimmedSlots(size_t count, size_t now) {
    size_t size = 16;
    while (size < now && count * 4 > size * 3) {
        size *= 2;
    }
    return size;
}

} // namespace

void StringPool::Trim() {
    starts.shrink_to_fit();
    chunks.shrink_to_fit();
    if (size_t size = TrimmedSlots(shortCount, shortSlots.size()); size < shortSlots.size()) {
        RehashShort(size);
    }
    if (size_t size = TrimmedSlots(longCount, longSlots.size()); size < longSlots.size()) {
        RehashLong(size);
    }
}

size_t StringPool::HeapBytes() const {
    return chunkBytes + chunks.capacity() * sizeof(chunks[0]) + starts.capacity() * sizeof(starts[0]) +
           shortSlots.capacity() * sizeof(ShortSlot) + longSlots.capacity() * sizeof(LongSlot);
}

} // namespace Devozaz
