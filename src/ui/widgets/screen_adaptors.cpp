/*
 * Fits the interface to the screen's shape by setting sizes, scales and visibility. Most adaptors
 * do this once in OnCreate, while the background waits for OnStart. The tall-screen adaptors share
 * IsTall and ScaledHeight, so they agree on what is tall and measure in units of the reference
 * width.
 */
#include "ui/widgets/screen_adaptors.h"

#include "engine/ports/ports.h"
#include "engine/render/screen.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "ui/game_setting.h"
#include "ui/ui_manager.h"

namespace {

constexpr int kReferenceWidth = 1920;
constexpr int kReferenceHeight = 1080;
constexpr float kWideRatio = 2;

// Compares the ratios by cross-multiplying, without division. A 2048 x 1536 screen is tall, and
// its ScaledHeight is 1440.
bool IsTall() { return Screen::Width() * kReferenceHeight < Screen::Height() * kReferenceWidth; }

/// The screen's height, were it as wide as the reference.
float ScaledHeight() { return Screen::Size().y * kReferenceWidth / Screen::Size().x; }

}  // namespace

REGISTER_COMPONENT(MK_SingleUICanvas);
REGISTER_COMPONENT(MK_SingleEventSystem);
REGISTER_COMPONENT(CanvasSizeAdaptor);
REGISTER_COMPONENT(GridHeightAdaptor);
REGISTER_COMPONENT(ScaleAdaptor);
REGISTER_COMPONENT(PadAdaptor);
REGISTER_COMPONENT(IphoneXPadding);
REGISTER_COMPONENT(IPhoneXSafeAreaAdaptor);
REGISTER_COMPONENT(HeightAdaptor);
REGISTER_COMPONENT(ItemZAdaptor);
REGISTER_COMPONENT(UIBgHeightAdapt);

void MK_SingleUICanvas::OnCreate() {
  constexpr float kMatchHeightFrom = 1.7677778f;
  Singleton::OnCreate();
  UICanvas = GetComponent<Canvas>();
  auto* scaler = GetComponent<CanvasScaler>();
  if (!scaler) return;
  // The limit lies just under 16:9, so a 16:9 screen itself matches the height.
  scaler->MatchWidthOrHeight = Screen::Aspect() < kMatchHeightFrom ? 0 : 1;
  if (UICanvas) UICanvas->Fit();
}

void CanvasSizeAdaptor::OnCreate() {
  if (Screen::Aspect() > kWideRatio) Object()->SetSizeDelta(Screen::Size());
}

void GridHeightAdaptor::OnCreate() {
  // At a scaled height of 1440 and an offset of 180, the scale is 1260 / 900 = 1.4, unless
  // maxValue is lower.
  if (IsTall())
    Object()->SetLocalScale(std::min(maxValue, (ScaledHeight() - offset) / (kReferenceHeight - offset)));
}

void ScaleAdaptor::OnCreate() {
  // Measures against the object's own height: 1000 units on a scaled height of 1440 would give
  // 1.44, which the default scaleMax cuts to 1.2.
  if (IsTall()) Object()->SetLocalScale(std::min(scaleMax, (ScaledHeight() - offset) / Object()->Size().y));
}

void PadAdaptor::OnCreate() {
  if (auto* image = GetComponent<Image>()) image->SetEnabled(IsTall() == ShowInPad);
}

void IphoneXPadding::OnCreate() {
  // On a stretched rectangle a negative delta is an inset: a padding of 40 gives -80, shared by
  // the two sides.
  Object()->SetSizeDelta({-2 * MK_GameSetting::Instance()->GetExtraPadding(), Object()->SizeDelta().y});
}

bool IPhoneXSafeAreaAdaptor::IsIphoneX() {
  return Ports::device->Facts().model.find("iPhone10") != std::string::npos;
}

float IPhoneXSafeAreaAdaptor::ReverseScaleFactor() {
  // Never below 1, so screens up to 2:1 keep the full width. An aspect of 2.5 gives 1.25, hence a
  // width of 1536.
  return std::max(Screen::Aspect() / ASPECT_RATIO_THRESHOLD, 1.f);
}

int IPhoneXSafeAreaAdaptor::GetScreenWidthPixel() {
  return static_cast<int>(STARNDARD_WIDTH / ReverseScaleFactor());
}

int IPhoneXSafeAreaAdaptor::GetScreenHeightPixel() {
  const float ratio = Screen::Aspect();
  // An aspect of 2.5 gives 768, which is half of that width; an aspect of 1.5 gives 1920 / 1.5 =
  // 1280.
  return static_cast<int>(ratio > ASPECT_RATIO_THRESHOLD ? STANDARD_HEIGHT / ratio * STANDARD_RATIO
                                                         : STARNDARD_WIDTH / ratio);
}

void UIBgHeightAdapt::OnStart() {
  const auto* image = GetComponent<Image>();
  if (!image || !image->Picture) return;
  const Vec2 native = image->Picture->size;
  // One factor for both axes keeps the proportions: a 1000 x 500 picture under a canvas 1080 high
  // becomes 2160 x 1080.
  Object()->SetSize(native * (Quillo::UI::UIManager::Instance()->TopCanvas->Size().y / native.y));
}
