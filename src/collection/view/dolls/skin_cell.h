#pragma once

#include <vector>

#include "collection/model/entries.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace Quillo::UI {

/// Not collected; collected; worn.
enum class SkinCellState { Lock, Noarmal, Choose };

SkinCellState StateOfSkin(const Torvik::Construct::DollInfo& doll, int level);

struct ChangeSkinSprite {
  Rarity SkinRarity = Rarity::Popular;
  const Sprite* LockSprite = nullptr;
  const Sprite* NormalSprite = nullptr;
  const Sprite* CheckSprite = nullptr;

  REFLECT(ChangeSkinSprite, (), SkinRarity, LockSprite, NormalSprite, CheckSprite)
};

/// The badge of one skin level.
class UISkinCell : public Component {
 public:
  /// A rarity without pictures shows nothing.
  void Init(Rarity rarity, SkinCellState state);
  void Set(SkinCellState state);
  void ShowCell() { Object()->SetActive(true); }
  void HideCell() { Object()->SetActive(false); }

  /// One for each state.
  Ref<Image> LockImage;
  Ref<Image> NormalImage;
  Ref<Image> CheckName;
  std::vector<ChangeSkinSprite> ChangeSkinSpriteList;
  SkinCellState CurState = SkinCellState::Noarmal;

  REFLECT(UISkinCell, (), LockImage, NormalImage, CheckName, ChangeSkinSpriteList)
};

/// A badge that can be chosen.
class UIChangeSkinCell : public UISkinCell {
 public:
  Ref<Button> Btn;

  REFLECT(UIChangeSkinCell, (UISkinCell), Btn)
};

}  // namespace Quillo::UI
