/*
 * Passes a group's alpha to a puppet outside it, and sets the drag threshold once at start.
 */
#include "ui/widgets/helpers.h"

#include "engine/input/pointer.h"
#include "engine/ports/ports.h"
#include "engine/scene/registry.h"
#include "ui/widgets/screen_adaptors.h"

REGISTER_COMPONENT(MK_FadingSkeleton);
REGISTER_COMPONENT(UIAnimationEvent);
REGISTER_COMPONENT(DragUpdater);

void MK_FadingSkeleton::OnUpdate() {
  if (CG && Anim && !Anim->Object()->IsUnder(CG->Object())) Anim->Tint.a = CG->Alpha;
}

void DragUpdater::OnStart() {
  // At 420 dots an inch, the defaults give 420 * 5 / 210 = 10 pixels.
  dragTH = static_cast<int>(Ports::device->Facts().dots_per_inch) * baseTH / basePPI;
  if (GetComponent<MK_SingleEventSystem>()) Pointer::DragThreshold = dragTH;
}
