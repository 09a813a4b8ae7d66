#pragma once

#include "puzzle/core/types.h"
#include "puzzle/match/eliminate_type.h"

class MK_PuzzlePoppingMethod;

/// What a pop did to one element.
enum class PopResult {
  /// The pop did not come to it.
  NotAppear,
  /// The pop came to it and did not hit it.
  NotPop,
  NotDestroy,
  Destroy,
};

struct PopedResult {
  PopResult popResult = PopResult::NotAppear;
  /// The element stops a line.
  bool Obstruct = false;
};

enum class InfluenceType { None, Click, Blast, Hint, Wind };
enum class InfluenceResult { Swallow, Weaken, None };

/// A harmless effect, such as a touch or a gust, on its way through a cell's elements.
struct InfluenceParam {
  static const InfluenceParam NONE;

  InfluenceType InfluType = InfluenceType::None;
  InfluenceResult LastResult = InfluenceResult::None;
  MK_PuzzleBlockInstance* InfluSourceBlock = nullptr;
};
inline const InfluenceParam InfluenceParam::NONE;

/// Everything that a pop can come to: a cell, its node, and each layer on either.
class IPoppable {
 public:
  virtual ~IPoppable() = default;

  /// Selects its slot in an `MK_IPoppableList` and its rows in the pop rules.
  virtual PopableElementType PopableType() const = 0;
  /// Takes a hit that comes from the node `source`. `forcePop` skips the element's own checks.
  virtual PopedResult PopSelf(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleNodeInstance* source,
                              bool forcePop) = 0;
  /// A pop carried this element from its own cell to `target`. Grass spreads this way.
  virtual void PopTarget(MK_PuzzlePoppingMethod* popMethod, MK_PuzzleBlockInstance* target) = 0;
  /// Returns what the next element gets. `Swallow` keeps it from all later ones.
  virtual InfluenceParam Influence(const InfluenceParam& influPara) = 0;

  // What it lets the cell's node do.
  virtual bool CanDrop() const = 0;
  virtual bool CanSwitch() const = 0;
  virtual bool CanChangeKey() const = 0;
  virtual bool CanMatch() const = 0;
  virtual bool CanSpreadGrass() const = 0;
  virtual bool CanSwitchInDirection(PuzzleDir dir) const = 0;
};
