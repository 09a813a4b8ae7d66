#include "collection/model/doll_date_manager.h"
#include "collection/view/dolls/skeletal_utility.h"
#include "engine/scene/registry.h"

namespace Tov::Doll {

/// Dresses the puppet on its object as one of the dolls, for a form that wants a guide.
class Mascot : public Component {
 public:
  void OnStart() override {
    const auto* doll = Torvik::Construct::DollDateManager::Instance()->GetDollInfoByName(Name);
    if (!doll) return Log::Error("Doll Info not exist! {0}", Name);
    Quillo::Skeletal::SkeletalUtility::MultiFindSlotsAndReplace(GetComponent<Puppet>(),
                                                                doll->GetSkinSlotInfoById(Level));
  }

  std::string Name;
  int Level = 1;

  REFLECT(Mascot, (), Name, Level)
};

REGISTER_COMPONENT(Mascot);

}  // namespace Tov::Doll
