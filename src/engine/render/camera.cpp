/*
 * Keeps the enabled cameras in one shared list, in the order they were enabled, and maps between
 * world units and screen pixels. OnEnable and OnDisable maintain the list, which Main and ByDepth
 * read. Both conversions go through VisibleRect and PixelsPerUnit, so they undo each other in x
 * and y.
 */
#include "engine/render/camera.h"

#include "engine/render/screen.h"
#include "engine/scene/registry.h"

namespace engine {
namespace {

struct EnabledCameras : std::vector<Camera*> {};

}  // namespace

REGISTER_COMPONENT(Camera);

Camera* Camera::Main() {
  const auto& cameras = Immortal<EnabledCameras>();
  const auto main = std::find_if(cameras.rbegin(), cameras.rend(), [](Camera* it) { return it->IsMain; });
  if (main != cameras.rend()) return *main;
  return cameras.empty() ? nullptr : cameras.front();
}

std::vector<Camera*> Camera::ByDepth() {
  std::vector<Camera*> cameras = Immortal<EnabledCameras>();
  // Stable, so cameras of equal depth stay in the order they were enabled.
  std::ranges::stable_sort(cameras, {}, &Camera::Depth);
  return cameras;
}

bool Camera::Shows(const std::string& layer) const {
  return !std::ranges::count(HiddenLayers, layer) && (Layers.empty() || std::ranges::count(Layers, layer));
}

// A HalfHeight of 5 on a screen 1000 pixels high gives 1000 / 10 = 100.
float Camera::PixelsPerUnit() const { return Screen::Size().y / (2 * HalfHeight); }

Rect Camera::VisibleRect() const {
  return Rect::Around(Object()->Position(), Screen::Size() / PixelsPerUnit());
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
  return {(Vec2(world) - VisibleRect().min) * PixelsPerUnit(), world.z - Object()->Position().z};
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const { return {VisibleRect().min + screen / PixelsPerUnit(), 0}; }

void Camera::OnEnable() { Immortal<EnabledCameras>().push_back(this); }

void Camera::OnDisable() { std::erase(Immortal<EnabledCameras>(), this); }

}  // namespace engine
