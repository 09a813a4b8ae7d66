#pragma once

/// The three moments at which the collection model has something to show or tell on the screen.
namespace Torvik::Construct::CollectionPrompts {

/// A doll has its second skin, so there is now a choice to teach the player about.
void NoteSecondSkin();
void ShowGiftDoll(int doll_id, int skin_level);
void WarnHouseIsFull();

}  // namespace Torvik::Construct::CollectionPrompts
