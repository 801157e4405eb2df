#pragma once
// Two windows for texts the servers send to everybody. NoticePanel shows a long notice of the
// login server (an announcement, a stopped login server, a stopped game server), which may be
// shown so that it cannot be closed. RunMessage is the scrolling banner across the top of the
// screen: it shows the broadcasts queued for it one at a time, each as many times as its record
// asks, taking turns.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "src/app/UIBase.h"

namespace eng::ui {
class Label;
class TweenPosition;
} // namespace eng::ui

namespace Devozaz {

struct ChatData;

class NoticePanel : public UIBase<NoticePanel> {
public:
    static constexpr const char* TemplateName = "NoticePanel";

    // Where DownLoadNotice fetches from, and its form (a post when not empty).
    std::string path;
    std::map<std::string, std::string> form;

    void ShowNotice(const std::string& info, bool isCanClose);
    // Hides the waiting mark: the login server has answered, with a notice or without.
    void StopWaiting();
    // Shows the window with the text it last had.
    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}
    // Fetches path and shows the reply without its first and last characters; closes the window
    // on an error or a reply shorter than two characters.
    eng::Routine DownLoadNotice();

    static void Build(eng::GameObject& root);

protected:
    void Awake() override;

private:
    void SetText(const std::string& text);
};

class RunMessage : public UIBase<RunMessage> {
public:
    static constexpr const char* TemplateName = "MessageRun";
    static constexpr float SHOWTIME = 10.0f;

    eng::Ref<eng::ui::Label> text;
    eng::Ref<eng::ui::TweenPosition> textFlow;
    float saveTime = 0;
    bool isShow = false;

    // Queues a broadcast and starts the banner when its window is not shown. Without a player in
    // the world there is no queue: the broadcast is dropped.
    void AddNotice(std::shared_ptr<ChatData> cd);
    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}
    void ShowText();
    void Flow(const eng::Objs& ob);

    static void Build(eng::GameObject& root);

protected:
    void Awake() override;
};

void RegisterNoticeTemplates();

} // namespace Devozaz
