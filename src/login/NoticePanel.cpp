/*
 * Holds two notice windows. NoticePanel shows one long text, either handed to ShowNotice or
 * fetched over HTTP by DownLoadNotice, with a wait sprite until the text is there. RunMessage
 * scrolls short notices across a strip: AddNotice queues them in the player's noticeList,
 * ButtonOpen subscribes Flow to the one-second event, and Flow calls ShowText whenever the current
 * notice has had its time. The queue lives in the player data, so nothing runs without a player.
 */
#include "src/login/NoticePanel.h"

#include "engine/net/HttpPump.h"
#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tweener.h"
#include "engine/util/Text.h"
#include "src/app/TimeManager.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"

namespace Devozaz {

// ---- NoticePanel

void NoticePanel::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

void NoticePanel::SetText(const std::string& info) {
    if (eng::GameObject* o = gameObject()->FindChild("Scroll/Label"))
        if (auto* l = o->GetComponent<eng::ui::Label>()) l->SetText(info);
}

void NoticePanel::StopWaiting() {
    if (eng::GameObject* wait = gameObject()->FindChild("Wait")) wait->SetActive(false);
}

void NoticePanel::ShowNotice(const std::string& info, bool isCanClose) {
    ButtonOpen();
    StopWaiting();
    SetText(info);
    // Get carries the panel's one close button. With isCanClose false it is hidden, and the panel
    // stays until code closes it.
    if (eng::GameObject* get = gameObject()->FindChild("Get")) get->SetActive(isCanClose);
}

void NoticePanel::ButtonOpen() { RootShow(true); }

void NoticePanel::ButtonClose() { RootShow(false); }

eng::Routine NoticePanel::DownLoadNotice() {
    eng::net::HttpSession client;
    std::shared_ptr<eng::net::HttpRequest> request;
    // Form fields make the request a POST; an empty form makes it a GET.
    if (!form.empty()) {
        eng::net::HttpForm fields(form.begin(), form.end());
        request = client.PostForm(path, fields);
    } else {
        request = client.Get(path);
    }
    while (!request->IsDone())
        co_await eng::NextFrame();
    const std::string& body = request->Text();
    const size_t n = eng::Utf8Length(body);
    // A failed transfer or a body under two characters closes the panel. The length check also
    // keeps the unsigned n - 2 below from wrapping.
    if (!request->Succeeded() || n < 2) {
        ButtonClose();
        co_return;
    }
    // Drops the first and last character of the body, counted in UTF-8 characters rather than
    // bytes. A body of 7 characters yields the 5 in the middle, and one of 2 yields an empty text.
    SetText(std::string(eng::Utf8Substring(body, 1, n - 2)));
    StopWaiting();
}

void NoticePanel::Build(eng::GameObject& root) {
    eng::ui::Node r(&root);
    r.Panel(40).Widget(900, 560);
    r.Child("Wait").Sprite("logo_wait").Size(48, 48);
    r.Child("Scroll").Clip({0, 20}, {840, 460}).Child("Label").Label("", 20).Size(820, 440);
    r.Child("Get").Pos(0, -240).Sprite("btn").Size(180, 64).Button().Child("Label").Label("OK").Outline();
    auto* w = r.Add<NoticePanel>();
    root.FindChild("Get")->GetComponent<eng::ui::Button>()->onClick.Add(eng::ui::Callback(w, &NoticePanel::ButtonClose));
    root.SetActive(false);
}

// ---- RunMessage

void RunMessage::Awake() {
    UIBase::Awake();
    if (!text)
        if (eng::GameObject* o = gameObject()->FindChild("Text")) text = eng::Ref<eng::ui::Label>(o->GetComponent<eng::ui::Label>());
    if (text && !textFlow)
        if (auto* flow = text->gameObject()->GetComponent<eng::ui::TweenPosition>()) textFlow = eng::Ref<eng::ui::TweenPosition>(flow);
    if (textFlow) textFlow->duration = 10.0f;
    eng::Vec3 p = transform().localPosition();
    transform().SetLocalPosition(eng::Vec3{p.x, 180.0f, p.z});
}

void RunMessage::AddNotice(std::shared_ptr<ChatData> cd) {
    PlayerData* player = NetData::playerData.get();
    if (!player || !cd) return;
    player->noticeList.push_back(std::move(cd));
    if (!player->noticeList.empty() && !IsShow()) ButtonOpen();
}

void RunMessage::ButtonOpen() {
    // A run in progress just needs its root shown again. Going on would add Flow once more and
    // skip ahead to the next notice.
    if (isShow) {
        RootShow(true);
        return;
    }
    PlayerData* player = NetData::playerData.get();
    if (!player || player->noticeList.empty()) return;
    if (TimeManager* time = TimeManager::instance())
        time->AddEvent(TimeManager::EVENT_TIMEFLOW_SECOND, eng::Handler(this, &RunMessage::Flow), false);
    RootShow(true);
    ShowText();
}

void RunMessage::ButtonClose() { RootShow(false); }

// Shows the front notice and rotates the queue. With A at cycleCount 2 and B at 1, the order is A,
// B, A: A drops to 1 and goes to the back, B drops to 0 and leaves, then A leaves. A count of 0 or
// less still gets one showing. An empty queue closes the strip and clears isShow, so the next
// notice can start a new run.
void RunMessage::ShowText() {
    saveTime = eng::Time::realtimeSinceStartup();
    isShow = true;
    PlayerData* player = NetData::playerData.get();
    if (!player || player->noticeList.empty()) {
        ButtonClose();
        isShow = false;
        return;
    }
    std::shared_ptr<ChatData> m = player->noticeList.front();
    if (text) {
        text->SetText(m->say);
        if (textFlow) {
            // Measured after SetText, as the target depends on the new text. A width of 400 gives
            // x = -710, so the text travels 1370 from its start at 660. The duration is fixed, so
            // longer texts move faster.
            const float w = text->printedSize().x;
            textFlow->to = eng::Vec3{-(w + 310.0f), 0.0f, 0.0f};
            textFlow->ResetToBeginning();
            textFlow->PlayForward();
        }
    }
    m->cycleCount -= 1;
    // m shares ownership of the notice, so it outlives the erase and can be queued again.
    player->noticeList.erase(player->noticeList.begin());
    if (m->cycleCount > 0) player->noticeList.push_back(std::move(m));
}

void RunMessage::Flow(const eng::Objs&) {
    // Checked on the second tick, so a change comes at the first tick at or after SHOWTIME, not at
    // the exact moment.
    if (eng::Time::realtimeSinceStartup() >= saveTime + SHOWTIME) ShowText();
}

void RunMessage::Build(eng::GameObject& root) {
    eng::ui::Node r(&root);
    r.Panel(60).Widget(1280, 48);
    r.Child("Back").Sprite("run_back").Size(1280, 48);
    eng::ui::Node t = r.Child("Text").Pos(660, 0).Label("", 22).Pivot(eng::ui::Pivot::Left);
    auto* flow = t.Add<eng::ui::TweenPosition>();
    flow->from = eng::Vec3{660, 0, 0};
    // Kept off until ShowText plays it, so the text does not move before there is a notice.
    flow->SetEnabled(false);
    r.Add<RunMessage>();
    root.SetActive(false);
}

void RegisterNoticeTemplates() {
    eng::Templates::Register(NoticePanel::TemplateName, &NoticePanel::Build);
    eng::Templates::Register(RunMessage::TemplateName, &RunMessage::Build);
}

} // namespace Devozaz
