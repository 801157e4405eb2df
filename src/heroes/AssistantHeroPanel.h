#pragma once
// AssistantHeroPanel: the assistant-hero window; a stand-in until assistant heroes are built.
namespace Devozaz {

class AssistantHeroPanel {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
