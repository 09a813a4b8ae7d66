#pragma once

#include <string>
#include <type_traits>

#include "engine/render/screen.h"
#include "foundation/prelude.h"

/// How the application store knows the game. It is the asset "Config/StoreListing".
struct StoreListing {
  static StoreListing Load();

  /// Empty while the game is in no store.
  std::string Host;
  std::string ApplicationId;
  std::string DiamondProductPrefix;

  REFLECT(StoreListing, (), Host, ApplicationId, DiamondProductPrefix)
};

struct CommonUtil {
  template <class T>
  static bool IsStageObjectNull(const Ref<T>& obj) {
    return !obj;
  }
  template <class T>
  static bool IsStageObject(const T* obj) {
    return obj && (std::is_base_of_v<SceneObject, T> || std::is_base_of_v<Component, T>);
  }
  /// Gives free memory back to the system.
  static void GC();
};

struct DeviceUtility {
  static std::string GetDeviceId();
  /// Nothing while the game is in no store.
  static void OpenStoreRatePageWithMono(const Component* component);

  static inline ThisRun<std::string> deviceID;
};

struct SystemUtility {
  static void EnableScreenSleep() { Screen::KeepAwake = false; }
  static void DisableScreenSleep() { Screen::KeepAwake = true; }
  static void Set30FPS() { Screen::TargetFrameRate = 30; }
  static void Set60FPS() { Screen::TargetFrameRate = 50; }
};
