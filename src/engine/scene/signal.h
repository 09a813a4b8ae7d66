#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/lifetime.h"

namespace engine {

class CloneMap;
class Component;
struct OperationInfo;
struct ReadContext;

/// A reflected operation of a component, bound by name in a template.
///
/// In JSON it is "OnOk", looked for on the object and then on its ancestors, or
/// `{"call": "Select", "on": "../List", "with": 2}`.
class BoundOperation {
 public:
  /// `offered` is the argument unless the template gave one.
  void Call(const Json& offered = {}) const;

  void ReadJson(const Json& json, ReadContext& context);
  void RemapReferences(const CloneMap& clones);

 private:
  Ref<Component> target_;
  const OperationInfo* operation_ = nullptr;
  std::shared_ptr<const Json> argument_;
};

/// The operations that a template binds to a signal: one, or a list.
class BoundOperations {
 public:
  void ReadJson(const Json& json, ReadContext& context);
  void RemapReferences(const CloneMap& clones);

 protected:
  std::vector<BoundOperation> bound_;
};

/// Something that happens to a component. It calls the template's operations, then the handlers in order.
/// A copy has the operations but not the handlers.
template <class... Args>
class Signal : public BoundOperations {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() = default;
  Signal(const Signal& other) : BoundOperations(other) {}
  Signal& operator=(const Signal& other) {
    bound_ = other.bound_;
    return *this;
  }

  void Add(Owner owner, Handler handler) {
    std::erase_if(handlers_, [](const auto& entry) { return !entry.first.IsAlive(); });
    handlers_.emplace_back(owner, std::move(handler));
  }
  void Remove(Owner owner) {
    std::erase_if(handlers_, [&](const auto& entry) { return entry.first == owner; });
  }
  /// Removes the handlers; the template's operations stay.
  void Clear() { handlers_.clear(); }

  void Emit(Args... args) const {
    const auto handlers = handlers_;
    for (const BoundOperation& operation : std::vector(bound_)) operation.Call(Offer(args...));
    for (const auto& [owner, handler] : handlers) {
      if (owner.IsAlive()) handler(args...);
    }
  }

 private:
  static Json Offer([[maybe_unused]] const Args&... args) {
    if constexpr (sizeof...(Args) == 1 && (std::is_convertible_v<Args, Json> && ...) &&
                  !(std::is_pointer_v<Args> || ...)) {
      return Json(args...);
    }
    return {};
  }

  std::vector<std::pair<Owner, Handler>> handlers_;
};

}  // namespace engine
