/*
 * Puts the static state of the chat, friend, invite, mail and voice classes back to empty, zero,
 * false or null in one call, so that values of an earlier session do not reach the next.
 */
#include "src/social/SocialStatics.h"

#include "src/social/ChatManger.h"
#include "src/social/FriendControl.h"
#include "src/social/GameUIFriendInfo.h"
#include "src/social/GameUIInviteFriend.h"
#include "src/social/MailPanel.h"
#include "src/social/RecordManager.h"

namespace Devozaz {

void ResetSocialStatics() {
    ChatManger::instance.reset();
    FriendControl::oldTalklist.clear();
    FriendControl::removeID = 0;
    FriendControl::isAll = false;
    GameUIInviteFriend::callBack = nullptr;
    MailPanel::newEmail = false;
    MailPanel::allMail.clear();
    RecordManager::isRecording = false;
    RecordManager::recordTime = 0;
    RecordManager::saveHander = {};
}

} // namespace Devozaz
