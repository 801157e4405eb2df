#pragma once
// The rights of the guild's posts, built from constant row 35: which guild functions each post
// holds, and which member actions it is offered on another member.
#include <cstdint>
#include <vector>

namespace Devozaz {

// The rights of one post.
struct FnVO {
    int32_t postLevel = 0;
    std::vector<int32_t> fnList; // functions granted, in the order first granted
    std::vector<int32_t> btnFnc; // functions offered as member actions

    void addFn(int32_t fn);
    bool canUse(int32_t type) const;
    // Chat and expel as granted, then the actions every post is offered, hand-over for the leader.
    std::vector<int32_t> addBtnfn() const;
    void maxAdd(std::vector<int32_t>& list) const;
    void init() { btnFnc = addBtnfn(); }
};

class FnManager {
public:
    FnVO member, elites, deputyBoss, boss;

    FnManager();
    // Grants each (function, lowest post) pair of row 35 to that post and every higher one.
    void Init();
    bool isCanDo(int32_t postLevel, int32_t type) const;
    const FnVO* getFnByType(int32_t postLevel) const;
    const FnVO* geFn(int32_t postLevel) const { return getFnByType(postLevel); }
    // The post's rights and those of every higher post, lowest first; empty outside 1 to 4.
    std::vector<FnVO*> getFnList(int32_t postlevel);
    void addFn(int32_t fn, int32_t postLevel);
    // The member actions the player may take on another member of post tPostid.
    std::vector<int32_t> getFnList_By_targetPostlevel(int32_t targetPlayerId, int32_t tPostid) const;
    static int32_t getNextJob(int32_t cur) { return cur >= 4 ? 4 : cur + 1; }
    static int32_t getPreJob(int32_t cur) { return cur <= 1 ? 1 : cur - 1; }
};

} // namespace Devozaz
