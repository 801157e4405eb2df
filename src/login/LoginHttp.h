#pragma once
// The login road's form posts to the login server. The connection raises every HTTP reply on one
// client event (-10004), so two posts in flight would each take the first reply that comes,
// whichever request it answers. The road therefore keeps one post outstanding at a time: a post
// while another is outstanding is refused (logged), and the reply that comes goes to the handler
// of the post that is outstanding, never to one registered later. Every caller on the road (the
// login window's visitor login, register and bind, and the SDK account's login) posts through here.
//
// The listener on -10004 carries the save flag, so a disconnect of the game connection while a
// post is out does not leave the road waiting forever for a reply whose handler went. A post made
// on a connection manager that no longer exists (a new run) is forgotten.
#include <string>

#include "engine/core/Handler.h"
#include "engine/net/HttpClient.h"

namespace Devozaz {

class LoginHttp {
public:
    // Posts fields to url in their order; handler gets the reply as the one argument (the text),
    // or no argument when the transfer failed. False when another post is outstanding or there is
    // no connection manager; then nothing is sent and handler never runs.
    static bool Post(const std::string& url, const eng::net::HttpForm& fields, const eng::Handler& handler);
    // Whether a post is waiting for its reply.
    static bool Busy();
    // Forgets the outstanding post (tests; a new run).
    static void Reset();

private:
    static void OnReply(const eng::Objs& objs);
};

} // namespace Devozaz
