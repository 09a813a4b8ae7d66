#pragma once

#include "foundation/events.h"

/// A membership has been bought.
struct PurchaseSubscriptionEvent : OrvaneGameEvent {};
