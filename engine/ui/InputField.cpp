#include "engine/ui/InputField.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "engine/util/Text.h"

namespace eng::ui {
namespace {

Ref<InputField>& Current() {
    static Ref<InputField> c;
    return c;
}

// Splits UTF-8 text into code points with their byte spans.
struct Cp {
    uint32_t cp;
    size_t begin, len;
};
std::vector<Cp> CodePoints(const std::string& s) {
    std::vector<Cp> out;
    for (size_t i = 0; i < s.size();) {
        const Utf8Unit u = Utf8At(s, i);
        out.push_back({u.codePoint, i, u.size});
        i += u.size;
    }
    return out;
}

bool IsDigit(uint32_t c) { return c >= '0' && c <= '9'; }
bool IsLetter(uint32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

} // namespace

InputField* InputField::current() { return Current().Get(); }

void InputField::Start() { UpdateLabel(); }

bool InputField::Accepts(const std::string& cur, uint32_t c) const {
    if (c < 0x20 || c == 0x7F) return false;
    if (characterLimit > 0 && static_cast<int>(CodePoints(cur).size()) >= characterLimit) return false;
    switch (validation) {
    case InputValidation::None: return true;
    case InputValidation::Integer:
        return IsDigit(c) || (c == '-' && cur.empty());
    case InputValidation::Float:
        return IsDigit(c) || (c == '-' && cur.empty()) || (c == '.' && cur.find('.') == std::string::npos);
    case InputValidation::Alphanumeric: return IsDigit(c) || IsLetter(c);
    case InputValidation::Username: return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    case InputValidation::Name: return IsLetter(c) || c == ' ' || c == '\'' || c >= 0x80;
    }
    return true;
}

void InputField::SetValue(std::string v, bool notify) {
    std::string accepted;
    for (const auto& c : CodePoints(v))
        if (Accepts(accepted, c.cp)) accepted.append(v, c.begin, c.len);
    if (validation == InputValidation::Username)
        for (auto& ch : accepted)
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
    if (accepted == value_) {
        UpdateLabel();
        return;
    }
    value_ = std::move(accepted);
    UpdateLabel();
    if (notify) Notify(onChange);
}

void InputField::Type(const std::string& text) {
    std::string v = value_;
    for (const auto& c : CodePoints(text)) {
        if (c.cp == '\n' || c.cp == '\r') {
            SetValue(v);
            Submit();
            v = value_;
            continue;
        }
        if (c.cp == '\b') {
            auto cps = CodePoints(v);
            if (!cps.empty()) v.erase(cps.back().begin);
            continue;
        }
        if (Accepts(v, c.cp)) v.append(text, c.begin, c.len);
    }
    SetValue(v);
}

void InputField::Submit() { Notify(onSubmit); }

void InputField::Notify(CallbackList& list) {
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
    if (inputType == InputType::Password) l->SetText(std::string(CodePoints(value_).size(), '*'));
    else l->SetText(value_);
}

void InputField::OnMessage(std::string_view name, const std::any& arg) {
    if (name == "OnSelect") {
        if (const bool* b = std::any_cast<bool>(&arg)) selected_ = *b;
    } else if (name == "OnKey" && selected_) {
        if (const KeyCode* k = std::any_cast<KeyCode>(&arg)) {
            if (*k == KeyCode::Return) Submit();
            else if (*k == KeyCode::Backspace) Type("\b");
        }
    }
}

} // namespace eng::ui
