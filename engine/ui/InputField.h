#pragma once
// InputField: an editable text shown on a label. Typing goes to the selected field (the last one
// pressed); the default text shows while the value is empty; a password field shows stars.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Callbacks.h"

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
    // Replaces the value (validation and limit applied); onChange when it changed.
    void SetValue(std::string v, bool notify = true);
    // Types text at the end: "\b" deletes the last character, "\n" submits.
    void Type(const std::string& text);
    void Submit();
    bool isSelected() const { return selected_; }

    // The field whose handlers are running.
    static InputField* current();

    void OnMessage(std::string_view name, const std::any& arg) override;

protected:
    void Start() override;

private:
    bool Accepts(const std::string& current, uint32_t cp) const;
    void UpdateLabel();
    void Notify(CallbackList& list);
    std::string value_;
    bool selected_ = false;
};

} // namespace eng::ui
