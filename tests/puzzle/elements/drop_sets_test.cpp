#include <functional>

#include "puzzle/core/board/board.h"
#include "puzzle/core/level/level_check.h"
#include "puzzle/core/nodes/node_factory.h"
#include "puzzle/match/groups/power_groups.h"
#include "support/puzzle_test.h"

namespace {

using testing::HasSubstr;

/// A place in a set where a kind may stand, as the lines of a level with `{}` for the kind. The set that the
/// generators or the box read is set 1 or set 2; a nested one is set 3.
struct SetPlace {
  const char* name;
  const char* lines;
};

constexpr SetPlace kGeneratorPlaces[] = {
    {"drawn by weight", "set 1: colours, {} weight 400\nfeed 1"},
    {"in a sequence", "set 1 sequence: colours, {}\nfeed 1"},
    {"first", "set 1: {} first 2, colours\nfeed 1"},
    {"in a nested set", "set 3: {} weight 400\nset 1: colours, set 3\nfeed 1"},
    {"with a layer", "set 1: colours, {} with Chain weight 400\nfeed 1"},
};

constexpr SetPlace kBoxPlaces[] = {
    {"drawn by weight", "set 2: {}, Red"},
    {"in a sequence", "set 2 sequence: {}, Red"},
    {"first", "set 2: {} first 2, Red"},
    {"in a nested set", "set 3: {}\nset 2: set 3, Red"},
    // The node that the drop lands on takes the entry and its layer.
    {"with a layer", "set 2: {} with Chain, Red"},
};

/// What a collectable drops as, if not a `DropCollect`, in a set that the generators read.
constexpr SetPlace kCollectablePlaces[] = {
    {"drawn by weight", "set 1: colours, collectable {} shown\nfeed 1"},
};

constexpr const char* kHeader = "colours Red Yellow Green Blue\ntargets Red 500\n";
constexpr const char* kGrid = "  .  .  .  .  .\n  .  .  .  .  .\n  .  .  .  .  .\n  .  .  .  .  .\n";
/// Collectables come while the level asks for some, and leave by the exits of the bottom row.
constexpr const char* kCollectableHeader = "colours Red Yellow Green Blue\ntargets Red 500, DropCollect 5\n";
constexpr const char* kCollectableGrid =
    "  .  .  .  .  .\n  .  .  .  .  .\n  .  .  .  .  .\n  .  .  .  .  .\n  =  =  =  =  =\n";
/// The box stands in drawn column 2, row 2, and `random boxes` deals it set 2.
constexpr const char* kBoxGrid =
    "key m: RazidazeBox, group 1\nrandom boxes group 1: 2\n\n  .  .  .  .  .\n  .  m  .  .  .\n  .  .  .  .  "
    ".\n  "
    ".  .  .  .  .\n";

class DropSets : public PuzzleTest {
 protected:
  /// Empty when the check lets the level through; else what it says.
  static std::string Refusal(const std::string& text) {
    try {
      CheckLevel(ParseLevel("moves 20\n" + text));
      return "";
    } catch (const LevelError& error) {
      return error.what();
    }
  }

  /// How many nodes of the kind the board has made: either line item is made as one of the two.
  static int Made(NodeType kind) {
    const MK_PuzzleBoard* board = SceneModel()->CurrentBoard();
    if (kind == NodeType::HV1)
      return board->GetNodeTypeCount(NodeType::H1) + board->GetNodeTypeCount(NodeType::V1);
    return board->GetNodeTypeCount(kind);
  }

  void Smash(FastVector2Int drawn) {
    MK_PuzzlePopGroupPower::CreateNormalHammer(Cell(drawn))->Pop();
    Settle();
  }

  /// Every kind in every place: the check refuses it, naming the kind and the set, or it is played.
  template <size_t kPlaces>
  void ForEveryKindInEveryPlace(const SetPlace (&places)[kPlaces], const char* grid, int set,
                                const std::function<void(NodeType)>& play, const char* header = kHeader) {
    ForEachEnumerator<NodeType>([&](auto kind) {
      // These read as colours, and a node of either is one without a colour.
      if (kind.value == NodeType::None || kind.value == NodeType::Count) return;
      for (const SetPlace& place : places) {
        const std::string text = header + fmt::format(fmt::runtime(place.lines), kind.name) + "\n\n" + grid;
        SCOPED_TRACE(fmt::format("{} {}", kind.name, place.name));
        if (const std::string refusal = Refusal(text); !refusal.empty()) {
          // A box refuses any set within its own, whatever that holds.
          EXPECT_THAT(refusal,
                      testing::AnyOf(HasSubstr(std::string(kind.name)), HasSubstr("its nested set")));
          EXPECT_THAT(refusal, testing::AnyOf(HasSubstr(fmt::format("set {}", set)), HasSubstr("set 3")));
          continue;
        }
        PlayLevel(text);
        if (HasFatalFailure()) return;
        play(kind.value);
      }
    });
  }
};

// Cakes, rocks, foam, cherries, launchers, crackers and the parts of larger nodes never fall: one that a
// generator made stayed in it, and the column under it was empty for good.
TEST_F(DropSets, AGeneratorDropsEveryKindItsSetHoldsOrTheCheckRefusesIt) {
  ForEveryKindInEveryPlace(kGeneratorPlaces, kGrid, 1, [&](NodeType kind) {
    for (int hit = 0; hit < 8 && Game()->State() == GameState::Running; ++hit) {
      Smash({1 + hit % 5, 4});
      if (HasFatalFailure()) return;
      ASSERT_EQ(Rows().find('_'), std::string::npos) << Rows();
    }
    // A kind that no node is made of is drawn again, and the column fills with the others.
    if (MK_NodeFactory::CanCreate(kind) || kind == NodeType::HV1) {
      EXPECT_GT(Made(kind), 0);
    }
  });
}

// A collectable that dropped as a kind that never falls, as a merged item or as a Jupiter held the board, and
// one that dropped as a Boulder crashed the game.
TEST_F(DropSets, AGeneratorDropsEveryKindACollectableDropsAsOrTheCheckRefusesIt) {
  ForEveryKindInEveryPlace(
      kCollectablePlaces, kCollectableGrid, 1,
      [&](NodeType kind) {
        const int before = Made(kind);
        for (int hit = 0; hit < 8 && Game()->State() == GameState::Running; ++hit) {
          Smash({1 + hit % 5, 4});
          if (HasFatalFailure()) return;
          ASSERT_EQ(Rows().find('_'), std::string::npos) << Rows();
        }
        if (MK_NodeFactory::CanCreate(kind) || kind == NodeType::HV1) {
          EXPECT_GT(Made(kind), before);
        }
      },
      kCollectableHeader);
}

// A box turns the nodes that its drops land on into its entries: a part of a larger node crashed the game or
// held the board, a kind without a node crashed it, and either line item with a layer was made as it stands.
TEST_F(DropSets, ABoxDealsEveryKindItsSetHoldsOrTheCheckRefusesIt) {
  ForEveryKindInEveryPlace(kBoxPlaces, kBoxGrid, 2, [&](NodeType kind) {
    const int before = Made(kind);
    Smash({2, 2});
    if (HasFatalFailure()) return;
    EXPECT_GT(Made(kind), before);
  });
}

}  // namespace
