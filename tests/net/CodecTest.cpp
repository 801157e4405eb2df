// The frame codec: the exact bytes of outgoing messages and the readers' behaviour at and past the
// end of a received body.
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

using namespace Devozaz;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Frame(int16_t id, Bytes body) {
    Bytes out = {static_cast<uint8_t>(body.size() >> 8), static_cast<uint8_t>(body.size()),
                 static_cast<uint8_t>(static_cast<uint16_t>(id) >> 8), static_cast<uint8_t>(id), 0, 0, 0, 0};
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::shared_ptr<ReceiveParse> Parse(Bytes body, int16_t id = 20001) {
    Bytes f = Frame(id, std::move(body));
    return ReceiveParse::FromFrame(f);
}

} // namespace

TEST(SendPackageTest, GoldenBytes) {
    struct Case {
        const char* name;
        std::function<void(SendPackage&)> write;
        int16_t id;
        Bytes expected;
    };
    const Case cases[] = {
        {"heartbeat", [](SendPackage&) {}, 101, {0x00, 0x00, 0x00, 0x65, 0x00, 0x00, 0x00, 0x00}},
        {"10010 with byte 3", [](SendPackage& p) { p.addByte(3); }, 10010,
         {0x00, 0x01, 0x27, 0x1A, 0x00, 0x00, 0x00, 0x00, 0x03}},
        {"empty text", [](SendPackage& p) { p.addString(""); }, 105, Frame(105, {0x00, 0x00})},
        {"U+00E9", [](SendPackage& p) { p.addString("\xC3\xA9"); }, 105, Frame(105, {0x00, 0x02, 0xC3, 0xA9})},
        {"short -1", [](SendPackage& p) { p.addShort(-1); }, 10000, Frame(10000, {0xFF, 0xFF})},
        {"float 1.0", [](SendPackage& p) { p.addFloat(1.0f); }, 10000, Frame(10000, {0x3F, 0x80, 0x00, 0x00})},
        {"int INT_MIN", [](SendPackage& p) { p.addInt(INT_MIN); }, 10000, Frame(10000, {0x80, 0x00, 0x00, 0x00})},
        {"long", [](SendPackage& p) { p.addLong(0x0102030405060708LL); }, 10000,
         Frame(10000, {1, 2, 3, 4, 5, 6, 7, 8})},
        {"fields back to back",
         [](SendPackage& p) {
             p.addInt(1);
             p.addByte(255);
             p.addString("ab");
         },
         12002, Frame(12002, {0, 0, 0, 1, 0xFF, 0, 2, 'a', 'b'})},
    };
    for (const auto& c : cases) {
        SendPackage p(c.id);
        c.write(p);
        EXPECT_EQ(p.ToBytes(), c.expected) << c.name;
        EXPECT_EQ(p.Length, static_cast<int32_t>(c.expected.size()) - 8) << c.name;
        EXPECT_EQ(p.protocolID, c.id) << c.name;
        EXPECT_TRUE(p.save) << c.name;
    }
}

TEST(SendPackageTest, BodyAtTheLimitIsSentAndOneByteMoreIsRefused) {
    SendPackage fits(15001);
    fits.addString(std::string(SendPackage::MaxBodyBytes - 2, 'x'));
    Bytes bytes = fits.ToBytes();
    ASSERT_EQ(bytes.size(), 8u + 32767u);
    EXPECT_EQ(bytes[0], 0x7F);
    EXPECT_EQ(bytes[1], 0xFF);

    eng::LogCapture log;
    SendPackage over(15001);
    over.addString(std::string(SendPackage::MaxBodyBytes - 2, 'x'));
    over.addByte(1);
    EXPECT_FALSE(over.Sendable());
    EXPECT_TRUE(over.ToBytes().empty());
    EXPECT_TRUE(log.Contains("15001"));
}

TEST(SendPackageTest, TextTooLongForItsCountIsRefusedNotTruncated) {
    eng::LogCapture log;
    SendPackage p(15001);
    p.addString(std::string(40000, 'y'));
    EXPECT_FALSE(p.Sendable());
    EXPECT_TRUE(p.ToBytes().empty());
    EXPECT_TRUE(log.Contains("40000"));
}

TEST(ReceiveParseTest, ReadsHeaderAndEveryFieldKind) {
    SendPackage p(20008);
    p.addByte(0xFF);
    p.addShort(-1);
    p.addInt(INT_MIN);
    p.addLong(-2);
    p.addFloat(-0.5f);
    p.addString("\xC3\xA9t\xC3\xA9");
    p.addString("");
    Bytes bytes = p.ToBytes();
    bytes[4] = 0x12; // account id from the server
    bytes[7] = 0x34;

    auto r = ReceiveParse::FromFrame(bytes);
    EXPECT_EQ(r->protocolID, 20008);
    EXPECT_EQ(r->userId, 0x12000034);
    EXPECT_EQ(r->length, static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(r->point, 8);
    EXPECT_EQ(r->receiveSave.size(), bytes.size() + 32);
    EXPECT_EQ(r->getByte(), 255);
    EXPECT_EQ(r->getShort(), -1);
    EXPECT_EQ(r->getInt(), INT_MIN);
    EXPECT_EQ(r->getLong(), -2);
    EXPECT_EQ(r->getFloat(), -0.5f);
    EXPECT_EQ(r->getString(), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(r->getString(), "");
    EXPECT_EQ(r->BodyRemaining(), 0);
}

TEST(ReceiveParseTest, ResetLetsEveryHandlerReadFromTheStart) {
    auto r = Parse({0, 0, 0, 7, 0, 9});
    EXPECT_EQ(r->getInt(), 7);
    EXPECT_EQ(r->getShort(), 9);
    r->Reset();
    EXPECT_EQ(r->point, 8);
    EXPECT_EQ(r->getInt(), 7);
}

// Up to 32 bytes past the end of the body read as zeros (a field the server left out); the first
// read that would leave the tail fails, and only that handler's read fails.
TEST(ReceiveParseTest, EveryReaderAtTheEndOfABody) {
    struct Case {
        const char* name;
        std::function<void(ReceiveParse&)> read;
        int width;
    };
    const Case cases[] = {
        {"byte", [](ReceiveParse& r) { EXPECT_EQ(r.getByte(), 0); }, 1},
        {"short", [](ReceiveParse& r) { EXPECT_EQ(r.getShort(), 0); }, 2},
        {"int", [](ReceiveParse& r) { EXPECT_EQ(r.getInt(), 0); }, 4},
        {"long", [](ReceiveParse& r) { EXPECT_EQ(r.getLong(), 0); }, 8},
        {"float", [](ReceiveParse& r) { EXPECT_EQ(r.getFloat(), 0.0f); }, 4},
        {"string", [](ReceiveParse& r) { EXPECT_EQ(r.getString(), ""); }, 2},
    };
    for (const auto& c : cases) {
        auto r = Parse({0x01, 0x02, 0x03});
        r->point = r->length; // at the end of the body
        int read = 0;
        while (read + c.width <= ReceiveParse::TailSize) {
            c.read(*r);
            read += c.width;
        }
        EXPECT_EQ(r->point, r->length + read) << c.name;
        EXPECT_THROW(c.read(*r), FrameReadError) << c.name << " after " << read << " bytes of tail";
    }
}

// A read that ends on the body's last byte is whole; one that took a byte of the zero tail is not.
TEST(ReceiveParseTest, ReadPastBodyTellsAReadIntoTheTail) {
    struct Case {
        const char* name;
        Bytes body;
        std::function<void(ReceiveParse&)> read;
        bool past;
    };
    const Case cases[] = {
        {"nothing read", {0x01, 0x02, 0x03}, [](ReceiveParse&) {}, false},
        {"up to the last byte", {0x01, 0x02, 0x03}, [](ReceiveParse& r) { r.getByte(); r.getShort(); }, false},
        {"one byte of tail", {0x01, 0x02, 0x03}, [](ReceiveParse& r) { r.getInt(); }, true},
        {"string to the last byte", {0x00, 0x02, 'a', 'b'}, [](ReceiveParse& r) { r.getString(); }, false},
        {"string into the tail", {0x00, 0x03, 'a', 'b'}, [](ReceiveParse& r) { r.getString(); }, true},
        {"empty body, a byte read", {}, [](ReceiveParse& r) { r.getByte(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = Parse(c.body);
        c.read(*r);
        EXPECT_EQ(r->ReadPastBody(), c.past);
        r->Reset();
        EXPECT_FALSE(r->ReadPastBody()) << "back at the start";
    }
}

TEST(ReceiveParseTest, EmptyBodyReadsZeros) {
    auto r = Parse({});
    EXPECT_EQ(r->length, 8);
    EXPECT_EQ(r->getInt(), 0);
    EXPECT_EQ(r->getString(), "");
}

TEST(ReceiveParseTest, StringRules) {
    // A count with its top bit set.
    auto negative = Parse({0x80, 0x01, 'a'});
    EXPECT_THROW(negative->getString(), FrameReadError);
    // A count that runs into the zero tail reads the zeros, as a short field would.
    auto intoTail = Parse({0x00, 0x04, 'a', 'b'});
    EXPECT_EQ(intoTail->getString(), std::string("ab\0\0", 4));
    // A count beyond the tail.
    auto beyond = Parse({0x00, 0x40, 'a'});
    EXPECT_THROW(beyond->getString(), FrameReadError);
    // Ill-formed UTF-8 is replaced, never passed on.
    auto bad = Parse({0x00, 0x04, 'a', 0xFF, 0xC3, 'b'});
    EXPECT_EQ(bad->getString(), "a\xEF\xBF\xBD\xEF\xBF\xBD" "b");
}

TEST(ReceiveParseTest, TextsReadAsDecodedAtEveryLength) {
    // ASCII texts take a quicker check, sixteen bytes at a time: whatever follows a text in its
    // body (bytes that are not ASCII, or the end of the body and the zero tail), and wherever a bad
    // byte sits in it, both readers give what decoding its own bytes gives.
    std::vector<int> lengths;
    for (int n = 0; n <= 20; ++n)
        lengths.push_back(n);
    // Around each block, and the longest text checked in place and the first one past it.
    for (int n : {31, 32, 33, 47, 48, 49, 63, 64, 65, 200, 255, 256, 257})
        lengths.push_back(n);
    for (int n : lengths) {
        for (int bad = -1; bad < n; ++bad) {
            for (bool trailer : {false, true}) {
                Bytes text;
                for (int k = 0; k < n; ++k)
                    text.push_back(k == bad ? 0xFF : static_cast<uint8_t>('a' + k % 26));
                Bytes body = {static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)};
                body.insert(body.end(), text.begin(), text.end());
                if (trailer)
                    body.insert(body.end(), {0xC3, 0xA9, 0xFF});
                const std::string expected = DecodeUtf8(text);
                auto r = Parse(body);
                EXPECT_EQ(r->getString(), expected) << "length " << n << ", bad byte at " << bad;
                r->Reset();
                EXPECT_EQ(std::string(r->getStringView()), expected) << "length " << n << ", bad byte at " << bad;
            }
        }
    }
    // A count that runs into the zero tail, up to its last byte: the text's bytes, then zeros.
    for (int held = 0; held <= 20; ++held) {
        for (int count : {held + 1, held + 16, held + 32}) {
            Bytes body = {0x00, static_cast<uint8_t>(count)};
            for (int k = 0; k < held; ++k)
                body.push_back(static_cast<uint8_t>('a' + k));
            const std::string expected = std::string("abcdefghijklmnopqrstuvwxyz", static_cast<size_t>(held)) +
                                         std::string(static_cast<size_t>(count - held), '\0');
            auto r = Parse(body);
            EXPECT_EQ(r->getString(), expected) << held << " of " << count;
            r->Reset();
            EXPECT_EQ(std::string(r->getStringView()), expected) << held << " of " << count;
        }
    }
}

TEST(ReceiveParseTest, DecodeUtf8ReplacesIllFormedSequences) {
    struct Case {
        Bytes in;
        std::string out;
    };
    const std::string rep = "\xEF\xBF\xBD";
    const Case cases[] = {
        {{'o', 'k'}, "ok"},
        {{0xE2, 0x82, 0xAC}, "\xE2\x82\xAC"},             // euro sign
        {{0xF0, 0x9F, 0x98, 0x80}, "\xF0\x9F\x98\x80"},   // outside the basic plane
        {{0xC0, 0x80}, rep + rep},                         // overlong NUL
        {{0xED, 0xA0, 0x80}, rep + rep + rep},             // a surrogate
        {{0xE2, 0x82}, rep},                               // cut short: one replacement
        {{0xF4, 0x90, 0x80, 0x80}, rep + rep + rep + rep}, // above U+10FFFF
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeUtf8(c.in), c.out);
}

TEST(ReceiveParseTest, CountsAreCheckedAgainstTheBody) {
    // Body: int count, then 3 bytes of elements.
    auto r = Parse({0x00, 0x00, 0x00, 0x03, 1, 2, 3});
    int32_t n = r->getInt();
    EXPECT_EQ(r->CheckCount(n, 1), 3);
    EXPECT_THROW(r->CheckCount(n, 2), FrameReadError);
    EXPECT_THROW(r->CheckCount(4), FrameReadError);
    EXPECT_THROW(r->CheckCount(-1), FrameReadError);
    EXPECT_THROW(r->CheckCount(int64_t{1} << 40, 1), FrameReadError);
    EXPECT_EQ(r->CheckCount(0, 100), 0);

    // A huge count at the end of a frame: nothing left to hold it, even with the zero tail.
    auto huge = Parse({0x7F, 0xFF, 0xFF, 0xFF});
    EXPECT_THROW(huge->CheckCount(huge->getInt(), 4), FrameReadError);
    // Past the end the body holds nothing; a count of 0 read from the tail is fine.
    EXPECT_EQ(huge->CheckCount(huge->getInt()), 0);
}

TEST(ReceiveParseTest, ShorterThanAHeaderIsRefused) {
    EXPECT_THROW(ReceiveParse(Bytes{0, 0, 0}), FrameReadError);
}
