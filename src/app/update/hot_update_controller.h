#pragma once

#include "app/update/hot_update.h"

/// Starts the content update, shows its progress on the loading bar, and puts what it brought to use.
class MK_HotUpdateController : public IHotUpdateController, public IHotUpdateObserver {
 public:
  void Start();
  bool NeedPatch(const HotUpdateVersionFileData&) override { return true; }
  void OnPatchDone(const std::vector<HotUpdatePatchData>& patches) override;
  void OnDownLoadPatchProgress(float progress) override;
  void BroadCastLoadingProgress(int percent);

  bool IsPatching = false;

 private:
  bool holds_the_bar_ = false;
};
