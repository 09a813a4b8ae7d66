#pragma once

#include <vector>

#include "foundation/singleton.h"

/// Starts the game: it stays for the whole run, and sets up its managers in order.
class GameRoot : public Component {
 public:
  /// A second root, made when the first scene is loaded again, has the first one set its managers up anew, so
  /// that the game starts over from the entrance; then it destroys itself.
  void OnCreate() override;
  void OnStart() override;

  std::vector<Ref<ManagerBase>> Managers;

  REFLECT(GameRoot, (), Managers)

 private:
  void InitManagers();

  static inline Ref<GameRoot> first_;
};

/// Once armed, the back key loads the first scene.
class BackBehaviour : public Component {
 public:
  void OnStart() override;
  void OnUpdate() override;

  static inline ThisRun<bool> created{false};
  /// Armed.
  static inline ThisRun<bool> response{false};
};
