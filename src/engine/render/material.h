#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/sprite.h"
#include "engine/scene/component.h"

namespace engine {

class Json;
struct ReadContext;

/// A program from "Shaders/<name>". It lives for ever. See docs/effects.md.
struct Shader {
  /// Null when there is none.
  static const Shader* Find(std::string_view name);
  /// Values that every shader sees.
  static std::map<std::string, float>& Globals();

  bool IsSupported() const;

  std::string name;
  std::string source;
};

/// A shader as a template names it.
struct ShaderRef {
  void ReadJson(const Json& json, ReadContext& context);

  const Shader* shader = nullptr;
};

/// A shader with values for its uniforms.
struct Material {
  const Shader* shader = nullptr;
  std::map<std::string, float> floats;
};

/// A picture that lives in the renderer, to draw into and from.
using RenderTexture = std::shared_ptr<const Texture>;

RenderTexture MakeRenderTexture(int width, int height);
/// Holds whatever its last user left. Letting go of it hands it back.
RenderTexture TemporaryRenderTexture(int width, int height);
/// Leaves nothing in it: every pixel clear.
void ClearRenderTexture(const RenderTexture& texture);
/// Replaces all of `destination` with `source`, stretched, through a pass of the material if there is one.
void Blit(const RenderTexture& source, const RenderTexture& destination, const Material* material = nullptr,
          int pass = 0);

/// Beside a camera, it changes the picture as it stands once that camera has drawn.
class ImageEffect : public Component {
 public:
  virtual void OnRenderImage(const RenderTexture& source, const RenderTexture& destination) = 0;
  /// Its camera had nothing to draw, and drew nothing: no picture comes this frame.
  virtual void OnNothingRendered() {}

  /// Where the source of `OnRenderImage` holds anything, in screen pixels from the lower left: all of the
  /// screen, unless its camera draws only some layers.
  Rect SourceArea;
};

}  // namespace engine
