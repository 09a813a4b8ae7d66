/*
 * Fits root canvases to the screen and converts between screen and object coordinates. The
 * outermost canvas above an object decides its camera and its scaler, so nested canvases share
 * both.
 */
#include "engine/ui/canvas.h"

#include "engine/render/screen.h"
#include "engine/scene/registry.h"

namespace engine {

REGISTER_COMPONENT(Canvas);
REGISTER_COMPONENT(CanvasScaler);
REGISTER_COMPONENT(CanvasGroup);
REGISTER_COMPONENT(RectMask);

namespace {

const Canvas* OutermostCanvas(const SceneObject* object) {
  const Canvas* outermost = nullptr;
  for (; object; object = object->Parent()) {
    // Keeps overwriting, so the canvas nearest the root wins.
    if (const auto* canvas = object->GetComponent<Canvas>()) outermost = canvas;
  }
  return outermost;
}

}  // namespace

bool Canvas::IsRoot() const {
  return !Object()->Parent() || !Object()->Parent()->GetComponentInParent<Canvas>();
}

Camera* Canvas::CameraOf(const SceneObject* object) {
  const Canvas* canvas = OutermostCanvas(object);
  return canvas && canvas->ViewCamera ? canvas->ViewCamera.Get() : Camera::Main();
}

Vec2 Canvas::ScreenToLocal(const SceneObject* object, Vec2 screen) {
  const Camera* camera = CameraOf(object);
  return object->InverseTransformPoint(camera ? camera->ScreenToWorld(screen) : Vec3(screen, 0));
}

Vec2 Canvas::ScreenPosition(const SceneObject* object) {
  const Camera* camera = CameraOf(object);
  return camera ? camera->WorldToScreen(object->Position()) : object->Position();
}

float Canvas::ScaleFactor() const {
  static const CanvasScaler defaults;
  const CanvasScaler* scaler = OutermostCanvas(Object())->GetComponent<CanvasScaler>();
  if (!scaler) scaler = &defaults;
  const Vec2 ratio = Screen::Size() / scaler->ReferenceSize;
  if (!scaler->MatchWidthOrHeight) return std::min(ratio.x, ratio.y);
  // Blending logarithms treats doubling and halving alike: ratios 2 and 0.5 at a match of 0.5 give
  // 1, where a plain mean would give 1.25.
  return std::exp2(Lerp(std::log2(ratio.x), std::log2(ratio.y), *scaler->MatchWidthOrHeight));
}

void Canvas::Fit() {
  const Camera* camera = IsRoot() ? CameraOf(Object()) : nullptr;
  if (!camera) return;
  SceneObject& object = *Object();
  const float factor = ScaleFactor();
  const Vec3 scale(factor / camera->PixelsPerUnit());
  // Size times scale is the screen in world units: 1600 pixels at factor 2 and 100 pixels per unit
  // give 800 * 0.02 = 16.
  object.SetSizeDelta(Screen::Size() / factor);
  // The setter marks the subtree stale even for an equal value, so it is skipped when nothing
  // changed.
  if (object.LocalScale() != scale) object.SetLocalScale(scale);
  const Vec2 center = camera->Object()->Position();
  // A camera inside the canvas would move along with it, and the canvas would chase it without
  // end.
  if (FollowsCamera && !camera->Object()->IsUnder(&object) && Vec2(object.Position()) != center) {
    object.SetPosition(center);
  }
}

}  // namespace engine
