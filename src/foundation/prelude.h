#pragma once

#include "engine/base/lifetime.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/reflect.h"

namespace engine {
class Animator;
class Button;
class Camera;
class Canvas;
class CanvasGroup;
class Component;
class Drawable;
class Image;
class Json;
class SceneObject;
class SpriteRenderer;
class Text;
struct Sprite;
}  // namespace engine

// The game is written in its engine's words, and nothing else links against either.
using namespace engine;
