/*
 * Keeps one starter alive across scenes and has it create each service from its template.
 * `InitChildSDK` and `InitAllSDK` share `isInit`, so after the first of them a later call to
 * either starts nothing more.
 */
#include "services/service_startup.h"

#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "services/analytics/analytics_utility.h"

REGISTER_COMPONENT(SDKInitiate);

void SDKInitiate::OnCreate() {
  if (instance_) return Scene::Destroy(Object());
  instance_ = this;
  Scene::KeepAcrossScenes(Object());
}

void SDKInitiate::InitChildSDK() {
  if (isInit) return;
  Start(AllAgesSDKInits);
  isInit = true;
}

void SDKInitiate::InitAllSDK() {
  if (!isInit) {
    Start(AllAgesSDKInits);
    Start(NonChildrenSDKInits);
    isInit = true;
  }
  Fendl::Analytics::MK_AnalyticsUtility::UpdateAdvertisingIdentifierAsync();
}

void SDKInitiate::Start(const std::vector<Ref<SceneObject>>& templates) {
  for (const SceneObject* original : templates) {
    const SceneObject* service = Instantiate(original, Object());
    // A template that gives no object or has no set-up component is passed over, and the rest
    // still start.
    if (auto* setup = service ? service->GetComponent<ISDKInit>() : nullptr) setup->Init();
  }
}
