// Every reader of text splits ill-formed UTF-8 the same way: a label lays out the characters the
// wire reader hands on, the painter measures the same ones, an input field counts them for its
// limit and its password mask, and the text helpers cut and count them alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/UiDriver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/net/ReceiveParse.h"
#include "src/sdk/SDKLog.h"

namespace Devozaz {
namespace {

constexpr char32_t R = 0xFFFD;

struct Case {
    const char* name;
    std::string bytes;
    std::u32string chars; // what every reader must see
};

const Case kCases[] = {
    {"stray continuation", "\x80", {R}},
    {"two stray continuations", "a\xBF\x80" "b", {U'a', R, R, U'b'}},
    {"overlong two-byte", "\xC0\xAF", {R, R}},
    {"overlong three-byte", "\xE0\x80\xAF", {R, R, R}},
    {"overlong four-byte", "\xF0\x80\x80\xAF", {R, R, R, R}},
    {"surrogate", "\xED\xA0\x80", {R, R, R}},
    {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
    {"never a lead", "\xF5\x80\xFF", {R, R, R}},
    {"cut short at the end", "\xE9\x87", {R}},
    {"cut short before text", "\xE9\x87z", {R, U'z'}},
    {"four-byte cut short", "\xF0\x9F\x98z", {R, U'z'}},
    {"lone lead", "\xC3", {R}},
    {"cut short before a character", "\xE9\x87\xE9\x87\x91", {R, U'\u91D1'}},
    {"well-formed", "a\xE9\x87\x91\xF0\x9F\x98\x80", {U'a', U'\u91D1', U'\U0001F600'}},
};

std::string Encoded(const std::u32string& chars) { return eng::Utf8Encode({chars.begin(), chars.end()}); }

std::u32string LabelGlyphs(const std::string& text) {
    eng::Ref<eng::GameObject> o = eng::GameObject::Create("Text");
    auto* label = o->AddComponent<eng::ui::Label>();
    label->SetWidth(1000);
    label->SetText(text);
    std::u32string out;
    for (const auto& g : label->BuildLayout().glyphs)
        out.push_back(g.cp);
    eng::GameObject::DestroyImmediate(o.Get());
    return out;
}

std::string WireString(const std::string& text) {
    std::vector<uint8_t> frame = {0, 0, 0x4E, 0x21, 0, 0, 0, 0};
    frame.push_back(static_cast<uint8_t>(text.size() >> 8));
    frame.push_back(static_cast<uint8_t>(text.size()));
    frame.insert(frame.end(), text.begin(), text.end());
    frame[1] = static_cast<uint8_t>(frame.size() - 8);
    return ReceiveParse::FromFrame(frame)->getString();
}

TEST(IllFormedText, EveryReaderSplitsItAlike) {
    eng::UiDriver driver;
    eng::UiPainter painter;
    constexpr int kPixels = 20;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string clean = Encoded(c.chars);
        float width = 0;
        for (char32_t ch : c.chars)
            width += ch < 0x80 ? kPixels / 2 : kPixels;

        EXPECT_EQ(eng::Utf8Length(c.bytes), c.chars.size());
        EXPECT_EQ(eng::Utf8Scrub(c.bytes), clean);
        EXPECT_EQ(WireString(c.bytes), clean);
        EXPECT_EQ(LabelGlyphs(c.bytes), c.chars);
        EXPECT_EQ(painter.MeasureText(c.bytes, kPixels).x, width);
        EXPECT_EQ(DevozazTools::CharLimit(c.bytes, 1000), clean);
        EXPECT_EQ(MaskSecret(c.bytes), std::string(c.chars.size(), '*'));

        eng::Ref<eng::GameObject> o = eng::GameObject::Create("Input");
        auto* shown = o->AddComponent<eng::ui::Label>();
        auto* field = o->AddComponent<eng::ui::InputField>();
        field->label = eng::Ref<eng::ui::Label>(shown);
        field->inputType = eng::ui::InputType::Password;
        field->characterLimit = static_cast<int>(c.chars.size());
        field->SetValue(c.bytes + "x");
        EXPECT_EQ(field->value(), c.bytes); // the limit counts the same characters; bytes kept
        EXPECT_EQ(shown->text(), std::string(c.chars.size(), '*'));
        eng::GameObject::DestroyImmediate(o.Get());
    }
}

} // namespace
} // namespace Devozaz
