#include "collection/view/dolls/mascot.h"

#include <algorithm>

#include "collection/model/doll_date_manager.h"
#include "collection/view/dolls/skeletal_utility.h"
#include "engine/render/drawable.h"
#include "engine/scene/registry.h"

namespace Tov::Doll {

REGISTER_COMPONENT(OnceOnScreen);
REGISTER_COMPONENT(Mascot);

void OnceOnScreen::OnEnable() {
  Out().push_back(this);
  Stand();
}

void OnceOnScreen::OnDisable() {
  std::erase(Out(), this);
  forward_ = false;
}

void OnceOnScreen::ComeForward() {
  forward_ = true;
  if (!IsActiveAndEnabled()) return;
  std::erase(Out(), this);
  Out().push_back(this);
  Stand();
}

bool OnceOnScreen::Standing() const {
  const auto& out = Out();
  const auto same = [&](const OnceOnScreen* other) { return other != this && other->Name == Name; };
  if (forward_) return true;
  if (std::ranges::any_of(out, [&](const OnceOnScreen* other) { return same(other) && other->forward_; }))
    return false;
  if (StandsBack) return std::ranges::none_of(out, same);
  const auto self = std::ranges::find(out, this);
  return std::none_of(self + (self != out.end()), out.end(),
                      [&](const OnceOnScreen* later) { return same(later) && !later->StandsBack; });
}

std::vector<const OnceOnScreen*>& OnceOnScreen::Out() { return Immortal<std::vector<const OnceOnScreen*>>(); }

void OnceOnScreen::Stand() {
  const bool standing = Standing();
  for (Drawable* drawable : Object()->GetComponentsInChildren<Drawable>(true)) {
    if (drawable->IsEnabled() != standing) drawable->SetEnabled(standing);
  }
}

void Mascot::OnStart() {
  const auto* doll = Torvik::Construct::DollDateManager::Instance()->GetDollInfoByName(Name);
  if (!doll) return Log::Error("Doll Info not exist! {0}", Name);
  Quillo::Skeletal::SkeletalUtility::MultiFindSlotsAndReplace(GetComponent<Puppet>(),
                                                              doll->GetSkinSlotInfoById(Level));
}

}  // namespace Tov::Doll
