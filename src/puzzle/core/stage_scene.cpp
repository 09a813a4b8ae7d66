/*
 * Gives objects a canvas with a draw order of their own and remembers each canvas, so that all the
 * overrides can be ended at once.
 */
#include "puzzle/core/stage_scene.h"

#include "engine/scene/registry.h"

REGISTER_COMPONENT(MK_StageScene);

void MK_StageScene::AddComponentOveride(SceneObject* object, int sortingOrder, int sortingLayer) {
  Canvas* canvas = object->GetComponent<Canvas>();
  if (!canvas) canvas = object->AddComponent<Canvas>();
  canvas->OverrideSorting = true;
  canvas->SortingLayer = sortingLayer;
  canvas->SortingOrder = sortingOrder;
  OverideCanvasPool.push_back(canvas);
}

void MK_StageScene::RemoveCanvasOverrides() {
  // The list is emptied as it is taken, so a second call finds nothing to undo.
  for (Canvas* canvas : std::exchange(OverideCanvasPool, {})) {
    if (canvas) canvas->OverrideSorting = false;
  }
}
