#pragma once

#include "foundation/events.h"

/// A membership has been bought.
struct PurchaseSubscriptionEvent : OrvaneGameEvent {};

/// A purchase has been paid for and granted.
struct PurchaseFinishEvent : OrvaneGameEvent {};
