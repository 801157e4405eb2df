#pragma once
// InputField: an editable text shown on a label. Typing goes to the selected field (the last one
// pressed); the default text shows while the value is empty; a password field shows stars.
//
// The field keeps a caret and a selection, in code points of the value: a press on the field
// puts the caret at the nearest character boundary, the arrows, Home and End move it (with Shift
// held they extend the selection from where it started), typed text replaces the selection, and
// Backspace and Delete take the selection or the character before or after the caret.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Callbacks.h"

namespace eng {
enum class KeyCode;
}

namespace eng::ui {

class Label;

enum class InputValidation { None, Integer, Float, Alphanumeric, Username, Name };
enum class InputType { Standard, Password };

class InputField : public Component {
public:
    Ref<Label> label;
    std::string defaultText;
    // Longest value in code points; 0 for no limit.
    int characterLimit = 0;
    InputValidation validation = InputValidation::None;
    InputType inputType = InputType::Standard;
    CallbackList onChange;
    CallbackList onSubmit;

    const std::string& value() const { return value_; }
    // Replaces the value (validation and limit applied) and puts the caret at its end; onChange
    // when it changed.
    void SetValue(std::string v, bool notify = true);
    // Types text at the caret, over the selection: "\b" deletes backwards, "\n" submits.
    void Type(const std::string& text);
    void Submit();
    bool isSelected() const { return selected_; }

    // The caret and the other end of the selection (equal when nothing is selected).
    int caret() const { return caret_; }
    int selectionAnchor() const { return anchor_; }
    bool hasSelection() const { return caret_ != anchor_; }
    int selectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    int selectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    // Moves the caret (clamped to the value); extend keeps the selection's other end.
    void MoveCaret(int to, bool extend = false);
    void SelectAll();
    // An editing key: arrows, Home, End, Backspace, Delete, Return.
    void EditKey(KeyCode key, bool shift);

    // The field whose handlers are running.
    static InputField* current();

    void OnMessage(std::string_view name, const std::any& arg) override;

protected:
    void Start() override;

private:
    bool Accepts(const std::string& before, const std::string& after, uint32_t cp) const;
    int Length() const;
    // Replaces the selection with text, each code point accepted as typing would take it.
    void ReplaceSelection(const std::string& text);
    // Removes the selection, or the character before (backward) or after the caret.
    void Erase(bool backward);
    void UpdateLabel();
    void Notify(CallbackList& list);
    std::string value_;
    int caret_ = 0;
    int anchor_ = 0;
    bool selected_ = false;
};

} // namespace eng::ui
