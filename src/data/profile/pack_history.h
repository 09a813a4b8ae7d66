#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/prelude.h"

enum class MK_PackType { SHOP_GOLD, SHOP_PACK, STARTER_PACK, SPECIAL_OFFER, CONSISTANT_PACK, COUNT };
enum class PlayerType { NONE_PAYER, ATTRACTIVE_PAYER, ALL_PAYER };

/// A consistent pack is a kind of special offer.
struct PackTypeHelper {
  static constexpr MK_PackType ToSimpleType(MK_PackType type) {
    return type == MK_PackType::CONSISTANT_PACK ? MK_PackType::SPECIAL_OFFER : type;
  }
  static constexpr bool IsSame(MK_PackType type, MK_PackType target) {
    return type == target || ToSimpleType(type) == target;
  }
};

/// When each kind of pack was last offered and bought, in Unix seconds. No screen offers packs yet.
class MK_UserInfoForPack : public Tracked {
 public:
  /// Loads the history, and begins to count the levels that are started.
  void Init();
  void LoadPackShowInfo();
  void SavePackShowInfo() const;

  bool HasTriggerd(MK_PackType type) const { return GetLastShowTime(type) > 0; }
  bool IfHasBoughtPack(MK_PackType type) const { return GetBoughtTime(type) > 0; }
  /// -1 is never.
  int GetLastShowTime(MK_PackType type) const;
  int GetBoughtTime(MK_PackType type) const;
  std::string GetLastShowPack(MK_PackType type) const;
  int currentLevel() const;

  void OnPlayLevel() { ++levelTriedCount; }
  void OnPaySuccess(std::string_view /*productId*/) {}
  void OnShowPack(std::string_view /*productId*/) {}
  void UpdateBuyTime(std::string_view /*productId*/, int /*timeStamp*/) {}
  void UpdatePackShow(std::string_view /*productId*/, int /*timeStamp*/) {}
  void RefreshPurchaseData() {}

  // One entry for each kind.
  std::vector<int> lastShowPackTime;
  std::vector<std::string> lastShowPackName;
  std::vector<int> lastBoughtPackTime;

  int levelTriedCount = 0;
  int64_t loginTime = 0;
  PlayerType playerType = PlayerType::NONE_PAYER;
  int noPayCount = 0;
};
