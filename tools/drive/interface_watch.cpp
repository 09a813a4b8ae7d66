/*
 * Turns repeated looks at the game into a stall failure. A `Check` that finds nothing of the
 * interface to work, and no reason to wait, starts or continues one stretch; any other ends it. It
 * sees nothing between calls, so it belongs after every few steps.
 */
#include "drive/interface_watch.h"

#include "app/scene_manager.h"
#include "drive/driver.h"
#include "drive/puzzle/level_player.h"
#include "drive/tutorial.h"
#include "engine/base/time.h"
#include "engine/ui/canvas.h"
#include "puzzle/core/controller.h"

namespace drive {

using namespace engine;

void InterfaceWatch::Check() {
  const auto of_interface = [](const Driver::Tappable& it) {
    return it.object->GetComponentInParent<Canvas>();
  };
  if (Waits() || std::ranges::any_of(driver_.Buttons(), of_interface)) {
    since_frame_ = -1;
    return;
  }
  if (since_frame_ < 0) {
    since_ = Time::UnscaledNow();
    since_frame_ = Time::Frame();
  }
  if (Time::UnscaledNow() - since_ <= kStallSeconds) return;
  // Cleared before the throw, so a caller that catches it and plays on gets a full new stretch.
  const int64_t since_frame = std::exchange(since_frame_, -1);
  throw Failure(fmt::format("stall: nothing of the interface answered from frame {} to {}, in {}",
                            since_frame, Time::Frame(), driver_.State().Dump()));
}

bool InterfaceWatch::Waits() const {
  const auto* scenes = Quillo::Scene::DollsSceneManager::Instance();
  const bool level_under_way =
      LevelPlayer::IsInLevel() && MK_PuzzleGameMain::Instance()->State() != GameState::GameOver;
  return scenes->IsSwitching() || level_under_way || LessonShows();
}

}  // namespace drive
