/*
 * Flies drops from a launcher to an owner on the board, and lets each kind act when it lands. Init
 * picks the owner and calls Throw, which starts a delay timer. Launch then plays the curve, the
 * curve's callback switches to homing, and OnUpdate steps the homing until it can call Arrive. The
 * timer, the curve and the frame updates meet in `_currentFlyStatus`, so StopFlight ends a flight
 * at any stage by resetting it. Collected drops rest after landing, and fly on to a counter when
 * their last life goes. The food bag does not fly, but sits on its node and copies its alpha.
 */
#include "puzzle/view/layers/drop_views.h"

#include "engine/base/time.h"
#include "foundation/game_debug.h"
#include "puzzle/elements/layers/drops.h"
#include "puzzle/view/effects/shadow_helper.h"
#include "puzzle/view/layers/layer_view_support.h"

using namespace puzzle_view;
using Flight = PaintDropFlyState;

REGISTER_COMPONENT(MK_GameStatePaintDrop);
REGISTER_COMPONENT(MK_GameStateRazidazeBoxDrop);
REGISTER_COMPONENT(MK_GameStateWaterDrop);
REGISTER_COMPONENT(MK_GameStateWaterDrop2);
REGISTER_COMPONENT(MK_GameStateFoodBag);

namespace {

constexpr float kSplashStartScale = 0.4f;
constexpr std::array kItems{NodeType::Cross, NodeType::H1,    NodeType::V1,
                            NodeType::HV1,   NodeType::Area3, NodeType::All};

/// Without a view to sit on, the layer's view is removed, and the result is null.
MK_GamePuzzleNode* RequireView(const MK_PuzzleNodeInstance* node, MK_GamePuzzleState* layer) {
  if (node && node->SceneNode) return node->SceneNode;
  GameDebug::LogError("Attach to a null node ");
  layer->Pop(0, nullptr);
  return nullptr;
}

void SitOn(SceneObject* object, SceneObject* owner) {
  object->SetParent(owner, false);
  object->SetLocalPosition(Vec3(0));
}

}  // namespace

void ThrownDropView::Reset(int) {
  Object()->SetLocalScale(1);
  MK_PuzzleShadowHelper::ResetPuzzleLayer(Object());
  StopFlight();
}

void ThrownDropView::Pop(int life, Done popFinish) {
  StopFlight();
  // The callback runs while the view still exists, since OnDead unloads it.
  CallIfSet(popFinish);
  if (life <= 0) OnDead();
}

void ThrownDropView::OnUpdate() {
  switch (_currentFlyStatus) {
    case Flight::NONE:
      return;
    case Flight::FLY_NODE_BEZIER:
      return OnCurveFrame();
    case Flight::FLY_NODE_LINE:
      return Home();
    case Flight::FLY_DONE:
    case Flight::POP:
      // The state is cleared first, so that Arrive runs once. It runs in the update after the one
      // that reached the owner, and not at all if the owner's view has gone meanwhile.
      _currentFlyStatus = Flight::NONE;
      if (owner_term_.IsAlive()) Arrive();
  }
}

bool ThrownDropView::Attach(const MK_PuzzleNodeInstance* node) {
  const MK_GamePuzzleNode* const view = RequireView(node, this);
  if (view) OwnerTransform = view->Object();
  return view != nullptr;
}

void ThrownDropView::Throw(const SceneObject* launcher, float start_scale, float delay) {
  // The owner's lifetime is taken here and not in Attach, because MK_GameStateWaterDrop2 sets its
  // owner without Attach.
  owner_term_ = OwnerTransform.Get();
  Object()->SetLocalScale(launcher ? start_scale : 1);
  Object()->SetPosition((launcher ? launcher : OwnerTransform.Get())->Position());
  // With a launcher the state stays NONE during the delay, so OnUpdate leaves the drop alone until
  // Launch. Without one, the next update calls Arrive, never Init itself.
  _currentFlyStatus = launcher ? Flight::NONE : Flight::FLY_DONE;
  if (launcher) _popTimer = StageLogicTimer::Instance()->StartTimer(this, delay, [this] { Launch(); });
}

void ThrownDropView::StopFlight() {
  _currentFlyStatus = Flight::NONE;
  if (_popTimer != kNoTimer) StageLogicTimer::Instance()->StopTimer(std::exchange(_popTimer, kNoTimer));
}

void ThrownDropView::Launch() {
  // The timer has fired, so its id is cleared, and StopFlight will not try to stop it later.
  if (std::exchange(_popTimer, kNoTimer) == kNoTimer || !owner_term_.IsAlive()) return;
  _currentFlyStatus = Flight::FLY_NODE_BEZIER;
  // The curve may end after the drop was stopped or unloaded. Only a drop that is alive and still
  // on its curve goes on to homing.
  FlyCurve([this, use = Owner(this)] {
    if (use.IsAlive() && _currentFlyStatus == Flight::FLY_NODE_BEZIER)
      _currentFlyStatus = Flight::FLY_NODE_LINE;
  });
}

void ThrownDropView::Home() {
  if (!owner_term_.IsAlive()) return StopFlight();
  const Vec2 way(OwnerTransform->Position() - PlaceOf(this));
  const float step = HomingSpeed() * Time::Delta();
  // At speed 5, a frame of 0.02 seconds gives a step of 0.1. With 0.3 to go the drop moves on by
  // 0.1; with 0.08 to go it is put on the owner, so it cannot overshoot. The threshold lets a drop
  // that is all but there land even in a frame without a step.
  if (glm::length(way) > std::max(step, MIN_THREADHOLD)) return MoveTowards(way, step);
  Object()->SetPosition(OwnerTransform->Position());
  _currentFlyStatus = Flight::FLY_DONE;
}

void ThrownDropView::MoveTowards(Vec2 way, float step) {
  // `way` must not be zero, since normalising divides by its length.
  Object()->SetPosition(Vec2(PlaceOf(this)) + glm::normalize(way) * step);
}

void MK_GameStatePaintDrop::Init(const MK_PuzzleNodeInstance* node, const SceneObject* launcherTransform,
                                 NodeValue color) {
  if (!Attach(node)) return;
  _color = color;
  manager_ = node->ParentBoard->PaintManager;
  manager_->AddFlyingDrop(this);
  // SitOn must come before Throw: it moves the drop onto the owner, and Throw then puts it back at
  // the launcher.
  SitOn(Object(), OwnerTransform);
  Throw(launcherTransform, kSplashStartScale, kLaunchDelay);
}

void MK_GameStatePaintDrop::Reset(int life) {
  ThrownDropView::Reset(life);
  EffectPart->SetActive(true);
}

void MK_GameStatePaintDrop::OnDead() {
  // The manager is cleared as it is used, so a second call does not remove the drop twice. A drop
  // that never got an owner has no manager here.
  if (manager_) std::exchange(manager_, nullptr)->RemoveFlyingDrop(this);
  ThrownDropView::OnDead();
}

void MK_GameStatePaintDrop::FlyCurve(Done onComplete) {
  Effects::PlayPaintDropFlyAnimation(Vec3(0), Object(), std::move(onComplete));
}

void MK_GameStatePaintDrop::Arrive() {
  Object()->SetPosition(OwnerTransform->Position());
  StartRoutine(PaintOnceIdle());
}

// The flight effect goes at once, but the splash and the new colour wait until the owner is idle.
Routine MK_GameStatePaintDrop::PaintOnceIdle() {
  EffectPart->SetActive(false);
  auto* const drop = static_cast<MK_PuzzleStatePaintDrop*>(logicState);
  while (!drop->IsOwnerIdle()) co_await NextFrame();
  Effects::PlayEffect("FX_TargetBucket_" + Word(_color), PlaceOf(this), kLongEffect);
  drop->UpdateOwnerColor();
}

void MK_GameStateRazidazeBoxDrop::Init(const MK_PuzzleNodeInstance* node,
                                       const SceneObject* launcherTransform,
                                       const MK_LevelData::DropProp& dropProp, float delay) {
  if (!Attach(node)) return;
  bItem = std::ranges::count(kItems, dropProp.Prop.Type) > 0;
  bJupiter = dropProp.Prop.Type == NodeType::DiscolorBall;
  NormalEffect->SetActive(!bItem && !bJupiter);
  ItemEffect->SetActive(bItem);
  // For a ball on a node whose Value is 2, only JupiterEffect[2] is on. The others are switched
  // off explicitly, because a pooled view may still show its last colour.
  for (int colour = 0; colour < std::ssize(JupiterEffect); ++colour)
    JupiterEffect[colour]->SetActive(bJupiter && colour == static_cast<int>(node->Value));
  // The drop is hidden while it waits at its launcher, and FlyCurve shows it. Without a launcher
  // there is no curve, so it has to be visible now.
  WholeGroup->SetActive(!launcherTransform);
  SitOn(Object(), OwnerTransform);
  Throw(launcherTransform, kSplashStartScale, delay);
}

void MK_GameStateRazidazeBoxDrop::FlyCurve(Done onComplete) {
  WholeGroup->SetActive(true);
  Effects::PlayPaintDropFlyAnimation(bJupiter ? JupiterTargetOffset : Vec3(0), Object(),
                                     std::move(onComplete));
}

void MK_GameStateRazidazeBoxDrop::Arrive() {
  Object()->SetPosition(OwnerTransform->Position());
  Effects::PlayEffect(bItem ? "FX_MagicBox_Hit2" : "FX_MagicBox_Hit", PlaceOf(this), kLongEffect);
  static_cast<MK_PuzzleStateRazidazeBoxDrop*>(logicState)->UpdateOwnerProp();
}

void CollectedDropView::Reset(int life) {
  ThrownDropView::Reset(life);
  _bStay = false;
  speed_ = FlyLineSpeed;
  // One life shows the first picture. With three pictures, five lives give index 4, which Nearest
  // lowers to 2.
  image->Picture = Nearest(ShowImage, life - 1);
}

void CollectedDropView::Pop(int life, Done popFinish) {
  StopFlight();
  if (life > 0) {
    image->Picture = Nearest(ShowImage, life - 1);
    return;
  }
  if (_bStay) Effects::PlayEffect(POP_NAME, PlaceOf(this), kLongEffect);
  Vec3 counter;
  // A drop that has not landed, or whose target has no position, skips the flight to the counter
  // and goes at once.
  if (!_bStay || !MK_GameMain::Instance()->GetTargetPosition(target_, counter))
    return ThrownDropView::Pop(life, std::move(popFinish));

  Object()->SetParent(MK_GameMain::Instance()->GetPopEffLayer(kCollectLayer));
  Object()->SetLocalScale(leaving_scale_);
  // `popFinish` is called even if the view has gone by then; only the unloading needs it alive.
  Effects::PlayNodeDropOutAnimation(counter, Object(), [this, use = Owner(this), popFinish] {
    CallIfSet(popFinish);
    if (use.IsAlive()) OnDead();
  });
  // Unlike a node, it keeps its size on the way.
  Tweens::KillTarget(Object());
}

void CollectedDropView::Settle(SceneObject* parent) {
  // A tween left over from the flight would go on changing what is set below.
  Tweens::KillTarget(Object());
  Object()->SetParent(parent, false);
  Object()->SetLocalScale(1);
  Object()->SetPosition(OwnerTransform->Position());
  MK_PuzzleShadowHelper::ResetPuzzleLayer(Object());
  _bStay = true;
}

void CollectedDropView::FlyCurve(Done onComplete) {
  // The start is noted before the curve, or the first velocity would be measured from where the
  // last flight ended.
  _lastPosition = PlaceOf(this);
  Effects::PlayWaterDropFlyAnimation(OwnerTransform->Position(), Object(), std::move(onComplete));
}

void CollectedDropView::OnCurveFrame() {
  const Vec2 position(PlaceOf(this));
  // This is the motion of one frame, not of a second: from 1.5 to 2 gives 0.5.
  _velocity = position - std::exchange(_lastPosition, position);
}

void CollectedDropView::MoveTowards(Vec2 way, float step) {
  constexpr float kNoHeading = 0.00001f;
  // The bend does not shrink with the distance, so it counts for more near the owner. With a
  // damping of 0.01, a motion of (0.4, 0) adds 0.004 sideways, whether 3 units are left or 0.1.
  const Vec2 heading = way + _velocity * FactorDamping;
  // When the two parts cancel out, the drop stays put for this frame, as a zero heading cannot be
  // normalised.
  if (glm::length(heading) >= kNoHeading) ThrownDropView::MoveTowards(heading, step);
  // With the default values the speed is 0.5 at first and 2.5 after ten frames.
  speed_ += SpeedAcc;
  OnCurveFrame();
}

void MK_GameStateWaterDrop::Init(const MK_PuzzleNodeInstance* node, const SceneObject* launcherTransform) {
  if (!Attach(node)) return;
  Object()->SetParent(node->ParentBoard->BoardView->GetGridLayer(MK_GamePuzzleBoard::NODE_UPPER_LAYER));
  Throw(launcherTransform, kStartScale, kLaunchDelay);
}

void MK_GameStateWaterDrop2::Init(const MK_PuzzleBlockInstance* block, const SceneObject* launcherTransform) {
  OwnerTransform = block->SceneBlock->Object();
  // The parent at the throw is kept, so that Settle leaves the drop there and not under the block.
  board_layer_ = Object()->Parent();
  Throw(launcherTransform, kStartScale, kLaunchDelay);
}

void MK_GameStateFoodBag::Init(const MK_PuzzleNodeInstance* node) {
  _ownerNode = RequireView(node, this);
  if (!_ownerNode) return;
  SitOn(Object(), _ownerNode->Object());
  _ownerImage = _ownerNode->ImageForAni;
  _ownerNode->PauseNodeIdleEffect(true);
  // Takes over the node's alpha now, without waiting for the next update.
  OnUpdate();
}

void MK_GameStateFoodBag::Reset(int life) {
  Object()->SetLocalScale(1);
  Anim->SetAnimation(life < 2 ? "idle1" : "idle2", false);
}

void MK_GameStateFoodBag::Pop(int left, Done popFinish) {
  constexpr float kOpenTime = 0.25f;
  Anim->SetAnimation(left <= 0 ? "bom1" : "bom2", false);
  Effects::PlayEffect(Nearest(POP_NAME, left), PlaceOf(this), kLongEffect);
  CallIfSet(popFinish);
  if (left > 0) return;
  // The node's idle effect, paused in Init, resumes after 0.25 seconds. OnDead then waits another
  // 0.5, so the bag is unloaded after 0.75 in all.
  AfterPuzzleTime(this, kOpenTime, [this] {
    if (_ownerNode) _ownerNode->PlayNodeIdleEffect(true);
    OnDead();
  });
}

void MK_GameStateFoodBag::OnDead() {
  constexpr float kFallTime = 0.5f;
  // The base method must be named: a plain OnDead here would start the wait again, without end.
  AfterPuzzleTime(this, kFallTime, [this] { MK_GamePuzzleState::OnDead(); });
}

void MK_GameStateFoodBag::OnUpdate() { Anim->Tint.a = _ownerImage ? _ownerImage->Tint.a : 1; }
