#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "foundation/prelude.h"

namespace Tov::Doll {

/// One of the dolls on the screen. A doll stands on the screen once: while a later one of her is out, as a
/// lesson's guide or a form's own beside the level's, those out before her step aside (what they draw is
/// switched off), and come back as she goes. One placed in a house steps aside for every other one of her,
/// except the one that the player has just put down: whatever the player drops stands where it was dropped.
class OnceOnScreen : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // Each shows or hides only her own pictures, so that one who goes touches nobody else as she is destroyed.
  void OnLateUpdate() override { Stand(); }

  /// Whether she is the one of her doll that is drawn.
  bool Standing() const;

  /// The player has put her down in the house: she stands there, and every other one of her, a lesson's guide
  /// too, steps aside while she stays out (until the house is shown anew).
  void ComeForward();

  std::string Name;
  /// She stands only while no other one of her is out, however long she has been out herself.
  bool StandsBack = false;

  REFLECT(OnceOnScreen, (), Name, StandsBack)

 private:
  /// Those that are enabled, in the order that they came out.
  static std::vector<const OnceOnScreen*>& Out();
  void Stand();

  bool forward_ = false;
};

/// Dresses the puppet on its object as one of the dolls, for a form that wants a guide.
class Mascot : public OnceOnScreen {
 public:
  void OnStart() override;

  int Level = 1;

  REFLECT(Mascot, (OnceOnScreen), Level)
};

}  // namespace Tov::Doll
