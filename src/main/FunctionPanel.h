#pragma once
// FunctionPanel: the main screen's function entries; a stand-in until the main screen is built.

namespace Devozaz {

class FunctionPanel {
public:
    static void ShowHideFunction();
};

} // namespace Devozaz
