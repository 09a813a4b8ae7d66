/*
 * Puts a recording fixture in place of the engine's audio port and checks which event ids the
 * audio manager lets through to it. A post travels from MK_AudioManager to Ports::audio, where the
 * fixture stores it until TakePosted empties the record. The manager posts events of its own when
 * it is created, so tests that compare the whole record discard those first. One test plays
 * nothing and instead compares the event list, the event data and the sound clips with each other.
 */
#include "fx/audio.h"

#include "engine/assets/assets.h"
#include "engine/ports/audio.h"
#include "engine/ports/ports.h"
#include "support/engine_test.h"
#include "ui/game_setting.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class AudioTest : public EngineTest, public Audio {
 protected:
  AudioTest() { Ports::audio = this; }
  // silent_ took the former port in its member initialiser, which runs before the constructor's
  // body replaces it, so the right port comes back here.
  ~AudioTest() override { Ports::audio = silent_; }

  void Post(uint32_t event) override { posted_.push_back(event); }
  std::vector<uint32_t> TakePosted() { return std::exchange(posted_, {}); }

 private:
  Audio* silent_ = Ports::audio;
  std::vector<uint32_t> posted_;
};

TEST_F(AudioTest, EventsHaveTheirIdsAndAreFoundByExactName) {
  EXPECT_EQ(FWEvent::Music_Mute, 1696404602u);
  EXPECT_THAT(Fendl::Audio::FWSoundBank::Values(),
              ElementsAre(testing::Pointee(3161908922u), testing::Pointee(1575632888u),
                          testing::Pointee(1544306479u), testing::Pointee(1534528548u)));
  // Lookup must give back the very same object, as the pointers are compared.
  for (const FWEvent* event : FWEvent::Values()) EXPECT_EQ(FWEvent::S2E(event->ToString()), event);
  EXPECT_EQ(FWEvent::S2E("Music_Mute"), &FWEvent::Music_Mute);
  EXPECT_EQ(FWEvent::S2E("music_mute"), nullptr);
  MK_AudioManager::PostEvent(FWEvent::S2E(""));
  // The errors are matched by number and order, so the successful lookups above must have logged
  // none.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Invalid EventName"), HasSubstr("NULL EventName"),
                                        HasSubstr("FWEvent NULL!")));
}

// A new sound is a line in the event list, an event in the data and a clip in a score.
TEST_F(AudioTest, EveryEventOfTheDataHasAnIdAndEveryClipAnEvent) {
  std::set<std::string> clips;
  for (const std::string& path : Assets::List("sound")) {
    // The listed paths carry no extension, so the file behind each is asked for its type, while
    // the bare name after the last slash is what the data calls a clip.
    if (Assets::FileOf(path).ends_with(".wav")) clips.insert(path.substr(path.rfind('/') + 1));
  }
  // Guards the last loop, which would pass without checking a thing if no clips were found.
  ASSERT_THAT(clips, testing::Contains("ElementMatch"));
  std::set<std::string> played;
  for (const auto& [bank, events] : Assets::LoadJson("sound/events")->Members()) {
    for (const auto& [name, event] : events.Members()) {
      EXPECT_NE(FWEvent::S2E(name), nullptr) << name << " is missing from the event list";
      const Json* clip = event.Find("clip");
      EXPECT_TRUE(clip || event.Find("action")) << name << " neither plays a clip nor acts";
      if (!clip) continue;
      EXPECT_THAT(clips, testing::Contains(clip->AsString())) << name << " plays a clip that no score makes";
      played.insert(clip->AsString());
    }
  }
  for (const std::string& clip : clips)
    EXPECT_THAT(played, testing::Contains(clip)) << "no event plays " << clip;
}

TEST_F(AudioTest, ARunOfMatchesClimbs) {
  // Creates the manager now, so that its opening posts can be thrown away before the record is
  // compared.
  MK_AudioManager::Instance()->Touch();
  TakePosted();
  // A count of -1 leaves the event as it is, 4 turns it into AutoMatch4_Play, and 9 is held at the
  // highest step used here, AutoMatch6_Play. The bonus event with a count of 3 adds nothing to the
  // record.
  for (const int count : {-1, 4, 9}) MK_AudioManager::PostEvent(FWEvent::ElementMatch_Play, count);
  MK_AudioManager::PostEvent(FWEvent::BonusCreate_Play, 3);
  EXPECT_THAT(TakePosted(),
              ElementsAre(FWEvent::ElementMatch_Play, FWEvent::AutoMatch4_Play, FWEvent::AutoMatch6_Play));
}

TEST_F(AudioTest, ListedEventsCoolDownFromTheFirstPost) {
  const auto heard_of_two = [&](const FWEvent& event) {
    MK_AudioManager::PostEvent(event);
    MK_AudioManager::PostEvent(event);
    // Counting just the asked event keeps the manager's own posts out of the result.
    return std::ranges::count(TakePosted(), uint32_t{event});
  };
  EXPECT_EQ(heard_of_two(FWEvent::NodeDropDone_Play), 1);
  EXPECT_EQ(heard_of_two(FWEvent::Level_win_Play), 2);
  // After three steps the event is still cooling and both posts are swallowed. After seven it is
  // heard again, the time running from the first post and not from the swallowed ones.
  Step(3);
  EXPECT_EQ(heard_of_two(FWEvent::NodeDropDone_Play), 0);
  Step(4);
  EXPECT_EQ(heard_of_two(FWEvent::NodeDropDone_Play), 1);
}

TEST_F(AudioTest, ANewManagerStartsFromTheStoredSwitches) {
  EXPECT_FALSE(MK_AudioManager::Instance()->SwitchMusic());
  Scene::DestroyNow(MK_AudioManager::Instance()->Object());
  // Set against the stored switch on purpose: the new manager must still come up with music off,
  // which shows that it does not read this value.
  MK_GameSetting::Config().IsMusicOn = true;
  TakePosted();
  EXPECT_FALSE(MK_AudioManager::Instance()->IsMusicOn());
  EXPECT_THAT(TakePosted(), ElementsAre(FWEvent::Music_Mute, FWEvent::Music_Pause, FWEvent::SFX_UnMute));
}

}  // namespace
