#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/profile/profile_records.h"
#include "data/text/text_localization.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/analytics/analytics_types.h"
#include "ui/form.h"

namespace Quillo::UI {

/// The tab of one membership, with its name and price.
class UISubscribeTapCell : public Component {
 public:
  void Init();
  void SetChoose(bool chosen);

  Torvik::Construct::SubscribeType Type{};
  std::string ProductId;
  Ref<UITextLocalization> Name;
  Ref<Text> Price;
  Ref<SceneObject> Normal;
  Ref<SceneObject> Check;
  Ref<engine::Button> Button;

  REFLECT(UISubscribeTapCell, (), Type, ProductId, Name, Price, Normal, Check, Button)
};

/// Describes the three memberships, and sells the chosen one.
class UISubscribeForm : public UIFormBase {
 public:
  using SubscribeType = Torvik::Construct::SubscribeType;

  struct SubscribeClass {
    Torvik::Construct::SubscribeType SubscribeType{};
    Ref<SceneObject> DesGroup;
    std::string ProductId;

    REFLECT(SubscribeClass, (), SubscribeType, DesGroup, ProductId)
  };

  void Init();
  void ChangeState(SubscribeType type);
  void ChangePayOrigin(::PayOrigin origin) { PayOrigin = origin; }
  std::optional<std::string> GetProductID(SubscribeType type) const;
  /// Shows this month's gift, if there is one.
  void RefreshFreeDollIcon();

  void OnTap(SubscribeType type) { ChangeState(type); }
  /// Warns first, when one timed membership would overlap another.
  void OnSubscribeBtn();
  void Subscribe();

  void Open(const UIUserData& /*userData*/) override { Init(); }
  void OnEnable() override;
  void OnDisable() override;
  void Show() override;
  void Refocus() override;

  std::vector<SubscribeClass> SubscribeClassList;
  std::vector<Ref<UISubscribeTapCell>> TapCellList;
  Ref<SceneObject> Buy;
  Ref<SceneObject> Subscribed;
  Ref<Image> Icon1;
  Ref<Image> Icon2;
  SubscribeType CurState = SubscribeType::SeniorMember;
  ::PayOrigin PayOrigin = ::PayOrigin::click_shop;

  REFLECT(UISubscribeForm, (UIFormBase), SubscribeClassList, TapCellList, Buy, Subscribed, Icon1, Icon2,
          OnTap, OnSubscribeBtn)
};

/// Says that a purchase did not go through.
class UIPurchaseCanceledForm : public UIFormBase {};

}  // namespace Quillo::UI
