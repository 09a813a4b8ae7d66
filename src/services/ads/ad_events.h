#pragma once

#include <string>

#include "foundation/events.h"

namespace Quillo::Monetization {

/// The player earned the video's reward.
struct GRewardedVideoSuccessEvent : OrvaneGameEvent {
  double Revenue = 0;
  std::string RevenuePrecision = "None~";
  std::string RevenueName;
};

struct GRewardedVideoOpenEvent : OrvaneGameEvent {};
struct GRewardedVideoCloseEvent : OrvaneGameEvent {};
/// The video closed, and no reward followed.
struct GRewardedVideoCloseWithoutRewardedEvent : OrvaneGameEvent {};

struct GRewardedVideoFailedEvent : OrvaneGameEvent {
  std::string Error;
};

struct GInterstitialOpenEvent : OrvaneGameEvent {};
struct GInterstitialCloseEvent : OrvaneGameEvent {};

struct GInterstitialFailedEvent : OrvaneGameEvent {
  std::string Error;
};

}  // namespace Quillo::Monetization
