#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "foundation/prelude.h"

/// Owns the model objects of the level in play: boards, cells, nodes, keys, layers and pop groups. They point
/// at each other with plain pointers and stay readable, dead or alive, until the puzzle scene has gone.
class LevelArena final : public Tracked {
 public:
  template <class T, class... Args>
  static T* New(Args&&... args) {
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    T* const pointer = object.get();
    Current().objects_.push_back(std::move(object));
    return pointer;
  }

  /// The level's one `T`, made on first use: the home of state that must not reach the next level.
  template <class T>
  static T& Shared() {
    for (const auto& [type, object] : Current().shared_) {
      if (type == typeid(T)) return *static_cast<T*>(object);
    }
    T* const object = New<T>();
    Current().shared_.emplace_back(typeid(T), object);
    return *object;
  }

  static LevelArena& Current();
  /// Starts an empty arena. The old one lives until the next frame, so that its views can go first.
  static void Retire();

  ~LevelArena();

 private:
  std::vector<std::shared_ptr<void>> objects_;
  std::vector<std::pair<std::type_index, void*>> shared_;
};

/// The owner of callbacks that run as long as the level does.
inline Owner LevelOwner() { return &LevelArena::Current(); }
