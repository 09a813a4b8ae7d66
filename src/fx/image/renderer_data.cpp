/*
 * Takes a snapshot of the blending and sorting order of the drawables under an object, and writes
 * it back to the same drawables on demand.
 */
#include "fx/image/renderer_data.h"

#include "engine/scene/registry.h"

REGISTER_COMPONENT(MK_RendererDataSave);

namespace {

constexpr const char* kCovering = "Sprite";
constexpr const char* kAdditive = "Additive";

}  // namespace

void MK_RendererDataSave::CollectData() {
  DataArray.clear();
  for (Drawable* drawable : Object()->GetComponentsInChildren<Drawable>()) {
    RendererData& data =
        DataArray.emplace_back(RendererData{drawable, {drawable->Additive ? kAdditive : kCovering}, {}});
    if (drawable->SortingOrder) data.RenderQueue.push_back(*drawable->SortingOrder);
  }
}

void MK_RendererDataSave::LoadData() {
  for (const RendererData& data : DataArray) {
    if (!data.CompRenderer || data.ShaderNames.empty()) continue;
    data.CompRenderer->Additive = data.ShaderNames[0] == kAdditive;
    // An empty queue records that the drawable had no sorting order, so loading clears any order
    // set since.
    data.CompRenderer->SortingOrder =
        data.RenderQueue.empty() ? std::nullopt : std::optional(data.RenderQueue[0]);
  }
}
