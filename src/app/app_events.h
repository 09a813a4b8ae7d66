#pragma once

#include <optional>
#include <string>

#include "foundation/events.h"
#include "ui/ui_types.h"

/// The start-up loading has got further.
struct LoadingChangedEvent : OrvaneGameEvent {
  explicit LoadingChangedEvent(int progress, std::optional<std::string> text = {})
      : NewProgress(progress), NewText(std::move(text)) {}

  /// In percent.
  int NewProgress;
  std::optional<std::string> NewText;
  /// The bar starts again when this changes.
  std::optional<std::string> SpecialLoadingTask;
};

namespace Quillo::Scene {

/// A good moment to ask for a rating. Only the main scene answers.
struct CheckRateUsEvent : OrvaneGameEvent {
  explicit CheckRateUsEvent(UI::RateUsSource source) : Source(source) {}
  UI::RateUsSource Source;
};

}  // namespace Quillo::Scene
