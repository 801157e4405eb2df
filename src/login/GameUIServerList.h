#pragma once
// The server list: the account's servers in pages of ten, newest page first, with the
// recommended server and the server used last; the picked server becomes the login window's
// chosen one. One_ServerList is the cell of one server (the login window shows its chosen
// server in one too).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "src/app/UIBase.h"
#include "src/login/LoginData.h"

namespace eng::ui {
class Grid;
class Label;
class Sprite;
} // namespace eng::ui

namespace Devozaz {

class One_ServerList : public eng::Component {
public:
    eng::Ref<eng::ui::Sprite> state;
    eng::Ref<eng::ui::Label> stateLabel;
    eng::Ref<eng::ui::Label> nameLabel;
    std::shared_ptr<ServerData> data;
    int32_t index = 0;

    // Shows the server with its badge ("Hot", "New" or "Close"), or hides the cell for none.
    void Init(int32_t index, std::shared_ptr<ServerData> data);

protected:
    void Awake() override;
};

class GameUIServerList : public UIBase<GameUIServerList> {
public:
    static constexpr const char* TemplateName = "ServerListPanel";
    static constexpr int32_t PageSize = 10;

    eng::Ref<eng::ui::Label> serverOpenTimeDesc;
    std::vector<std::shared_ptr<ServerData>> serverList;
    eng::Ref<eng::ui::Grid> grid;
    std::vector<eng::Ref<eng::GameObject>> list; // the page cells made so far, in column order
    std::vector<eng::Ref<One_ServerList>> rightList;
    eng::Ref<One_ServerList> left;
    eng::Ref<One_ServerList> right;

    void ButtonOpen() override;
    void ButtonOpen(std::vector<std::shared_ptr<ServerData>> serverList);
    void ButtonClose() override;
    void ClearData() override;
    void Init();
    void RefreshLeft();
    void Refresh();
    void ButtonChooseLeft(eng::GameObject* obj);
    void RefreshRightList(int32_t page);
    void ButtonChoose(One_ServerList* one);

    // The bound forms of the cells' buttons (which cell: the one pressed).
    void OnPageCell();
    void OnServerCell();

    static void Build(eng::GameObject& root);

protected:
    void Awake() override;

private:
    eng::Routine TimeCountDown();
};

// Registers the window's template and its page cell's ("ServerPageCell").
void RegisterServerListTemplate();
// Builds a server cell's children (name, state, badges) and its component on cell.
One_ServerList* BuildServerCell(eng::GameObject& cell);

} // namespace Devozaz
