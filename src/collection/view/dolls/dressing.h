#pragma once

#include <string>
#include <vector>

#include "collection/view/dolls/doll.h"
#include "engine/ui/image.h"
#include "foundation/singleton.h"

namespace Quillo::UI {

/// One thing to wear. A drag carries a copy of its picture, named for it, which the doll's trigger area
/// notices.
class UIDressCell : public Component, public DragHandler {
 public:
  void Init(const std::string& dressName, const Sprite* picture, SceneObject* dragObjectRoot);
  /// It is worn, and the cell stays empty.
  void DressSuccess();
  /// Shows the picture again, unless it is worn.
  void DressFail();

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  Ref<SceneObject> Bg;
  Ref<Image> DressImage;
  /// Seconds until a dropped copy is destroyed.
  float waitTime = 0.5f;
  std::string DressName;
  bool couldDrag = true;

  REFLECT(UIDressCell, (), Bg, DressImage, waitTime)

 private:
  Ref<SceneObject> DragObjectRoot;
  Ref<Image> DragImage;
  Vec3 dPos;
};

}  // namespace Quillo::UI

namespace Tov::Dress {

struct DressItemBase {
  Ref<Quillo::UI::UIDressCell> DressCell;
};

/// The cells of the present dressing.
class DressItemManager {
 public:
  void Init(std::vector<DressItemBase> dressItems) { _dressItems = std::move(dressItems); }
  void DressUp(const std::string& dressName) const;
  void DressUpFail() const;

 private:
  std::vector<DressItemBase> _dressItems;
};

/// Connects the doll that is being dressed with the cells. It stores nothing: the skin is already won.
class DressManager : public SimpleSingleton<DressManager> {
 public:
  void StartDress(Doll::DollBase* doll, std::vector<DressItemBase> dressItems);
  void DressItemEndDrag() const;
  void DollDressuUp(const std::string& dressName) const { _dressItemManager.DressUp(dressName); }
  void DollDressuUpFail() const { _dressItemManager.DressUpFail(); }

 private:
  Ref<Doll::DollBase> _doll;
  DressItemManager _dressItemManager;
};

}  // namespace Tov::Dress
