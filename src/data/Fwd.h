#pragma once
// Declarations of the player's records, for headers that only point at them (a shared_ptr, a
// reference); include the record's own header where it is used.

namespace Devozaz {
class AttrDic;
class PlayerBase;
class PlayerData;
class HeroBase;
class HeroData;
class PetData;
class ItemData;
class RewardData;
class ShowData;
class FriendData;
class QuestionData;
class ChapterData;
struct PassData;
struct FarData;
struct ChatData;
struct TeamData;
struct IslandData;
struct MeetData;
struct SuitData;
struct BuildPoint;
} // namespace Devozaz
