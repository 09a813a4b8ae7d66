#pragma once

#include <algorithm>
#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "foundation/singleton.h"

namespace OrvaneFramework {

/// For a pooled object that wants to know when it is handed out and given back.
class IObjectPoolCallbackHandler {
 public:
  virtual ~IObjectPoolCallbackHandler() = default;
  virtual void OnSpawn() = 0;
  virtual void OnDespawn() = 0;
};

/// Idle objects of one class, handed out again oldest first.
class SingleTypeObjectPool {
 public:
  template <class T>
  std::shared_ptr<T> Alloc() {
    if (_cachedObjects.empty()) _cachedObjects.push_back(std::make_shared<T>());
    const auto object = std::static_pointer_cast<T>(std::move(_cachedObjects.front()));
    _cachedObjects.pop_front();
    if constexpr (std::derived_from<T, IObjectPoolCallbackHandler>) object->OnSpawn();
    return object;
  }

  template <class T>
  void Recycle(const std::shared_ptr<T>& object) {
    if constexpr (std::is_polymorphic_v<T>) {
      if (const auto handler = std::dynamic_pointer_cast<IObjectPoolCallbackHandler>(object))
        handler->OnDespawn();
      _cachedObjects.push_back(std::dynamic_pointer_cast<void>(object));
    } else {
      _cachedObjects.push_back(object);
    }
  }

  void Clear() { _cachedObjects.clear(); }

 private:
  std::deque<std::shared_ptr<void>> _cachedObjects;
};

/// A pool for each class of plain object. An object goes back to the pool of its most derived class.
class ObjectPool : public Singleton<ObjectPool> {
 public:
  template <class T>
  std::shared_ptr<T> Alloc() {
    return _cachedObjects[typeid(T)].template Alloc<T>();
  }
  template <class T>
  void Recycle(const std::shared_ptr<T>& object) {
    _cachedObjects[typeid(*object)].Recycle(object);
  }
  void Clear() { _cachedObjects.clear(); }

 private:
  std::map<std::type_index, SingleTypeObjectPool> _cachedObjects;
};

}  // namespace OrvaneFramework

/// An item of a `MK_SimplePool`. Its user gives it back by clearing the flag.
struct ISimplePoolItem {
  bool isUsed = false;
};

/// Reusable items that never move. It doubles when all are in use, and never shrinks.
template <std::derived_from<ISimplePoolItem> T>
class MK_SimplePool {
 public:
  explicit MK_SimplePool(int capacity = _minCapacity) { FillItems(0, std::max(capacity, _minCapacity)); }

  /// The first free item, marked as used.
  T* Get() {
    const auto index = std::ranges::find(_list, false, &T::isUsed) - _list.begin();
    if (index == Capacity()) {
      FillItems(Capacity(), 2 * Capacity());
      Log::Info("SimplePool extend capacity to {}", Capacity());
    }
    _list[index].isUsed = true;
    return &_list[index];
  }
  void FillItems(int start, int capacity) { _list.resize(_list.size() + std::max(capacity - start, 0)); }
  int Capacity() const { return static_cast<int>(_list.size()); }
  /// Whether an item in use answers yes.
  bool AnyUsed(const std::function<bool(const T&)>& answers) const {
    return std::ranges::any_of(_list, [&](const T& item) { return item.isUsed && answers(item); });
  }

 private:
  static constexpr int _minCapacity = 4;

  std::deque<T> _list;
};

namespace DravoUtils {

/// Scratch lists. Each is emptied by the next request for it.
class TempValuePool {
 public:
  static std::vector<std::string>& GetTmpStringList() { return Emptied<std::string>(); }
  static std::vector<unsigned>& GetTmpUintList() { return Emptied<unsigned>(); }
  static std::vector<int>& GetTmpIntList() { return Emptied<int>(); }
  static std::vector<float>& GetTmpFloatList() { return Emptied<float>(); }
  static std::vector<std::any>& GetTmpObjectList() { return Emptied<std::any>(); }
  static std::vector<Vec3>& GetTmpVector3List() { return Emptied<Vec3>(); }

 private:
  template <class T>
  static std::vector<T>& Emptied() {
    static std::vector<T> list;
    list.clear();
    return list;
  }
};

}  // namespace DravoUtils
