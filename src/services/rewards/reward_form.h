#pragma once

#include <vector>

#include "data/item_id.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/form.h"

namespace Quillo::UI {

using ItemGroups = std::vector<Torvik::Construct::ItemGroup>;

struct RewardIcon {
  /// Null when the table has no picture for it.
  static const engine::Sprite* Find(const std::vector<RewardIcon>& table, ItemId item);

  ItemId Type{};
  const engine::Sprite* Sprite = nullptr;

  REFLECT(RewardIcon, (), Type, Sprite)
};

/// One received item, and how many of it.
class UIRewardCell : public Component {
 public:
  /// Gives the first cells an item each, and hides the others. Gives the number in use.
  static size_t Fill(const std::vector<Ref<UIRewardCell>>& cells, const ItemGroups& items,
                     const std::vector<RewardIcon>& icons);

  Ref<Image> IconImage;
  Ref<Text> CountText;

  REFLECT(UIRewardCell, (), IconImage, CountText)
};

/// Shows what the player has just been given.
class UIRewardForm : public UIFormBase {
 public:
  static void Present(const ItemGroups& items);

  void InitItem(const ItemGroups& items);
  void InitItem(const std::vector<int>& itemIds, const std::vector<int>& counts);
  void SetIcon(ItemId item, Image* image) const { image->Picture = RewardIcon::Find(RewardIconList, item); }
  void PlayOpenBoxSound();

  void Show() override;
  void PostOutAnim() override;

  std::vector<Ref<UIRewardCell>> RewardCellList;
  std::vector<RewardIcon> RewardIconList;
  Ref<SceneObject> RewardLine1;
  Ref<SceneObject> RewardLine2;
  /// The cells in use.
  size_t ItemCount = 0;

  REFLECT(UIRewardForm, (UIFormBase), RewardCellList, RewardIconList, RewardLine1, RewardLine2,
          PlayOpenBoxSound)
};

/// Says that no video is to be had just now.
void WarnOfNoVideo();

}  // namespace Quillo::UI
