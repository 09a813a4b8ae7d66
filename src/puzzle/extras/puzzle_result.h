#pragma once

#include "foundation/singleton.h"

namespace Torvik::Construct {

// TODO(unbuilt)
class MK_PuzzleResultToConstruct {
 public:
  void Reset() { RewardCoin = 0; }
  void AddUseItem(int) {}

  int RewardCoin = 0;
};

}  // namespace Torvik::Construct

// TODO(unbuilt)
class MK_UserDataInMatchManager : public SimpleSingleton<MK_UserDataInMatchManager> {
 public:
  void ModifyDataWhileFail() {}
  void ModifyDataWhileSuccess() {}
};
