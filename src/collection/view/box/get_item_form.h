#pragma once

#include <functional>

#include "engine/ui/image.h"
#include "ui/form.h"

namespace Quillo::UI {

/// Shows the item that came out of a box. Closing it returns to the house.
class UIGetItemForm : public UIFormBase {
 public:
  void InitItem(int itemId);
  /// Runs once, when the form has gone.
  void RegisterCloseCallBack(std::function<void()> callback) { CloseCallback = std::move(callback); }

  void PreInAnim() override;
  void Close() override;
  void PostOutAnim() override;

  Ref<SceneObject> ItemRoot;
  Ref<Image> ItemImage;

  REFLECT(UIGetItemForm, (UIFormBase), ItemRoot, ItemImage)

 private:
  std::function<void()> CloseCallback;
};

}  // namespace Quillo::UI
