#pragma once

#include <functional>
#include <string>
#include <typeindex>

#include "foundation/prelude.h"

namespace OrvaneFramework {

/// Base of every event. An event's class is its identity. Listeners must not hold on to it.
struct OrvaneGameEvent {
  virtual ~OrvaneGameEvent() = default;
};

struct ShowNextPanel : OrvaneGameEvent {};

/// The event bus. Raising calls the listeners of exactly one class, at once, in the order they joined.
/// A raise calls those who listened when it began, unless their owner has died since. Listeners last as long
/// as the game's run: a start of the game after its engine has gone finds none of the run before, also of an
/// owner that still lives, as a plain singleton does until that run first asks for it.
class OrvaneEventManager {
 public:
  using EventDelegate = std::function<void(const OrvaneGameEvent&)>;

  static OrvaneEventManager* Instance() { return &Immortal<OrvaneEventManager>(); }

  /// The handler takes the event, or nothing. Adding the same lambda for the same owner again does nothing.
  /// With `igoreExist` it displaces all other listeners of the class.
  template <class E, class Handler>
  static void AddListener(Owner owner, Handler handler, bool igoreExist = false) {
    Add({typeid(E), owner, typeid(Handler).name()}, Wrap<E>(std::move(handler)), igoreExist);
  }
  template <class E, class T, class Method>
  requires std::is_member_function_pointer_v<Method>
  static void AddListener(T* target, Method method, bool igoreExist = false) {
    Add({typeid(E), target, BytesOf(method)}, Wrap<E>(std::bind_front(method, target)), igoreExist);
  }

  /// All of that owner's listeners of the class.
  template <class E>
  static void RemoveListener(Owner owner) {
    Remove({typeid(E), owner, ""});
  }
  template <class E, class T, class Method>
  static void RemoveListener(T* target, Method method) {
    Remove({typeid(E), target, BytesOf(method)});
  }
  static void RemoveListeners(Owner owner);

  /// To the listeners of `E`, even if the event is of a class derived from it. A family of events that
  /// share their listeners names its base as `RaisedAs`.
  template <std::derived_from<OrvaneGameEvent> E>
  static void Raise(const E& event) {
    if constexpr (requires { typename E::RaisedAs; }) {
      Dispatch(typeid(typename E::RaisedAs), event);
    } else {
      Dispatch(typeid(E), event);
    }
  }
  /// To the listeners of the event's own class.
  static void Raise(const OrvaneGameEvent& event) { Dispatch(typeid(event), event); }

 private:
  struct Identity {
    std::type_index event;
    Owner owner;
    std::string handler;

    bool operator==(const Identity&) const = default;
  };
  struct Listener;
  struct Chains;

  template <class E, class Handler>
  static EventDelegate Wrap(Handler handler) {
    return [handler = std::move(handler)]([[maybe_unused]] const OrvaneGameEvent& event) mutable {
      if constexpr (std::is_invocable_v<Handler&, const E&>) {
        handler(static_cast<const E&>(event));
      } else {
        handler();
      }
    };
  }
  template <class Method>
  static std::string BytesOf(const Method& method) {
    return {reinterpret_cast<const char*>(&method), sizeof method};
  }

  static void Add(Identity identity, EventDelegate call, bool displace);
  static void Remove(const Identity& identity);
  static void Dispatch(std::type_index event_class, const OrvaneGameEvent& event);
};

}  // namespace OrvaneFramework

using OrvaneFramework::OrvaneEventManager;
using OrvaneFramework::OrvaneGameEvent;

// The bus, for short.

template <class E, class Who, class Handler>
void Listen(Who owner, Handler handler) {
  OrvaneEventManager::AddListener<E>(owner, std::move(handler));
}

inline void StopListening(Owner owner) { OrvaneEventManager::RemoveListeners(owner); }

template <class E>
void Raise(const E& event) {
  OrvaneEventManager::Raise(event);
}
