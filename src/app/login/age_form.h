#pragma once

#include <functional>
#include <vector>

#include "engine/ui/text.h"
#include "ui/form.h"
#include "ui/widgets/carousel.h"

namespace Quillo::UI {

/// One number on the age wheel.
class UIAgeLimitedCountCell : public InfiniteLoopScrollItem {
 public:
  void Init(const InfiniteLoopScrollItemData& data) override { CountText->Value = data.Content; }

  Ref<Text> CountText;

  REFLECT(UIAgeLimitedCountCell, (), CountText)
};

/// Asks the player's age, once. It decides which outside services may start.
class UIAgeLimitedForm : public UIFormBase {
 public:
  /// The numbers from one to the other, both included.
  static std::vector<InfiniteLoopScrollItemData> GetInfiniteLoopScrollItemDataList(int startIndex,
                                                                                   int endIndex);

  void Open(const UIUserData& /*userData*/) override { Init(); }
  void Init();
  void AddCallBack(std::function<void()> callback) { CallBack = std::move(callback); }
  void OnContinueButton();

  Ref<Text> CurCountText;
  Ref<InfiniteLoopAutoAdsorbScrollView> ScrollView;
  int ChooseAge = 0;
  /// Runs once the age is stored.
  std::function<void()> CallBack;

  REFLECT(UIAgeLimitedForm, (UIFormBase), CurCountText, ScrollView, OnContinueButton)
};

}  // namespace Quillo::UI
