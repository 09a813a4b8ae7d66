#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "foundation/prelude.h"

namespace Tov::Doll {

/// One of the dolls on the screen. A doll stands on the screen once. One that the player has placed in a
/// house stands there while her house is in sight, and every other one of her (a lesson's guide, a form's
/// own) steps aside meanwhile: whatever the player drops stands where it was dropped. Her house is out of
/// sight behind a screen that hides it whole; then she steps aside for every other one of her. Of the others,
/// while a later one of her is out, those out before her step aside (what they draw is switched off), and
/// come back as she goes.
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
  /// She stands in a house, and no screen hides it.
  bool InSight() const;
  void Stand();
};

/// Dresses the puppet on its object as one of the dolls, for a form that wants a guide.
class Mascot : public OnceOnScreen {
 public:
  void OnStart() override;

  int Level = 1;

  REFLECT(Mascot, (OnceOnScreen), Level)
};

}  // namespace Tov::Doll
