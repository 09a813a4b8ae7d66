#pragma once

#include "engine/ui/canvas.h"
#include "foundation/singleton.h"

// The interface is laid out for 1920 x 1080. These bend it to other screens, once, since the screen never
// changes.

/// The interface's outermost canvas. It keeps the reference width on narrow screens, else the height.
class MK_SingleUICanvas : public OrvaneFramework::Singleton<MK_SingleUICanvas> {
 public:
  static constexpr float ScreenStandard = 1.7777778f;

  void OnCreate() override;

  Ref<Canvas> UICanvas;
};

/// Marks the one object that holds the pointer's settings.
class MK_SingleEventSystem : public OrvaneFramework::Singleton<MK_SingleEventSystem> {};

/// Takes the screen's size in pixels on screens wider than 2:1.
class CanvasSizeAdaptor : public Component {
 public:
  void OnCreate() override;
};

/// Grows with the extra height of a tall screen, of which `offset` units are taken by other things.
class GridHeightAdaptor : public Component {
 public:
  void OnCreate() override;

  float offset = 0;
  float maxValue = 5;

  REFLECT(GridHeightAdaptor, (), offset, maxValue)
};

/// Grows to the height of a tall screen, less `offset`.
class ScaleAdaptor : public Component {
 public:
  void OnCreate() override;

  float scaleMax = 1.2f;
  float offset = 0;

  REFLECT(ScaleAdaptor, (), scaleMax, offset)
};

/// Shows its image only on tall screens, or only on the others.
class PadAdaptor : public Component {
 public:
  void OnCreate() override;

  bool ShowInPad = false;

  REFLECT(PadAdaptor, (), ShowInPad)
};

/// Keeps a stretched rectangle from the sides of a very wide screen.
class IphoneXPadding : public Component {
 public:
  void OnCreate() override;
};

/// The measures of the middle 2:1 of a wider screen.
class IPhoneXSafeAreaAdaptor : public Component {
 public:
  static constexpr float ASPECT_RATIO_THRESHOLD = 2;
  static constexpr float STANDARD_RATIO = 1.7777778f;
  static constexpr float STARNDARD_WIDTH = 1920;
  static constexpr float STANDARD_HEIGHT = 1080;

  static bool IsIphoneX();
  static float ReverseScaleFactor();
  static int GetScreenWidthPixel();
  static int GetScreenHeightPixel();
  /// A camera always shows the whole screen, so there is nothing to narrow or to restore.
  void ExecuteAdaptor() {}
  void StopAdaptor() {}

  Ref<Camera> _camera;

  REFLECT(IPhoneXSafeAreaAdaptor, (), _camera)
};

/// Only holds its values.
class HeightAdaptor : public Component {
 public:
  float ReferenceHeight = 0;
  float AdjustedHeight = 0;

  REFLECT(HeightAdaptor, (), ReferenceHeight, AdjustedHeight)
};

/// Only holds its value.
class ItemZAdaptor : public Component {
 public:
  Ref<SceneObject> Anchor;

  REFLECT(ItemZAdaptor, (), Anchor)
};

/// Makes its image as high as the screen, in its own proportions.
class UIBgHeightAdapt : public Component {
 public:
  void OnStart() override;
};
