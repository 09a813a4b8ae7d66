/*
 * Ties the product ids of the memberships to their type and length, so that a purchase can be
 * looked up by its id.
 */
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "data/profile/profile_records.h"

/// A membership, as the store sells it.
struct Membership {
  /// Null for any other product.
  static const Membership* SoldAs(std::string_view product_id);

  Torvik::Construct::SubscribeType type;
  // Only a view, so the text has to outlive the entry, as the literals in the table do.
  std::string_view product_id;
  /// None never ends.
  std::optional<std::chrono::days> term;
};

inline const Membership* Membership::SoldAs(std::string_view product_id) {
  using enum Torvik::Construct::SubscribeType;
  // Being static, the table outlives the call, so the returned pointer stays valid.
  static constexpr Membership kAll[] = {{SeniorMember, "SeniorMember", std::nullopt},
                                        {WeeklyMember, "WeeklyMember", std::chrono::days(7)},
                                        {MonthlyMember, "MonthlyMember", std::chrono::days(30)}};
  for (const Membership& membership : kAll) {
    if (membership.product_id == product_id) return &membership;
  }
  return nullptr;
}
