#pragma once

#include <vector>

#include "foundation/singleton.h"
#include "puzzle/core/types.h"

/// The weights by which planes choose their cells: a default set, and one for each plane difficulty.
class MK_PlaneTargetConfiguration : public RuntimeSingleton<MK_PlaneTargetConfiguration> {
 public:
  /// The weight of a node type or, with `nodeType` None, of an element kind.
  struct Pair {
    PopableElementType poppable = PopableElementType::None;
    NodeType nodeType = NodeType::None;
    int Score = 0;

    REFLECT(Pair, (), poppable, nodeType, Score)
  };
  using Pairs = std::vector<Pair>;

  struct PlaneConfiguration {
    Pairs DropScores;
    int CannotDropScore = 200;
    Pairs GrassScores, NoGrassScores;
    Pairs IceScores, NoIceScores;
    Pairs JellyScores, NoJellyScores;
    Pairs WaterDropScores, NoWaterDropScores;
    Pairs BaseScores;
    Pairs TargetScores;

    REFLECT(PlaneConfiguration, (), DropScores, CannotDropScore, GrassScores, NoGrassScores, IceScores,
            NoIceScores, JellyScores, NoJellyScores, WaterDropScores, NoWaterDropScores, BaseScores,
            TargetScores)
  };

  /// Whether the level's difficulty has a set of its own.
  bool Satisfy() const;
  /// The set in force.
  PlaneConfiguration Weights() const;

  /// Set by the board when the level starts.
  int DifficultID = -1;
  /// Seconds before the view moves on to show another board.
  float sMultiBoardStartShowTime = 1;

  // The default set.
  Pairs sDropScores;
  int sCannotDropScore = 200;
  Pairs sGrassScores, sNoGrassScores;
  Pairs sIceScores, sNoIceScores;
  Pairs sJellyScores, sNoJellyScores;
  Pairs sWaterDropScores, sNoWaterDropScores;
  Pairs sBaseScores;
  Pairs sTargetScores;

  std::vector<PlaneConfiguration> sPlaneDifficultControl;

  REFLECT(MK_PlaneTargetConfiguration, (), sMultiBoardStartShowTime, sDropScores, sCannotDropScore,
          sGrassScores, sNoGrassScores, sIceScores, sNoIceScores, sJellyScores, sNoJellyScores,
          sWaterDropScores, sNoWaterDropScores, sBaseScores, sTargetScores, sPlaneDifficultControl)
};
