/*
 * Fills the wheel with the ages 0 to 99 and notes each change in ChooseAge. The continue button
 * stores that age, runs the callback and closes the form, in this order.
 */
#include "app/login/age_form.h"

#include "data/profile/user_info_manager.h"
#include "engine/scene/registry.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UIAgeLimitedCountCell);
REGISTER_COMPONENT(UIAgeLimitedForm);

std::vector<InfiniteLoopScrollItemData> UIAgeLimitedForm::GetInfiniteLoopScrollItemDataList(int startIndex,
                                                                                            int endIndex) {
  std::vector<InfiniteLoopScrollItemData> items;
  for (int number = startIndex; number <= endIndex; ++number) items.push_back({std::to_string(number)});
  return items;
}

void UIAgeLimitedForm::Init() {
  constexpr int kOldest = 99;
  ScrollView->AddChangePageCallBack([this](int age) {
    ChooseAge = age;
    CurCountText->Value = std::to_string(age);
  });
  ScrollView->Init(GetInfiniteLoopScrollItemDataList(0, kOldest));
}

void UIAgeLimitedForm::OnContinueButton() {
  Torvik::Construct::MK_UserInfoManager::Instance()->SetUserAge(ChooseAge);
  // Taking the callback out before running it means that a second press finds none and cannot run
  // it again.
  if (const auto callback = std::exchange(CallBack, nullptr)) callback();
  Close();
}

}  // namespace Quillo::UI
