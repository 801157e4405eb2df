/*
 * Keeps a line of UTF-8 text with a caret and a selection that count code points, not bytes.
 * OnMessage places the caret on a press and passes keys to EditKey while the field is selected;
 * typed text enters through Type, which feeds it piece by piece to ReplaceSelection or Erase.
 * Accepts filters what SetValue and ReplaceSelection add, and the label is updated before onChange
 * runs, so handlers find the two in agreement.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/util/Text.h"

namespace eng::ui {
namespace {

// One slot for all fields: the field whose callbacks are running, set and put back by Notify.
Ref<InputField>& Current() {
    static Ref<InputField> c;
    return c;
}

// Splits UTF-8 text into code points with their byte spans.
struct Cp {
    uint32_t cp;
    size_t begin, len;
};
// The spans turn caret positions into byte offsets: in "éa" the second entry begins at byte 2, so
// caret 1 means byte 2.
std::vector<Cp> CodePoints(const std::string& s) {
    std::vector<Cp> out;
    for (size_t i = 0; i < s.size();) {
        const Utf8Unit u = Utf8At(s, i);
        out.push_back({u.codePoint, i, u.size});
        i += u.size;
    }
    return out;
}

// Where the code point of that index starts in the text; past the last one, the text's end.
size_t ByteOf(const std::vector<Cp>& cps, int index, const std::string& text) {
    return index >= 0 && static_cast<size_t>(index) < cps.size() ? cps[static_cast<size_t>(index)].begin : text.size();
}

bool IsDigit(uint32_t c) { return c >= '0' && c <= '9'; }
bool IsLetter(uint32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

} // namespace

InputField* InputField::current() { return Current().Get(); }

void InputField::Start() { UpdateLabel(); }

int InputField::Length() const { return static_cast<int>(CodePoints(value_).size()); }

// Judges one character by the text on either side of where it would go. Control characters are
// refused under every validation, which also keeps line breaks out of the value.
bool InputField::Accepts(const std::string& before, const std::string& after, uint32_t c) const {
    if (c < 0x20 || c == 0x7F) return false;
    // A number's sign stays first.
    const bool aheadOfSign = before.empty() && !after.empty() && after.front() == '-';
    // A minus is taken only at the very start: before "5" it gives "-5", after "1" it is refused.
    const bool sign = c == '-' && before.empty() && !aheadOfSign;
    switch (validation) {
    case InputValidation::None: return true;
    case InputValidation::Integer: return !aheadOfSign && (IsDigit(c) || sign);
    case InputValidation::Float:
        return !aheadOfSign && (IsDigit(c) || sign ||
                                (c == '.' && before.find('.') == std::string::npos && after.find('.') == std::string::npos));
    case InputValidation::Alphanumeric: return IsDigit(c) || IsLetter(c);
    // Capitals pass here because SetValue and ReplaceSelection turn them into small letters.
    case InputValidation::Username: return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    case InputValidation::Name: return IsLetter(c) || c == ' ' || c == '\'' || c >= 0x80;
    }
    return true;
}

void InputField::SetValue(std::string v, bool notify) {
    std::string accepted;
    int count = 0;
    for (const auto& c : CodePoints(v)) {
        if (characterLimit > 0 && count >= characterLimit) break;
        // Each character is checked as if typed at the end, so an Integer field turns "1-2a" into
        // "12". Refused characters do not use up the limit.
        if (!Accepts(accepted, {}, c.cp)) continue;
        accepted.append(v, c.begin, c.len);
        ++count;
    }
    if (validation == InputValidation::Username)
        for (auto& ch : accepted)
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
    // Set before the comparison, so the caret goes to the end and the selection is dropped even
    // when the value stays the same.
    caret_ = anchor_ = count;
    if (accepted == value_) {
        UpdateLabel();
        return;
    }
    value_ = std::move(accepted);
    UpdateLabel();
    if (notify) Notify(onChange);
}

void InputField::ReplaceSelection(const std::string& text) {
    const std::vector<Cp> cps = CodePoints(value_);
    std::string before = value_.substr(0, ByteOf(cps, selectionStart(), value_));
    const std::string after = value_.substr(ByteOf(cps, selectionEnd(), value_));
    // Selected characters give up their places: with a limit of 10, 10 characters and 3 of them
    // selected, there is room for 3.
    int room = characterLimit > 0 ? characterLimit - (Length() - (selectionEnd() - selectionStart())) : INT32_MAX;
    int caret = selectionStart();
    bool any = false;
    for (const auto& c : CodePoints(text)) {
        if (room <= 0) break;
        // before grows with each accepted character, so a Float field given "1.2.3" refuses the
        // second point and keeps "1.23".
        if (!Accepts(before, after, c.cp)) continue;
        const size_t at = before.size();
        before.append(text, c.begin, c.len);
        if (validation == InputValidation::Username && before[at] >= 'A' && before[at] <= 'Z')
            before[at] = static_cast<char>(before[at] + 32);
        --room;
        ++caret;
        any = true;
    }
    // A character the field refuses leaves the selection as it was.
    if (!any) return;
    value_ = before + after;
    caret_ = anchor_ = caret;
}

// Without a selection the range widens by one code point to one side. At the start or end of the
// text it stays empty and nothing is erased.
void InputField::Erase(bool backward) {
    int from = selectionStart(), to = selectionEnd();
    if (from == to) {
        if (backward) from = std::max(0, from - 1);
        else to = std::min(Length(), to + 1);
    }
    if (from == to) return;
    const std::vector<Cp> cps = CodePoints(value_);
    const size_t b = ByteOf(cps, from, value_);
    value_.erase(b, ByteOf(cps, to, value_) - b);
    caret_ = anchor_ = from;
}

void InputField::Type(const std::string& text) {
    const std::string old = value_;
    // Compares with the text at the start of the call, so a run of characters causes one onChange,
    // and none if the text ends as it began.
    auto changed = [&] {
        if (value_ == old) return;
        UpdateLabel();
        Notify(onChange);
    };
    for (const auto& c : CodePoints(text)) {
        if (c.cp == '\n' || c.cp == '\r') {
            // Reports the text typed so far first, so onChange comes before onSubmit.
            changed();
            Submit();
            // The rest needs a new call with a fresh old value, as the handlers may have replaced
            // the text. "ab\ncd" gives onChange, onSubmit and onChange when both halves are
            // accepted.
            Type(text.substr(c.begin + c.len));
            return;
        }
        if (c.cp == '\b') Erase(true);
        else ReplaceSelection(text.substr(c.begin, c.len));
    }
    changed();
}

// The selection spans anchor to caret, so leaving the anchor in place extends it and moving it
// along drops it.
void InputField::MoveCaret(int to, bool extend) {
    caret_ = std::clamp(to, 0, Length());
    if (!extend) anchor_ = caret_;
}

void InputField::SelectAll() {
    anchor_ = 0;
    caret_ = Length();
}

void InputField::EditKey(KeyCode key, bool shift) {
    switch (key) {
    case KeyCode::Return: Submit(); break;
    // Goes through Type to share its change check; Delete has no character there and makes its own
    // check.
    case KeyCode::Backspace: Type("\b"); break;
    case KeyCode::Delete: {
        const std::string old = value_;
        Erase(false);
        if (value_ != old) {
            UpdateLabel();
            Notify(onChange);
        }
        break;
    }
    // Without Shift, an arrow first drops the selection at its own side.
    case KeyCode::LeftArrow: MoveCaret(hasSelection() && !shift ? selectionStart() : caret_ - 1, shift); break;
    // With 2 to 5 selected, Right goes to 5; with Shift it moves the caret one further and keeps
    // the anchor.
    case KeyCode::RightArrow: MoveCaret(hasSelection() && !shift ? selectionEnd() : caret_ + 1, shift); break;
    case KeyCode::Home: MoveCaret(0, shift); break;
    case KeyCode::End: MoveCaret(Length(), shift); break;
    default: break;
    }
}

void InputField::Submit() { Notify(onSubmit); }

void InputField::Notify(CallbackList& list) {
    // A handler may change another field and so start a nested Notify; restoring the previous
    // field keeps current() right for the outer handler.
    Ref<InputField> previous = Current();
    Current() = Ref<InputField>(this);
    list.Execute();
    Current() = previous;
}

void InputField::UpdateLabel() {
    Label* l = label.Get();
    if (!l) return;
    if (value_.empty()) {
        l->SetText(defaultText);
        return;
    }
    // One star for each code point, so the mask is as long as the text in characters and caret
    // positions match.
    if (inputType == InputType::Password) l->SetText(std::string(CodePoints(value_).size(), '*'));
    else l->SetText(value_);
}

void InputField::OnMessage(std::string_view name, const std::any& arg) {
    if (name == "OnSelect") {
        // This flag decides whether OnKey is heeded, so keys do nothing until the selection has
        // arrived.
        if (const bool* b = std::any_cast<bool>(&arg)) selected_ = *b;
    } else if (name == "OnPress") {
        // The caret goes where the field was pressed; the default text stands for no characters.
        const bool* down = std::any_cast<bool>(&arg);
        if (!down || !*down) return;
        const Label* l = label.Get();
        MoveCaret(l && !value_.empty() ? l->CaretIndexAt(EventSystem::lastWorldPosition()) : 0);
    } else if (name == "OnKey" && selected_) {
        if (const KeyCode* k = std::any_cast<KeyCode>(&arg)) EditKey(*k, Input::shiftHeld());
    }
}

} // namespace eng::ui
