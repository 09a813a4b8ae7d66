#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/scene_manager.h"
#include "services/ads/placement.h"
#include "services/analytics/analytics_types.h"

// What the screens around a level do alike.
namespace Quillo::UI::LevelFlow {

/// Seconds for the curtains to close.
inline constexpr float kCurtainTime = 1.6f;

/// Closes the curtains, and then calls back, whatever has become of the caller.
void BehindCurtains(std::function<void()> then, float seconds = kCurtainTime);
/// Stops the running level, and switches at once.
void LeaveLevelFor(Scene::SceneType scene);
/// Reads the house's pictures while the curtains close, calls `first`, and leaves the level for the house.
void GoHomeBehindCurtains(std::function<void()> first = {}, float seconds = kCurtainTime);
/// The same level again, without boosts. Nothing is refunded, and no failure is counted.
void RestartLevel();
/// 0 when the running level's label is no number.
int RunningLevelNumber();
void OpenStore(PayOrigin origin, bool show_main_when_closed);

/// A reward for watching a video. Members have it without the video, a few times a day.
class VideoOffer {
 public:
  constexpr explicit VideoOffer(Monetization::EPlacement placement) : placement_(placement) {}

  bool IsReady() const;
  static bool IsFree();
  /// Today's uses and their limit, as "1/3". None, and an error in the log, when the placement has no row.
  std::optional<std::string> Tally() const;
  /// Shows the one of the two buttons that suits the player.
  static void ShowButton(SceneObject* ad_button, SceneObject* free_button);
  /// Locks the screen until the video has ended one way or the other. With none ready, it only says so.
  void Request(Owner owner, int level, std::function<void()> on_reward,
               std::function<void()> on_nothing) const;

 private:
  Monetization::EPlacement placement_;
};

}  // namespace Quillo::UI::LevelFlow
