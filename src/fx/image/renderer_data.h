#pragma once

#include <string>
#include <vector>

#include "engine/render/drawable.h"
#include "foundation/prelude.h"

/// How one drawable is shaded and sorted. A drawable has one slot; its queue is its own sorting order.
struct RendererData {
  Ref<Drawable> CompRenderer;
  std::vector<std::string> ShaderNames;
  std::vector<int> RenderQueue;

  REFLECT(RendererData, (), CompRenderer, ShaderNames, RenderQueue)
};

/// Remembers how the drawables of an effect are shaded and sorted, and puts that back.
class MK_RendererDataSave : public Component {
 public:
  void CollectData();
  void LoadData();
  /// The same, since drawables share no materials.
  void LoadData2() { LoadData(); }

  std::vector<RendererData> DataArray;

  REFLECT(MK_RendererDataSave, (), DataArray)
};
