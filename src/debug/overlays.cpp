/*
 * Draws frame rate and memory figures over the game, and starts them in a developer run.
 * DeveloperTools asks for both singletons and opens the cheat form a little later. Each overlay
 * makes its label in OnCreate and rewrites it in OnUpdate; a duplicate makes no label, so its
 * updates do nothing.
 */
#include "debug/overlays.h"

#include "engine/anim/tween.h"
#include "engine/base/time.h"
#include "engine/ports/ports.h"
#include "engine/render/screen.h"
#include "engine/scene/registry.h"
#include "engine/ui/overlay_text.h"
#include "ui/form.h"
#include "ui/ui_manager.h"

namespace {

// 2.8% of the screen's height, cut to a whole number: 1080 gives 30.24, so 30.
float FontSize() { return std::trunc(0.028f * Screen::Size().y); }

}  // namespace

REGISTER_COMPONENT(MK_FPSShow);
REGISTER_COMPONENT(MK_MemoryShow);
REGISTER_COMPONENT(MK_TorvikProfileHelper);
REGISTER_COMPONENT(DeveloperTools);

void MK_FPSShow::OnCreate() {
  Singleton::OnCreate();
  if (!IsDuplicate) label_ = AddOverlayText(Object(), {0, 0}, FontSize(), {0, 1, 0, 1});
}

void MK_FPSShow::OnUpdate() {
  constexpr float kPeriod = 2;
  if (!label_) return;
  calcFrame();
  // The previous end becomes the new start, so their difference is the time between two updates.
  startTime = std::exchange(endTime, Time::Now());
  fpsPassTime += Time::Delta();
  // Count and time are reset together: 121 frames in 2.02 seconds give about 59.9. Until the first
  // period is over, the rate shown is 0.
  if (fpsPassTime > kPeriod)
    fps = static_cast<float>(std::exchange(fpsCount, 0)) / std::exchange(fpsPassTime, 0.f);
  label_->Value = fmt::format("FPS:{:.2f}, DTime:{:.4f}", fps, endTime - startTime);
}

float MK_MemoryShow::GetResidentMemory() {
  return static_cast<float>(Ports::device->ResidentBytes()) / (1 << 20);
}

void MK_MemoryShow::OnCreate() {
  Singleton::OnCreate();
  // Starts 15 font sizes along, to leave room for the frame rate.
  if (!IsDuplicate) label_ = AddOverlayText(Object(), {15 * FontSize(), 0}, FontSize(), {0, 0.3f, 1, 1});
}

void MK_MemoryShow::OnUpdate() {
  if (label_)
    label_->Value =
        fmt::format("MEM:{:.3f}/{:.3f}/{:.3f}", GetResidentMemory(), GetUsedMemory(), GetAvailableMemory());
}

void MK_TorvikProfileHelper::EnableProfiler() {
  Reporter->SetActive(true);
  MK_FPSShow->SetActive(true);
  Scene::KeepAcrossScenes(Object());
}

void DeveloperTools::OnStart() {
  // The entrance scene first sets the form manager up again, which forgets every form opened until then.
  constexpr float kAfterEntrance = 0.5f;
  if (!Engine::IsDeveloper()) return;
  MK_FPSShow::Instance();
  MK_MemoryShow::Instance();
  Tweens::Delay(this, kAfterEntrance, [] {
    if (!Scene::Find("UICheatForm")) Quillo::UI::ShowForm("UICheatForm", Quillo::UI::UIGroupType::Mask);
  });
}
