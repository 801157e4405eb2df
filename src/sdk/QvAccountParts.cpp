// The history list's rows and the two-button tips window of the account screens.
#include "src/sdk/QvAccountManager.h"
#include "src/sdk/QvAccountPart.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace Devozaz {

using qvaccount::Part;

// ---- history rows -------------------------------------------------------------------------------

void QvAccountElem::Awake() {
    if (loginBtn) loginBtn->onClick.Add(eng::ui::Callback(this, &QvAccountElem::OnLogin));
    if (closeBtn) closeBtn->onClick.Add(eng::ui::Callback(this, &QvAccountElem::OnDelete));
}

void QvAccountElem::Init(std::shared_ptr<AccountInfo> info) {
    accountInfo = std::move(info);
    if (text) text->SetText(accountInfo ? accountInfo->accountName : std::string());
}

void QvAccountElem::OnLogin() {
    if (accountInfo) QvAccountManager::Instance()->LoginByHistory(accountInfo);
}

void QvAccountElem::OnDelete() {
    if (accountInfo) QvAccountManager::Instance()->DeleteHistory(accountInfo);
}

void QvAccountList::Wire() {
    if (!layoutGroup) layoutGroup = Part<eng::ui::Widget>(gameObject(), "LayoutGroup");
    if (!elemList.empty() || !layoutGroup) return;
    eng::GameObject* layout = layoutGroup->gameObject();
    for (int i = 0; i < layout->ChildCount(); ++i) {
        eng::GameObject* row = layout->GetChild(i);
        auto* elem = row->GetComponent<QvAccountElem>();
        if (!elem) continue;
        elem->loginBtn = Part<eng::ui::Button>(row, "LoginBtn");
        elem->closeBtn = Part<eng::ui::Button>(row, "CloseBtn");
        elem->text = Part<eng::ui::Label>(row, "Text");
        elemList.emplace_back(elem);
    }
}

void QvAccountList::Init(const std::vector<std::shared_ptr<AccountInfo>>& infoList) {
    Wire();
    const size_t n = infoList.size();
    for (size_t i = 0; i < elemList.size(); ++i) {
        if (!elemList[i]) continue;
        elemList[i]->gameObject()->SetActive(i < n);
        if (i < n) elemList[i]->Init(infoList[i]);
    }
    if (layoutGroup) {
        const int rows = static_cast<int>(n);
        layoutGroup->SetHeight(RowHeight * rows + RowGap * rows - RowGap);
    }
}

// ---- tips window --------------------------------------------------------------------------------

void QvWindowTips::Wire() {
    if (wired) return;
    wired = true;
    ensureBtn = Part<eng::ui::Button>(gameObject(), "EnsureBtn");
    quitBtn = Part<eng::ui::Button>(gameObject(), "QuitBtn");
    infoText = Part<eng::ui::Label>(gameObject(), "InfoText");
    if (ensureBtn) ensureBtn->onClick.Add(eng::ui::Callback(this, &QvWindowTips::OnEnsureClick));
    if (quitBtn) quitBtn->onClick.Add(eng::ui::Callback(this, &QvWindowTips::OnQuitClick));
}

void QvWindowTips::Show(const std::string& info, std::function<void()> ensure, std::function<void()> quit) {
    Wire();
    if (infoText) infoText->SetText(info);
    ensureAction = std::move(ensure);
    quitAction = std::move(quit);
    gameObject()->SetActive(true);
}

void QvWindowTips::OnEnsureClick() {
    std::function<void()> action = ensureAction;
    if (action) action();
    Hide();
}

void QvWindowTips::OnQuitClick() {
    std::function<void()> action = quitAction;
    if (action) action();
    Hide();
}

void QvWindowTips::Hide() {
    ensureAction = nullptr;
    quitAction = nullptr;
    gameObject()->SetActive(false);
}

} // namespace Devozaz
