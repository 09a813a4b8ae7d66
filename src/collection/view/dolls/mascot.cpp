#include "collection/view/dolls/mascot.h"

#include <algorithm>

#include "collection/model/doll_date_manager.h"
#include "collection/view/dolls/skeletal_utility.h"
#include "engine/scene/registry.h"

namespace Tov::Doll {

REGISTER_COMPONENT(Mascot);

void Mascot::OnStart() {
  const auto* doll = Torvik::Construct::DollDateManager::Instance()->GetDollInfoByName(Name);
  if (!doll) return Log::Error("Doll Info not exist! {0}", Name);
  Quillo::Skeletal::SkeletalUtility::MultiFindSlotsAndReplace(GetComponent<Puppet>(),
                                                              doll->GetSkinSlotInfoById(Level));
}

void Mascot::OnEnable() {
  Out().push_back(this);
  Stand();
}

void Mascot::OnDisable() { std::erase(Out(), this); }

bool Mascot::Standing() const {
  const auto& out = Out();
  const auto self = std::ranges::find(out, this);
  return std::none_of(self + (self != out.end()), out.end(),
                      [&](const Mascot* later) { return later->Name == Name; });
}

std::vector<const Mascot*>& Mascot::Out() { return Immortal<std::vector<const Mascot*>>(); }

void Mascot::Stand() {
  Puppet* puppet = GetComponent<Puppet>();
  const bool standing = Standing();
  if (puppet && puppet->IsEnabled() != standing) puppet->SetEnabled(standing);
}

}  // namespace Tov::Doll
