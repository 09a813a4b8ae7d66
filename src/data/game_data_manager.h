#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "foundation/singleton.h"

/// Where the profile would be exchanged with a server. There is none, so nothing is fetched or sent.
class MK_GameDataManager : public SimpleSingleton<MK_GameDataManager> {
 public:
  void FetchData(std::function<void()> onFinish) { _onFinishFetchData = std::move(onFinish); }
  void OnResponseFetchData(int /*responseType*/, std::span<const uint8_t> /*data*/) {}
  void SendData() {}
  void ChooseWebData() {}

  /// Whether the profile was saved since the last `ResetDataFlag`.
  bool HasUnsentData() const;
  void ResetDataFlag();
  /// Starts, or starts over, a check for unsent data that then repeats.
  void CheckSendData();
  void OnCheckSendData();

  float _checkSendDataTimer = 60;
  std::function<void()> _onFinishFetchData;
};
