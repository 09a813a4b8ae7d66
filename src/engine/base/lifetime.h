#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace engine {

/// Names one span of life. It stays safe to ask long after the thing has gone. Main thread only.
class Life {
 public:
  /// A life that has already ended.
  constexpr Life() = default;
  /// The life of the game's run, from the start of its engine to its end. A process that starts the game
  /// again, as the tests do, starts a new one.
  static Life OfApplication() { return Life(0, generations_[0]); }
  /// Ends the run's life, with every callback that it owns, as the engine goes. Its generations stay even, as
  /// the ended life that a `Life` starts as has the generation 1 of the same slot.
  static void EndApplication() { generations_[0] += 2; }
  static Life Begin();
  void End();

  bool IsAlive() const { return generations_[slot_] == generation_; }
  bool operator==(const Life&) const = default;

 private:
  constexpr Life(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}

  static uint32_t generations_[];
  uint32_t slot_ = 0;
  uint32_t generation_ = 1;
};

/// Base of everything that a `Ref` can point at or that can own a callback.
class Tracked {
 public:
  Tracked() = default;
  Tracked(const Tracked&) {}
  Tracked& operator=(const Tracked&) { return *this; }

  /// Drops every timer, tween, routine and listener that this object owns so far.
  void DisownCallbacks() { term_.End(); }

 protected:
  ~Tracked() { Expire(); }
  /// Makes every `Ref` and `Owner` of this object test false, ahead of its destructor.
  void Expire() {
    life_.End();
    term_.End();
  }

 private:
  friend class Owner;
  friend class Scene;
  template <class T>
  friend class Ref;

  Life CurrentTerm() const;

  Life life_ = Life::Begin();
  mutable Life term_;
};

/// Thrown by the use of a dead `Ref`. The frame loop logs it and goes on.
class DeadRef : public std::logic_error {
 public:
  using std::logic_error::logic_error;
  [[noreturn]] static void Throw(const std::type_info& pointer_type);
};

/// A weak handle: null once its object is destroyed. It converts to and from a plain pointer.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : object_(object), life_(object ? static_cast<const Tracked*>(object)->life_ : Life()) {}
  template <std::derived_from<T> U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const { return life_.IsAlive() ? object_ : nullptr; }
  operator T*() const { return Get(); }
  T& operator*() const { return *operator->(); }
  T* operator->() const {
    if (!life_.IsAlive()) DeadRef::Throw(typeid(T*));
    return object_;
  }

 private:
  T* object_ = nullptr;
  Life life_;
};

/// Whom a callback belongs to. The callback is skipped once its owner was destroyed or despawned.
class Owner {
 public:
  /// Nobody: a callback with this owner never runs.
  Owner() = default;
  Owner(const Tracked* object) : life_(object ? object->CurrentTerm() : Life()) {}
  template <class T>
  Owner(const Ref<T>& object) : Owner(object.Get()) {}

  /// For work that outlasts whoever starts it, until the engine goes. Such a callback captures values only.
  static Owner Application() { return Owner(Life::OfApplication()); }
  /// For what a pooled object sets up once and keeps across despawns.
  static Owner UntilDestroyed(const Tracked* object) { return Owner(object->life_); }

  bool IsAlive() const { return life_.IsAlive(); }
  bool operator==(const Owner&) const = default;

 private:
  explicit Owner(Life life) : life_(life) {}

  Life life_;
};

/// The one `T` of the process. It is never destroyed, so other statics may use it while they go.
template <class T>
T& Immortal() {
  static T* const instance = new T();
  return *instance;
}

/// The one `T` of the game's run: a start of the game after its engine has gone (in the same process, as in
/// the tests) finds a new one, and nothing that the run before left in it.
template <class T>
T& OfThisRun() {
  struct Kept {
    std::unique_ptr<T> value;
    Life run;
  };
  Kept& kept = Immortal<Kept>();
  if (!kept.value || !kept.run.IsAlive()) {
    kept.value = std::make_unique<T>();
    kept.run = Life::OfApplication();
  }
  return *kept.value;
}

/// A static value of the game's run, as a class member or a global: a start of the game after its engine has
/// gone finds it as it was first made, whatever the run before wrote to it.
template <class T>
class ThisRun {
 public:
  ThisRun() requires std::default_initializable<T> : initial_() {}
  ThisRun(T initial) : initial_(std::move(initial)) {}
  ThisRun(const ThisRun&) = delete;
  ThisRun& operator=(const ThisRun& other) { return *this = other.Get(); }

  T& Get() const {
    if (!run_.IsAlive()) {
      value_ = initial_;
      run_ = Life::OfApplication();
    }
    return value_;
  }
  operator T&() const { return Get(); }
  template <class U>
  requires std::assignable_from<T&, U&&> ThisRun& operator=(U&& value) {
    Get() = std::forward<U>(value);
    return *this;
  }
  template <class K>
  decltype(auto) operator[](K&& key) const {
    return Get()[std::forward<K>(key)];
  }
  template <class U = T>
  requires std::ranges::range<U>
  auto begin() const { return std::begin(Get()); }
  template <class U = T>
  requires std::ranges::range<U>
  auto end() const { return std::end(Get()); }
  bool operator!() const { return !Get(); }
  template <class U = T>
  requires requires(U& value) { *value; }
  decltype(auto) operator*() const { return *Get(); }
  template <class U>
  bool operator==(const U& other) const {
    return Get() == other;
  }
  /// Reaches through a value that points, and into one that does not.
  decltype(auto) operator->() const {
    if constexpr (requires(T & value) { value.operator->(); })
      return Get();
    else if constexpr (std::is_pointer_v<T>)
      return Get();
    else
      return &Get();
  }

 private:
  const T initial_;
  mutable T value_ = initial_;
  mutable Life run_;
};

}  // namespace engine
