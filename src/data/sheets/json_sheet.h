#pragma once

#include "engine/base/serialize.h"

/// A configuration sheet that is written as JSON.
class BaseJsonSheet {
 public:
  virtual ~BaseJsonSheet() = default;

  /// After `InitDictionary`.
  virtual void Init() {}
  /// Once its fields have been read.
  virtual void InitDictionary() {}

 protected:
  BaseJsonSheet() = default;
};
