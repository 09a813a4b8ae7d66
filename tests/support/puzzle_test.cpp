/*
 * Puts a level written as text into the game's first level slot and plays moves on it. The Play
 * functions parse the text; Start() checks the level, enters it and waits for the board to rest,
 * while PlayRefused() goes straight to Enter().
 */
#include "support/puzzle_test.h"

#include "puzzle/core/level/level_check.h"

namespace {

// The default comes first, so that a moves line in the text itself can replace it.
MK_GameData LevelFrom(std::string_view text) { return ParseLevel("moves 20\n" + std::string(text)); }

}  // namespace

void PuzzleTest::PlayLevel(std::string_view text, int seed) { Start(LevelFrom(text), seed); }

void PuzzleTest::PlayStill(std::string_view text, int seed) {
  MK_GameData level = LevelFrom(text);
  for (MK_GameLevelData& board : level.Boards) {
    for (MK_LevelData::BlockData& cell : board.PuzzleBlocks) cell.dropPrioritys.clear();
  }
  Start(std::move(level), seed);
}

void PuzzleTest::PlayRefused(std::string_view text) { Enter(LevelFrom(text), 1); }

void PuzzleTest::Start(MK_GameData level, int seed) {
  // Must come before Enter(), which takes the level's contents away.
  if (check_levels_) CheckLevel(level);
  Enter(std::move(level), seed);
  Settle();
}

void PuzzleTest::Enter(MK_GameData level, int seed) {
  // The level before may still be on the screen, and its views read its data as they go.
  auto& item = MK_LevelArrangeData::Load()->Datas.front();
  // The old level is held here until the function returns, after the new one has been entered.
  const auto before = std::exchange(item.LevelAsset, std::make_shared<MK_GameData>(std::move(level)));
  item.Seed = seed;
  player_.Enter(1);
}

void PuzzleTest::Swap(FastVector2Int from, FastVector2Int to) {
  EXPECT_TRUE(player_.Swap(Cell(from), Cell(to)))
      << "the game did not take the move of " << from.ToString() << " to " << to.ToString();
  Settle();
}

void PuzzleTest::SwapRefused(FastVector2Int from, FastVector2Int to) {
  EXPECT_FALSE(player_.Swap(Cell(from), Cell(to)))
      << "the game took the move of " << from.ToString() << " to " << to.ToString();
  // Even a refused move may set pieces moving, so the board must rest before the next step.
  Settle();
}

void PuzzleTest::Settle() { ASSERT_TRUE(player_.Settle()) << LevelPlayer::DescribeBusyCells(); }

std::string PuzzleTest::Rows() { return fmt::format("{}", fmt::join(LevelPlayer::BoardRows(), "/")); }
