#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "foundation/prelude.h"

/// Up to this age, only the services that suit children are used.
inline constexpr int kOldestChildAge = 13;

/// The set-up component of one outside service.
class ISDKInit {
 public:
  virtual ~ISDKInit() = default;
  virtual void Init() = 0;
};

/// Starts the outside services once a launch, after the player has stated an age. The first start decides.
class SDKInitiate : public Component {
 public:
  /// Null when no scene has held one.
  static SDKInitiate* Instance() { return instance_; }

  void OnCreate() override;

  /// Only the services that suit every age.
  void InitChildSDK();
  /// All of them. Every call also refreshes the advertising identifier.
  void InitAllSDK();

  /// Set-up templates, in the order they start.
  std::vector<Ref<SceneObject>> AllAgesSDKInits;
  std::vector<Ref<SceneObject>> NonChildrenSDKInits;

  REFLECT(SDKInitiate, (), AllAgesSDKInits, NonChildrenSDKInits)

 private:
  void Start(const std::vector<Ref<SceneObject>>& templates);

  static inline Ref<SDKInitiate> instance_;
  bool isInit = false;
};
