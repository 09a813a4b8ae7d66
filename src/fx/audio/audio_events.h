/*
 * Defines the events and sound banks as named constants whose ids are computed from their names.
 * One macro lists the events, and each expansion of it makes something else: enumerators,
 * declarations, definitions, or the table that lookup by name is filled from. An event added to
 * the list therefore appears in all of them, while banks are written out by hand. The objects live
 * as long as the program, so pointers to them can be kept and are never to be freed.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/audio_id.h"

// clang-format off
/// Every event of the sound project. What each one does is in assets/sound/events.json.
#define PELLWICK_AUDIO_EVENTS(X) \
  X(Music_Mute) X(Music_Pause) X(Music_Resume) X(Music_UnMute) X(SFX_Mute) X(SFX_UnMute) \
  X(AutoMatch2_Play) X(AutoMatch3_Play) X(AutoMatch4_Play) X(AutoMatch5_Play) X(AutoMatch6_Play) \
  X(AutoMatch7_Play) X(AutoMatch8_Play) X(BaffleBreak_Play) X(BeltBreak_Play) X(BombBombCombo_02_Play) \
  X(BombBombCombo_Play) X(BonusCreate_Play) X(BoxBreak_Play) X(BoxHit_Play) X(CarpetSpread_Play) \
  X(CatBoxOpen_Play) X(CatBoxTie_Play) X(Collection_Background_01_Play) X(Collection_Background_02_Play) \
  X(CookieBreak_Play) X(DartDartCombo_Play) X(DartFly_Play) X(DartHit_Play) X(ElementMatch_Play) \
  X(ElementMove_Play) X(ExchangeHand_Play) X(ExchangeHandClick_Play) X(FishBox_Move_Play) \
  X(GeneralObtain_Play) X(Hammer_Hit_Play) X(Ice_Break_Play) X(Ice_Grow_Play) X(JellyNerf_Play) \
  X(LastBonus_Shoot_Play) X(LeadingBabyClap_Play) X(LineBombCombo_Play) X(LineLineCombo_Play) \
  X(Match_Invalid_Play) X(NodeDropDone_Play) X(raindrop_Play) X(RangeCube_Clear_Play) \
  X(ReachLevel_Goal_Play) X(RowCube_Clear_Play) X(Spoon_Hit_Play) X(StartBonusReplace_Play) \
  X(UI_goldFly_02_Play) X(UI_goldFly_Play) X(UI_HitCounterTarget_Play) X(WoolBlast_Play) \
  X(WoolShoot_02_Play) X(WoolShoot_Play) X(WoolWoolCombo_Play) X(GameStart_BGM_Play) X(GameStart_BGM_Stop) \
  X(Hall) X(Level_BGM_Play) X(Level_BGM_Stop) X(Login_BGM) X(Login_BGM_Play) X(Login_BGM_Stop) X(Match) \
  X(Scene1_0_Play) X(Scene1_1_Play) X(Scene1_10_Play) X(Scene1_11_Play) X(Scene1_12_Play) X(Scene1_2_Play) \
  X(Scene1_3_Play) X(Scene1_4_Play) X(Scene1_5_Play) X(Scene1_6_Play) X(Scene1_7_Play) X(Scene1_8_Play) \
  X(Scene1_9_Play) X(Scene2_100_Play) X(Scene2_101_Play) X(Scene2_102_Play) X(Scene2_103_Play) \
  X(Scene2_104_Play) X(Scene2_105_Play) X(Scene2_106_Play) X(Scene2_107_Play) X(Scene2_108_Play) \
  X(Scene2_109_Play) X(Scene2_111_Play) X(Scene2_112_Play) X(CatShop_Enter_Play) X(CatShop_Out_Play) \
  X(DriveCar_In_Play) X(Exp_Fly_Play_Play) X(Exp_Fly_Play_Stop) X(Level_complete_Play) X(Level_Lose_Play) \
  X(Level_win_Play) X(UI_BallOpenI_Play) X(UI_BallOpenII_Play) X(UI_BallOpenIII_Play) X(UI_BoxOpen_Play) \
  X(UI_buttonClose_Play) X(UI_buttonEffective_Play) X(UI_BuySuccess_Play) X(UI_CollectDoll_Play) \
  X(UI_CollectItem_Play) X(UI_DecorateDrop_Play) X(UI_Dialog_Play) X(UI_DiamondFly_Play) \
  X(UI_EnterLevel_Play) X(UI_GiftBoxOpen_Play) X(UI_GoalAppear_Play) X(UI_heartRecover_Play) \
  X(UI_LoadingIn_Play) X(UI_LoadingOut_Play) X(UI_MovesBuy_Play) X(UI_MovesOut_Play) X(UI_panelIn_Play) \
  X(UI_panelOut_Play) X(UI_PopUp_Play) X(UI_RewardFly_02_Play) X(UI_RewardFly_Play) \
  X(UI_SceneBoxOpen_Play) X(UI_ScreenShot_Play) X(UI_StarGet_Play) X(UI_TabButton_Play) \
  X(UI_WearDoll_Play) X(Cat_Drag_01_Play) X(Cat_Drag_02_Play) X(CatType1_Meow1_Play) \
  X(CatType1_Meow2_Play) X(CatType2_Meow1_Play) X(CatType2_Meow2_Play) X(CatType3_Meow1_Play) \
  X(CatType3_Meow2_Play)
// clang-format on

namespace Fendl::Audio {

/// A named thing of the sound project. It converts to its id.
class FWObject {
 public:
  // The id follows from the name alone, so two objects of the same name have the same id. The
  // characters are not copied and must outlive the object, as string literals do.
  constexpr explicit FWObject(std::string_view name) : name_(name), id_(engine::AudioId(name)) {}

  // Makes a new string each time, which the caller owns.
  std::string ToString() const { return std::string(name_); }
  // Being implicit, it lets an object stand wherever an id is wanted. It is also what `==` works
  // through, as no comparison is defined here: two events are equal when their ids are.
  constexpr operator uint32_t() const { return id_; }

 private:
  // A view, not an owner. It points at the literal in the definition.
  std::string_view name_;
  // Set together with the name and private, so the two stay matched.
  uint32_t id_;
};

/// A sound, or an order to the mixer. Post it through `MK_AudioManager`.
class FWEvent : public FWObject {
 public:
  using FWObject::FWObject;

// The name is turned into text and then into an id while compiling, so an enumerator has the same
// number as the object of that name. `X` is undefined after each use to leave it free for the next
// expansion.
#define X(name) name = engine::AudioId(#name),
  enum class EEvent : uint32_t { PELLWICK_AUDIO_EVENTS(X) };
#undef X
// Only declared here, because the class is not complete until its closing brace and cannot yet
// hold a constant of its own type.
#define X(name) static const FWEvent name;
  PELLWICK_AUDIO_EVENTS(X)
#undef X

  /// All events, in the order above.
  static const std::vector<const FWEvent*>& Values();
  /// The event of exactly that name; else null, and an error in the log.
  static const FWEvent* S2E(std::string_view name);
  /// Empty until the first `S2E`.
  static std::map<std::string, const FWEvent*, std::less<>>& Str2FWEventMap();
};

// Now the class is complete and its constants can be built. `inline` allows the definitions in a
// header that several sources include. The identifier itself becomes the event's name, so renaming
// one here also changes its id and the text that `S2E` finds it by.
#define X(name) inline constexpr FWEvent FWEvent::name{#name};
PELLWICK_AUDIO_EVENTS(X)
#undef X

/// A group of events whose media are loaded together.
class FWSoundBank : public FWObject {
 public:
  using FWObject::FWObject;

  // A new bank needs an entry here, in the declaration below, in `Values` and in the definition
  // after the class. The text must be the same in the enumerator and the definition, or their ids
  // will differ.
  enum class ESoundBank : uint32_t {
    Main = engine::AudioId("Main"),
    Match = engine::AudioId("Match"),
    scene2 = engine::AudioId("scene2"),
    VO = engine::AudioId("VO"),
  };
  static const FWSoundBank Main, Match, scene2, VO;

  // Builds a new vector on each call, unlike the shared one of `FWEvent`, but the pointers in it
  // stay valid after the vector is gone.
  static std::vector<const FWSoundBank*> Values() { return {&Main, &Match, &scene2, &VO}; }
};

inline constexpr FWSoundBank FWSoundBank::Main{"Main"}, FWSoundBank::Match{"Match"},
    FWSoundBank::scene2{"scene2"}, FWSoundBank::VO{"VO"};

// The sound project has no game parameters, triggers, state groups or switch groups.

struct FWRTPC : FWObject {
  // No named values, yet with its fixed underlying type it can still carry any 32-bit id by a
  // cast.
  enum class ERTPC : uint32_t {};
  // Always empty, so a loop over it does nothing.
  static std::vector<const FWRTPC*> Values() { return {}; }
};

// Does not take over the base's constructor as events and banks do, so it cannot be built from a
// bare name.
struct FWTrigger : FWObject {
  enum class ETrigger : uint32_t {};
  static std::vector<const FWTrigger*> Values() { return {}; }
};

struct FWStateGroup : FWObject {
  enum class EStateGroup : uint32_t {};
  static std::vector<const FWStateGroup*> Values() { return {}; }
};

struct FWSwitchGroup : FWObject {
  enum class ESwitchGroup : uint32_t {};
  static std::vector<const FWSwitchGroup*> Values() { return {}; }
};

}  // namespace Fendl::Audio
