/*
 * Shows a skin level's state by switching on one of three images. StateOfSkin derives the state
 * from the doll's archive, Init picks the pictures for the rarity, and Set can change the state
 * later without choosing pictures again.
 */
#include "collection/view/dolls/skin_cell.h"

#include "collection/view/view_helpers.h"
#include "engine/scene/registry.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UISkinCell);
REGISTER_COMPONENT(UIChangeSkinCell);

SkinCellState StateOfSkin(const Torvik::Construct::DollInfo& doll, int level) {
  // Ownership is tested first, so a level missing from the archive is Lock even if CurSkinLevel
  // names it.
  if (!doll.Archive->FindSkin(level)) return SkinCellState::Lock;
  return doll.Archive->CurSkinLevel == level ? SkinCellState::Choose : SkinCellState::Noarmal;
}

void UISkinCell::Init(Rarity rarity, SkinCellState state) {
  const ChangeSkinSprite* found = FindBy(ChangeSkinSpriteList, &ChangeSkinSprite::SkinRarity, rarity);
  // The default has null pictures, which also clears those of an earlier Init.
  const ChangeSkinSprite pictures = found ? *found : ChangeSkinSprite();
  LockImage->Picture = pictures.LockSprite;
  NormalImage->Picture = pictures.NormalSprite;
  CheckName->Picture = pictures.CheckSprite;
  Set(state);
  ShowCell();
}

void UISkinCell::Set(SkinCellState state) {
  CurState = state;
  LockImage->Object()->SetActive(state == SkinCellState::Lock);
  NormalImage->Object()->SetActive(state == SkinCellState::Noarmal);
  CheckName->Object()->SetActive(state == SkinCellState::Choose);
}

}  // namespace Quillo::UI
