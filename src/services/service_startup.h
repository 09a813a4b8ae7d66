#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "foundation/prelude.h"

// TODO(unbuilt): no bodies yet, and no scene holds the component, so `Instance` is null.

/// The set-up component of one outside service.
class ISDKInit {
 public:
  virtual ~ISDKInit() = default;
  virtual void Init() = 0;
};

/// Starts the outside services once a launch, after the player has stated an age. The first start decides.
class SDKInitiate : public Component {
 public:
  static SDKInitiate* Instance();

  /// Only the services that suit every age.
  void InitChildSDK();
  /// All of them. Every call also refreshes the advertising identifier.
  void InitAllSDK();

  /// Set-up templates, in the order they start.
  std::vector<Ref<SceneObject>> AllAgesSDKInits;
  std::vector<Ref<SceneObject>> NonChildrenSDKInits;

  REFLECT(SDKInitiate, (), AllAgesSDKInits, NonChildrenSDKInits)

 private:
  bool isInit = false;
};
