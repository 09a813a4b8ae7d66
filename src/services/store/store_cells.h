#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "services/analytics/analytics_types.h"

namespace Config {
struct StoreConfigData;
}

namespace Quillo::UI {

/// The store sheet's row of a product. A missing one is logged, and null.
const Config::StoreConfigData* FindOffer(const std::string& productId);

/// A cell that comes and goes by its animator's "IsIn", after `index` intervals.
class StoreTile : public Component {
 public:
  void PlayInAnim(int index, float intervalTime) { SetIn(true, static_cast<float>(index) * intervalTime); }
  void PlayOutAnim(int index, float intervalTime) { SetIn(false, static_cast<float>(index) * intervalTime); }

 private:
  void SetIn(bool is_in, float delay);

  Tween pending_;
};

class UIStoreCellBase : public StoreTile {
 public:
  /// Makes `buyAction` all that the button does.
  virtual void InitStoreProduct(std::function<void()> buyAction);

  std::string ProductID;
  Ref<Button> BuyButton;

  REFLECT(UIStoreCellBase, (), ProductID, BuyButton)
};

/// Coins for a price. Without a row in the sheet, its button does nothing.
class UIStoreSmallPackCell : public UIStoreCellBase {
 public:
  void InitStoreProduct(std::function<void()> buyAction) override;

  Ref<Text> CoinCountText;
  Ref<Text> PriceText;

  REFLECT(UIStoreSmallPackCell, (UIStoreCellBase), CoinCountText, PriceText)

 protected:
  /// `position` counts the items other than coins.
  virtual void ShowItem(size_t position, int id, int count);

  const Config::StoreConfigData* config = nullptr;

 private:
  void ShowContents();
};

/// A named bundle of coins and other items.
class UIStoreBigPackCell : public UIStoreSmallPackCell {
 public:
  void InitStoreProduct(std::function<void()> buyAction) override;

  Ref<Text> PackNameText;
  std::vector<Ref<Text>> ItemTextList;

  REFLECT(UIStoreBigPackCell, (UIStoreSmallPackCell), PackNameText, ItemTextList)

 private:
  void ShowItem(size_t position, int id, int count) override;
};

/// Leads to the memberships.
class UIStoreSubscribeCell : public UIStoreCellBase {
 public:
  void InitStoreProduct(std::function<void()> /*buyAction*/) override;
  void OnSubscriptBtn();
  void ChangePayOrigin(::PayOrigin origin) { PayOrigin = origin; }

  ::PayOrigin PayOrigin = ::PayOrigin::click_shop;
};

/// Leads to the free coins.
class UIStoreWatchAdCell : public StoreTile {
 public:
  void Init();
  void OnAdBtn();
  void OnRewardBtn();

  void OnEnable() override;

  /// For those who watch videos, and for members.
  Ref<SceneObject> AD;
  Ref<SceneObject> Reward;

  REFLECT(UIStoreWatchAdCell, (), AD, Reward, OnAdBtn, OnRewardBtn)
};

}  // namespace Quillo::UI
