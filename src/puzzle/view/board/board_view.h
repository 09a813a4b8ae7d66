#pragma once

#include <array>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "puzzle/core/types.h"

struct MK_GameLevelData;
class MK_GamePuzzleNode;
class MK_GamePuzzleScene;
class MK_SwitchConfiguration;

/// Where the cells of a board lie in its block layer, whose origin is the middle of the grid.
class BlockGrid {
 public:
  /// Of the middle of a cell.
  Vec2 PositionOf(int x, int y) const { return (Vec2(x, y) - Vec2(Columns - 1, Rows - 1) / 2.f) * CellSize; }

  Vec2 CellSize;
  int Columns = 0;
  int Rows = 0;
};

/// The view of one board: eight named layers, the grid of cell views, and the cells' decorations.
class MK_GamePuzzleBoard : public Component {
 public:
  static constexpr const char* BOARD_PREFAB_PATH = "Puzzle/Fendl_BoardRoot";
  static constexpr const char* BLOCK_PREFAB_PATH = "Puzzle/Fendl_PuzzleBlock";
  static constexpr const char* PAN_PREFAB_PATH = "Fendl_PuzzlePanBlock";
  static constexpr const char* DROPOUT_PATH = "Puzzle/Fendl_DropCollectOut";
  static constexpr const char* TELEPORT_PATH = "Puzzle/Fendl_PuzzleTelepotBlock";
  static constexpr const char* GENERATOR_PATH = "Puzzle/Generator";
  static constexpr const char* REGION_SHADE_PATH = "Puzzle/RegionShade";
  /// Canvas units.
  static inline const Vec2 BLOCK_SIZE{112, 112};

  static constexpr const char* PAN_LAYER = "PanLayer";
  static constexpr const char* BLOCK_LAYER = "BlockLayer";
  static constexpr const char* BLOCK_STATUS_LAYER = "BlockStatusLayer";
  static constexpr const char* BLOCK_UPPER_LAYER = "BlockUpperLayer";
  static constexpr const char* NODE_BELOW_LAYER = "NodeBelowLayer";
  static constexpr const char* NODE_LAYER = "NodeLayer";
  static constexpr const char* NODE_UPPER_LAYER = "NodeUpperLayer";
  static constexpr const char* TUTORIAL_LAYER = "TUTORIAL_LAYER";
  /// Bottom to top.
  static constexpr std::array sGridLayerName{PAN_LAYER,         BLOCK_LAYER,      BLOCK_STATUS_LAYER,
                                             BLOCK_UPPER_LAYER, NODE_BELOW_LAYER, NODE_LAYER,
                                             NODE_UPPER_LAYER,  TUTORIAL_LAYER};

  static MK_GamePuzzleBoard* CreateBoardView(MK_GamePuzzleScene* scene);

  // The steps of building a board, in their order.
  void Init(const MK_GameLevelData* data);
  void InitBlocks(const BlockList& blocks, int width, int height);
  void InitDropCollect(const BlockList& blocks);
  void InitTeleport(const BlockList& blocks);
  void InitGenerator(const BlockList& blocks);
  /// With the cell backgrounds, on a board played in regions, the shades that dim every cell out of play.
  void InitPans(const BlockList& blocks, int width, int height);
  /// Destroys the view at once.
  void Reset();

  const BlockGrid* BlockGrids() const { return &_blockGrids; }
  /// An unknown name is an error in the log, and null.
  SceneObject* GetGridLayer(std::string_view key) const;
  /// 0 for a layer that draws with the canvas around it.
  static int GetSortLayer(std::string_view key);

  /// In cells.
  void SetPosition(Vec2 offset);
  /// From cells to the board group's space.
  Vec2 GetPosition(Vec2 cell) const;

  void SetNodeToNodeLayer(MK_GamePuzzleNode* node);
  /// Flies the nodes to the cells that the model has given them.
  void PlayReshuffle(const BlockList& blockList, std::function<void()> finishCallback);

  /// Fades the shades in and out as cells leave and join the region in play.
  void OnUpdate() override;

  Ref<SceneObject> GridRoot;

  REFLECT(MK_GamePuzzleBoard, (), GridRoot)

 private:
  void InitGridLayer(const MK_GameLevelData* data);
  void InitBlockGridLayoutGroup(const MK_GameLevelData* data);
  static void InitTeleport(const SceneObject* original, MK_PuzzleBlockInstance* block, bool isIn,
                           PuzzleDir dir);
  static void AddReshuffleTweenAtTime(float delay, float duration, Tween seq, MK_GamePuzzleNode* gameNode,
                                      Vec3 start, Vec3 end, const MK_SwitchConfiguration& config);
  static void ResetNodeLayer(const BlockList& blocks);

  struct RegionShade {
    const MK_PuzzleBlockInstance* block;
    Ref<Image> shade;
  };

  BlockGrid _blockGrids;
  std::vector<RegionShade> _regionShades;
  std::map<std::string_view, Ref<SceneObject>> _gridRootDic;
};
