#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "foundation/prelude.h"

namespace Tov::Doll {

/// One of the dolls on the screen. A doll stands on the screen once. One that the player has placed in a
/// house stands there while she is in sight, and every other one of her (a lesson's guide, a form's own)
/// steps aside meanwhile: whatever the player drops stands where it was dropped. She is out of sight off the
/// screen, or behind a picture of the interface that lets nothing through over all of where she is drawn,
/// such as a screen that hides the house or the panel of a form; then she steps aside for every other one of
/// her. Of the others, while a later one of her is out, those out before her step aside (what they draw is
/// switched off), and come back as she goes.
class OnceOnScreen : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // Each shows or hides only her own pictures, so that one who goes touches nobody else as she is destroyed.
  void OnLateUpdate() override { Stand(); }

  /// Whether she is the one of her doll that is drawn.
  bool Standing() const;

  std::string Name;
  /// She stands in a house.
  bool InHouse = false;

  REFLECT(OnceOnScreen, (), Name, InHouse)

 private:
  /// Those that are enabled, in the order that they came out.
  static std::vector<const OnceOnScreen*>& Out();
  /// She stands in a house, on the screen, and no picture of the interface in front of her hides her whole.
  /// Found once a frame.
  bool InSight() const;
  void Stand();

  mutable struct {
    int64_t frame = -1;
    bool in_sight = false;
  } seen_;
};

/// Dresses the puppet on its object as one of the dolls, for a form that wants a guide.
class Mascot : public OnceOnScreen {
 public:
  void OnStart() override;

  int Level = 1;

  REFLECT(Mascot, (OnceOnScreen), Level)
};

}  // namespace Tov::Doll
