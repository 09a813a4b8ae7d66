#pragma once

#include "foundation/singleton.h"

/// Shows the frame rate, measured every two seconds, and the last frame's length.
class MK_FPSShow : public OrvaneFramework::Singleton<MK_FPSShow> {
 public:
  void calcFrame() { ++fpsCount; }

  void OnCreate() override;
  void OnUpdate() override;

 private:
  float fpsPassTime = 0;
  int fpsCount = 0;
  float fps = 0;
  float startTime = 0;
  float endTime = 0;
  Ref<Text> label_;
};

/// Shows the memory in use, in megabytes.
class MK_MemoryShow : public OrvaneFramework::Singleton<MK_MemoryShow> {
 public:
  static float GetResidentMemory();
  // The device does not report these.
  static float GetUsedMemory() { return 0; }
  static float GetAvailableMemory() { return 0; }

  void OnCreate() override;
  void OnUpdate() override;

 private:
  Ref<Text> label_;
};

/// Carries profiling objects in a scene, and takes them out of the game as it starts.
class MK_TorvikProfileHelper : public Component {
 public:
  void EnableProfiler();
  void OnStart() override { Scene::Destroy(Object()); }

  Ref<SceneObject> Reporter;
  Ref<SceneObject> MK_MemoryShow;
  Ref<SceneObject> MK_FPSShow;

  REFLECT(MK_TorvikProfileHelper, (), Reporter, MK_MemoryShow, MK_FPSShow)
};

/// With `--developer`, brings up the cheat form and both overlays.
class DeveloperTools : public Component {
 public:
  void OnStart() override;
};
