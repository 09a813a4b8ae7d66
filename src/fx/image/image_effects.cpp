#include "fx/image/image_effects.h"

#include "engine/base/time.h"
#include "engine/ports/ports.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/registry.h"
#include "puzzle/view/switch_configuration.h"

REGISTER_COMPONENT(MK_BrightnessSaturationAndContrast);
REGISTER_COMPONENT(MK_GaussianBlur);
REGISTER_COMPONENT(MK_BlitToRenderTexture);

std::shared_ptr<Material> MK_PostEffectsBase::CheckShaderAndCreateMaterial(
    const Shader* shader, std::shared_ptr<Material> material) {
  if (!shader || !shader->IsSupported()) return nullptr;
  return material && material->shader == shader ? material : std::make_shared<Material>(Material{shader, {}});
}

bool MK_PostEffectsBase::CheckSupport() const {
  if (!Ports::renderer) Log::Warning("This platform does not support image effects or render textures.");
  return Ports::renderer != nullptr;
}

void MK_PostEffectsBase::CheckResources() {
  if (!CheckSupport()) NotSupported();
}

Material* MK_BrightnessSaturationAndContrast::material() {
  briSatConMaterial = CheckShaderAndCreateMaterial(briSatConShader.shader, briSatConMaterial);
  return briSatConMaterial.get();
}

void MK_BrightnessSaturationAndContrast::DOContrast(float target, float duration) {
  SetEnabled(true);
  gliding_ = true;
  _timeStart = Time::Now();
  _timeDuration = duration;
  _contrastFrom = contrast;
  _contrastTarget = target;
}

void MK_BrightnessSaturationAndContrast::OnUpdate() {
  if (!gliding_) return;
  const float elapsed = Time::Now() - _timeStart;
  gliding_ = elapsed < _timeDuration;
  contrast = gliding_ ? Lerp(_contrastFrom, _contrastTarget, elapsed / _timeDuration) : _contrastTarget;
  if (_contrastTarget == 1 && contrast == 1) SetEnabled(false);
}

void MK_BrightnessSaturationAndContrast::OnRenderImage(const RenderTexture& source,
                                                       const RenderTexture& destination) {
  Material* filter = material();
  if (filter)
    filter->floats = {{"_Brightness", brightness}, {"_Saturation", saturation}, {"_Contrast", contrast}};
  Blit(source, destination, filter);
}

Material* MK_GaussianBlur::material() {
  gaussianBlurMaterial = CheckShaderAndCreateMaterial(gaussianBlurShader.shader, gaussianBlurMaterial);
  return gaussianBlurMaterial.get();
}

void MK_GaussianBlur::OnRenderImage(const RenderTexture& source, const RenderTexture& destination) {
  Material* blur = material();
  if (!blur) return Blit(source, destination);
  const int width = source->width / std::max(downSample, 1);
  const int height = source->height / std::max(downSample, 1);
  const RenderTexture working = TemporaryRenderTexture(width, height);
  const RenderTexture between = TemporaryRenderTexture(width, height);
  Blit(source, working);
  for (int i = 0; i < iterations; ++i) {
    blur->floats["_BlurSize"] = 1 + i * blurSpread;
    Blit(working, between, blur, 0);
    Blit(between, working, blur, 1);
  }
  Blit(working, destination);
}

void MK_BlitToRenderTexture::OnStart() {
  const MK_SwitchConfiguration* configured = MK_SwitchConfiguration::Instance();
  const FlightTuning tuning = configured ? static_cast<const FlightTuning&>(*configured) : FlightTuning();
  Shader::Globals()["_ShadowBaseZ"] = tuning.ShadowBaseZ;
  Shader::Globals()["_ShadowOffsetXRate"] = tuning.ShadowOffsetXRate;
  Shader::Globals()["_ShadowOffsetYRate"] = tuning.ShadowOffsetYRate;
  if (auto* camera = GetComponent<Camera>()) {
    camera->ReplacementShader = Shader::Find("Custom/ShadowOffset");
    // A shadow falls (base z - z) times the rates aside; what flies stays well within a base z of the board.
    camera->Reach = 2 * std::abs(tuning.ShadowBaseZ) *
                    std::max(std::abs(tuning.ShadowOffsetXRate), std::abs(tuning.ShadowOffsetYRate));
  }
}

void MK_BlitToRenderTexture::Hide() {
  if (ShowIn && ShowIn->Picture == &shown_) ShowIn->Picture = nullptr;
  if (ShowIn) ShowIn->Crop = {Vec2(0), Vec2(1)};
  shown_ = {};
}

void MK_BlitToRenderTexture::OnDisable() { Hide(); }

void MK_BlitToRenderTexture::OnDestroy() { Hide(); }

void MK_BlitToRenderTexture::OnNothingRendered() {
  Hide();
  // The picture of a frame without shadows is empty: the one kept goes back, and a given texture is cleared,
  // once, so that nothing showing it keeps the shadow of a piece that has landed.
  if (myTex == kept_) {
    myTex = kept_ = nullptr;
  } else if (myTex && blank_.lock() != myTex) {
    ClearRenderTexture(myTex);
    blank_ = myTex;
  }
}

void MK_BlitToRenderTexture::OnRenderImage(const RenderTexture& source,
                                           const RenderTexture& /*destination*/) {
  // Unless a texture is given, the camera's picture is kept as it is: nothing draws into it while it is held,
  // so it holds what a copy would, without a pass over the picture that the renderer must wait for.
  if (!myTex || myTex == kept_) {
    myTex = kept_ = source;
  } else {
    Blit(source, myTex);
    blank_.reset();
  }
  if (shown_.texture != myTex) shown_ = Sprite::Of(myTex);
  if (!ShowIn) return;
  // `ShowIn` covers the screen: it draws the part where the shadows are, and leaves the rest bare.
  ShowIn->Picture = &shown_;
  ShowIn->Crop = {SourceArea.min / Screen::Size(), SourceArea.max / Screen::Size()};
}
