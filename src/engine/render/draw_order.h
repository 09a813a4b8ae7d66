#pragma once

#include <tuple>
#include <vector>

#include "engine/render/painter.h"

namespace engine {

class Camera;
class Component;
class SceneObject;

/// A component as the screen has it: where in the draw order, through which camera, how faded and clipped.
struct Placed {
  struct Order {
    int depth = 0;
    int layer = 0;
    int order = 0;
    float nearness = 0;
    auto operator<=>(const Order&) const = default;
  };

  Component* component = nullptr;
  Camera* camera = nullptr;
  Order order;
  /// The root of the depth-sorted subtree that it is in, if any.
  const SceneObject* depth_sorted = nullptr;
  /// The root of the subtree that fades as one that it is in, if any, and the group alpha at that root.
  const SceneObject* fades_as_one = nullptr;
  float alpha_of_whole = 1;
  Painter::View view;
  Color tint;
};

enum class Gather { Drawables, PointerTargets };

/// The active scene from back to front. Drawing and hit-testing share it, so that they always agree.
std::vector<Placed> InDrawOrder(Gather what);

/// Draws the scene through the renderer port.
void DrawScene();

}  // namespace engine
