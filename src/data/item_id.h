#pragma once

#include "foundation/prelude.h"

/// The well-known things in the player's inventory. Any other id of the item sheet is held the same way.
enum class ItemId : int {
  /// The extra moves of a lost level. Only reported, never held.
  Plus_Five = 5,
  Boost1 = 10001,
  Boost2 = 10002,
  Boost3 = 10003,
  Hammer = 20001,
  BoomHammer = 20002,
  ExchangeGlove = 20003,
  Life = 30001,
  Coin = 30002,
  /// Not purses: the balance as it stood after the latest free gain, and after the latest paid one.
  FreeCoin = 30003,
  PayCoin = 30004,
  /// An ordinary item: holding it starts nothing.
  InfiniteLife = 40001,
  GeneralBoxTicket = 70001,
  SuperBoxTicket = 70002,
  ItemBoxTicket = 70003,
};
REFLECT_ENUM(ItemId, Plus_Five, Boost1, Boost2, Boost3, Hammer, BoomHammer, ExchangeGlove, Life, Coin,
             FreeCoin, PayCoin, InfiniteLife, GeneralBoxTicket, SuperBoxTicket, ItemBoxTicket)

namespace Torvik::Construct {

/// An item as either the code names it or the sheets number it.
struct AnyItemId {
  constexpr AnyItemId(ItemId id) : Number(static_cast<int>(id)) {}
  constexpr AnyItemId(int id) : Number(id) {}
  bool operator==(const AnyItemId&) const = default;

  int Number;
};

/// One line of a reward or a purchase.
struct ItemGroup {
  ItemGroup() = default;
  ItemGroup(AnyItemId id, int count) : ID(static_cast<ItemId>(id.Number)), Count(count) {}

  ItemId ID{};
  int Count = 0;
};

}  // namespace Torvik::Construct
