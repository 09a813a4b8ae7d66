/*
 * Builds a small tree under `host`: an object with its own camera and canvas, and in it a label
 * pinned to the upper left.
 */
#include "engine/ui/overlay_text.h"

#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

namespace engine {

Text* AddOverlayText(SceneObject* host, Vec2 place, float font_size, Color color) {
  // A camera of its own, as only depth reaches over the other cameras.
  SceneObject* overlay = Scene::Create("Overlay", host);
  Camera* camera = overlay->AddComponent<Camera>();
  camera->Depth = std::numeric_limits<int>::max();
  // The screen's size at this moment, which makes a canvas unit one pixel.
  overlay->AddComponent<CanvasScaler>()->ReferenceSize = Screen::Size();
  overlay->AddComponent<Canvas>()->ViewCamera = camera;

  SceneObject* label = Scene::Create("Label", overlay);
  label->SetAnchors({0, 1}, {0, 1});
  // Up is positive, so a place 20 pixels below the top becomes -20.
  label->SetAnchoredPosition({place.x, -place.y});
  Text* text = label->AddComponent<Text>();
  text->Align = TextAlign::TopLeft;
  text->FontSize = font_size;
  text->FaceColor = color;
  return text;
}

}  // namespace engine
