#include "puzzle/core/level/level_check.h"
#include "puzzle/core/level/level_manager.h"
#include "puzzle/core/nodes/basic_prop.h"
#include "puzzle/core/nodes/node_factory.h"
#include "support/puzzle_test.h"

namespace {

using Levels = PuzzleTest;

TEST_F(Levels, EveryFilePassesTheCheck) {
  const std::vector<std::string> files = Assets::List(MK_LevelArrangeData::LEVEL_FOLDER);
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files)
    EXPECT_NO_THROW(CheckLevel(ParseLevel(*Assets::LoadText(file)))) << file;
}

TEST_F(Levels, EveryKindOfNodeHasItsRules) {
  ForEachEnumerator<NodeType>([](auto kind) {
    if (MK_NodeFactory::CanCreate(kind.value)) {
      EXPECT_NO_THROW(MK_NodeFactory::GetNodeBasicProp(kind.value)) << kind.name;
    }
  });
}

TEST_F(Levels, ABrokenLevelIsRefusedByNameAndTheGameGoesHome) {
  Assets::MountText("PuzzleLevels/level-02", "moves 5\ntargets Red 1\n  . z\n");
  EXPECT_THROW(player_.Enter(2), drive::Failure);
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("level-02 is refused: line 3")));
  EXPECT_EQ(Scene::ActiveName(), "MainScene");
}

/// The levels in slices, so that they can be played side by side.
class EveryLevel : public PuzzleTest, public testing::WithParamInterface<int> {
 public:
  static constexpr int kSlices = 6;
};

TEST_P(EveryLevel, PlaysToItsResult) {
  for (int level = 1 + GetParam(); level <= MK_GameLevelManager::LevelCount(); level += kSlices) {
    player_.Hasty = level % 4 == 0;
    player_.Enter(level);
    EXPECT_TRUE(!player_.PlayOut().stalled && player_.AwaitResult())
        << level << ": " << LevelPlayer::DescribeBusyCells();
    EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "level " << level;
  }
}
INSTANTIATE_TEST_SUITE_P(Slices, EveryLevel, testing::Range(0, EveryLevel::kSlices));

}  // namespace
