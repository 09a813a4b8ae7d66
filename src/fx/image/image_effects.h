#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "foundation/prelude.h"

/// Base of the full-screen effects. One without a usable shader passes the picture on unchanged.
class MK_PostEffectsBase : public ImageEffect {
 public:
  /// `material` if it uses the shader, else a new one; null when the shader is missing or unsupported.
  static std::shared_ptr<Material> CheckShaderAndCreateMaterial(const Shader* shader,
                                                                std::shared_ptr<Material> material);

  bool CheckSupport() const;
  void CheckResources();
  void NotSupported() { SetEnabled(false); }

  void OnStart() override { CheckResources(); }
};

class MK_BrightnessSaturationAndContrast : public MK_PostEffectsBase {
 public:
  Material* material();
  /// Enables the filter and glides its contrast, on the frame clock. On reaching 1 it disables itself.
  void DOContrast(float target, float duration);

  void OnUpdate() override;
  void OnRenderImage(const RenderTexture& source, const RenderTexture& destination) override;

  ShaderRef briSatConShader{Shader::Find("BrightnessSaturationContrast")};
  float brightness = 1, saturation = 1, contrast = 1;

  REFLECT(MK_BrightnessSaturationAndContrast, (), briSatConShader, brightness, saturation, contrast)

 private:
  std::shared_ptr<Material> briSatConMaterial;
  bool gliding_ = false;
  float _timeStart = 0, _timeDuration = 0;
  float _contrastFrom = 1, _contrastTarget = 1;
};

class MK_GaussianBlur : public MK_PostEffectsBase {
 public:
  Material* material();

  void OnRenderImage(const RenderTexture& source, const RenderTexture& destination) override;

  ShaderRef gaussianBlurShader{Shader::Find("GaussianBlur")};
  int iterations = 3;
  /// How much wider each iteration is than the last, in pixels.
  float blurSpread = 0.6f;
  /// It works on a picture this many times smaller.
  int downSample = 2;

  REFLECT(MK_GaussianBlur, (), gaussianBlurShader, iterations, blurSpread, downSample)

 private:
  std::shared_ptr<Material> gaussianBlurMaterial;
};

/// Makes the camera beside it draw the shadows of the scene into a texture.
class MK_BlitToRenderTexture : public ImageEffect {
 public:
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnRenderImage(const RenderTexture& source, const RenderTexture& destination) override;
  /// Nothing casts a shadow: `ShowIn` shows nothing, and costs nothing.
  void OnNothingRendered() override;

  /// The camera's picture while something casts a shadow, and none while nothing does; unless a texture is
  /// given, which it is then copied into, and cleared when nothing casts one.
  RenderTexture myTex;
  /// Shows `myTex` over its rectangle, which must cover the screen, in the frames that cast a shadow: only
  /// the part where shadows fall.
  Ref<Image> ShowIn;

  REFLECT(MK_BlitToRenderTexture, (), ShowIn)

 private:
  void Hide();

  RenderTexture kept_;
  /// A given texture known to hold no shadow.
  std::weak_ptr<const Texture> blank_;
  Sprite shown_;
};
