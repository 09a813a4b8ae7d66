#pragma once

#include <string>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "support/engine_test.h"

/// For tests that work interface objects with the pointer.
class WidgetTest : public EngineTest {
 protected:
  using EngineTest::Tap;
  void Tap(const engine::SceneObject* object) { Tap(PositionOf(*object)); }

  /// Under a canvas of its own, and one frame old.
  engine::SceneObject* BuildWidget(const std::string& json) {
    Build(R"({"Camera": {"IsMain": true}})");
    engine::SceneObject* canvas = Build(R"({"Canvas": {}, "children": {"Widget": )" + json + "}}");
    Step(1);
    return canvas->Child(0);
  }

  /// From the object's pivot, by so many canvas units. The first pixels only begin the drag.
  void DragBy(const engine::SceneObject* object, engine::Vec2 by) {
    constexpr int kFrames = 20;
    const engine::Vec2 from = engine::Canvas::ScreenPosition(object);
    const engine::Vec2 to = from + by * object->GetComponentInParent<engine::Canvas>()->ScaleFactor();
    engine::Input::QueuePress(from);
    for (int frame = 0; frame <= kFrames; ++frame) {
      if (frame > 0) engine::Input::QueueMove(engine::Lerp(from, to, static_cast<float>(frame) / kFrames));
      Step(1);
    }
    engine::Input::QueueRelease(to);
    Step(1);
  }
};
