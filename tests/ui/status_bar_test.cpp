/*
 * Plays script lines in the running game and checks that the status bar's corners follow changes
 * made elsewhere.
 */
#include "support/engine_test.h"
#include "ui/status_bar/corner_bars.h"
#include "ui/widgets/buttons.h"

namespace Quillo::UI {
namespace {

class StatusBarTest : public GameTest {};

TEST_F(StatusBarTest, TheVolumeIconFollowsTheSettingsWhileTheyAreOpen) {
  Play("home\ntap TopRight/Settings\ntap UISettingForm/Music\ntap UISettingForm/Sound\nwait 0.2");
  const UICircleButton* volume = engine::Scene::FindComponent<UIStatusBarTopRight>()->VolumeButton;
  // Music and Sound have both been tapped here. Tapping Sound alone again is enough to bring the
  // open image back, with the settings form still up.
  EXPECT_TRUE(volume->CloseImage->IsActiveSelf());
  EXPECT_FALSE(volume->OpenImage->IsActiveSelf());
  Play("tap UISettingForm/Sound\nwait 0.2");
  EXPECT_TRUE(volume->OpenImage->IsActiveSelf());
  EXPECT_TRUE(engine::Scene::Find("UISettingForm"));
}

TEST_F(StatusBarTest, TheLevelButtonFollowsALevelReachedWithoutPlaying) {
  Play("home\nreach 40\nhome");
  EXPECT_EQ(engine::Scene::FindComponent<UIStatusBarBottomRight>()->LevelBtnText->Value, "40");
}

}  // namespace
}  // namespace Quillo::UI
