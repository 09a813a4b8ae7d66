#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

struct Shader;

/// An orthographic view along +z, centred on its object. It shows the canvases that name it;
/// the main camera also shows everything that lies under no canvas.
class Camera : public Component {
 public:
  /// The newest enabled camera that `IsMain`, else the oldest enabled one, else null.
  static Camera* Main();
  /// The enabled ones, in the order they draw.
  static std::vector<Camera*> ByDepth();

  Vec3 WorldToScreen(Vec3 world) const;
  /// The point has z = 0.
  Vec3 ScreenToWorld(Vec2 screen) const;
  Rect VisibleRect() const;
  float PixelsPerUnit() const;

  void OnEnable() override;
  void OnDisable() override;

  /// In world units.
  float HalfHeight = 5;
  /// A greater depth draws later. Cameras of equal depth share one draw order.
  int Depth = 0;
  bool IsMain = false;
  /// The main camera's fills the screen first.
  Color Background = Color::Black();
  std::vector<std::string> HiddenLayers;
  /// When any are named, it draws these layers alone.
  std::vector<std::string> Layers;
  /// Shifts its picture, in shares of the screen.
  Vec2 ViewportOffset{0};
  /// With one, it draws the whole scene through that shader, for its image effects alone.
  const Shader* ReplacementShader = nullptr;
  /// The size of a replacement camera's picture, as a share of the screen's: a soft picture needs fewer
  /// pixels.
  float PictureScale = 1;
  /// How far, in screen pixels, its replacement shader may move what it draws.
  float Reach = 0;

  /// Whether it draws what lies on that layer.
  bool Shows(const std::string& layer) const;

  REFLECT(Camera, (), HalfHeight, Depth, IsMain, Background, HiddenLayers, Layers, PictureScale)
};

}  // namespace engine
