/*
 * Lights a cracker's bulbs as its hit points fall, and plays its end in timed steps. `Reset`
 * records the starting hit points first, since the number of bulbs, the timings and the last delay
 * all follow from them. A hit that leaves hit points reaches `LightBulb` through `OnHPDown`; the
 * end runs through `DoPop`.
 */
#include "puzzle/view/obstacles/cracker_view.h"

#include "puzzle/match/popping_method.h"
#include "puzzle/view/obstacles/obstacle_support.h"

using namespace puzzle_view;

REGISTER_COMPONENT(MK_GamePuzzleNodeCracker);

void MK_GamePuzzleNodeCracker::Reset() {
  MK_GamePuzzleNode::Reset();
  _initialHitPoint = Hp();
  // The key joins the type's name and the starting hit points, so each strength can have timings
  // of its own.
  const auto timing =
      Eliminating().GetEliminateProperty(Word(NodeInstance->Type) + std::to_string(_initialHitPoint));
  _stepDelayc = timing.delayByBlock;
  _delayBeforePopc = timing.delayBeforeEli;
  _delayBeforeUnlockc = timing.unlockDelay;
  _crackerLines.clear();
  ArrangeBulbs();
}

void MK_GamePuzzleNodeCracker::ArrangeBulbs() {
  constexpr float kSharedScale = 0.66f;
  const int count = BulbCount();
  for (int i = 0; i < std::ssize(Lights); ++i) {
    SceneObject* const bulb = Lights[i]->Object();
    // Angles run from straight down, and the half step keeps the ring symmetrical: two bulbs sit
    // at 90 and 270 degrees, right and left. A single bulb goes to the centre at full size.
    const float angle = glm::radians(360.f) * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    bulb->SetActive(i < count);
    bulb->SetLocalPosition(Vec3(std::sin(angle), -std::cos(angle), 0) * (count == 1 ? 0 : RingRadius));
    bulb->SetLocalScale(count == 1 ? 1 : kSharedScale);
    Lights[i]->Picture = LightDown;
  }
}

void MK_GamePuzzleNodeCracker::DoInfluenceAni(const InfluenceParam& influence) {
  if (influence.InfluType != InfluenceType::Wind) MK_GamePuzzleHPNode::DoInfluenceAni(influence);
}

void MK_GamePuzzleNodeCracker::OnHPDown() {
  if (Hp() > 0) LightBulb(true, false);
}

void MK_GamePuzzleNodeCracker::LightBulb(bool playEffect, bool) {
  // A cracker may start with more hit points than it has bulbs: those beyond its bulbs show nothing.
  const std::string effect = playEffect ? GetPoppingEffName() : std::string();
  // With five hit points and three bulbs, the hits down to 4 and 3 light nothing, and the one down
  // to 2 lights the last bulb.
  for (int i = Hp(); i < BulbCount(); ++i) {
    Lights[i]->Picture = LightUp;
    if (!effect.empty()) Effects::PlayEffect(effect, PlaceOf(Lights[i]), kLongEffect);
  }
}

void MK_GamePuzzleNodeCracker::DoPop(MK_PuzzlePoppingMethod* method, Done finishCallBack) {
  if (!NodeInstance) return;
  if (Hp() == 0 && method->PoppingType == EliminateType::SelfPop) {
    const float disappear = NearestAt(Eliminating().EFFCrackerDisappearDelay, _initialHitPoint - 1);
    // Two waits in a row: with 0.2 seconds before the flash and 0.3 after it, the base pop starts
    // at 0.5. `method` is kept as a pointer, so it must outlive both. Meanwhile the bulbs light at
    // once, below.
    PopLater(AfterPuzzleTime, this, _delayBeforeUnlockc, std::move(finishCallBack),
             [this, method, disappear](Done done) {
               PlayFinalPopEffect();
               PopLater(AfterPuzzleTime, this, disappear, std::move(done),
                        [this, method](Done gone) { MK_GamePuzzleHPNode::DoPop(method, std::move(gone)); });
             });
  }
  LightBulb(true, false);
}

void MK_GamePuzzleNodeCracker::PlayFinalPopEffect() const {
  Effects::PlayHPDownEffcet(this, POP_NAME, kLongEffect);
}

void MK_GamePuzzleNodeCracker::Unload() {
  for (HeldEffect& line : std::exchange(_crackerLines, {})) line.Release();
  MK_GamePuzzleHPNode::Unload();
}
