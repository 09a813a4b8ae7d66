#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "foundation/prelude.h"

namespace Tov::Doll {

/// Dresses the puppet on its object as one of the dolls, for a form that wants a guide.
/// A doll stands on the screen once: while a later one of her is out, as a lesson's guide or a form's own
/// beside the level's, those out before her step aside, and come back as she goes.
class Mascot : public Component {
 public:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  // Each shows or hides only her own puppet, so that one who goes touches nobody else as she is destroyed.
  void OnLateUpdate() override { Stand(); }

  /// Whether she is the last of her doll to come out, and so the one drawn.
  bool Standing() const;

  std::string Name;
  int Level = 1;

  REFLECT(Mascot, (), Name, Level)

 private:
  /// The mascots that are enabled, in the order that they came out.
  static std::vector<const Mascot*>& Out();
  void Stand();
};

}  // namespace Tov::Doll
