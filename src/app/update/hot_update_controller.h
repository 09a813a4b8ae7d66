#pragma once

// TODO(unbuilt): only what its owner needs.
class MK_HotUpdateController {
 public:
  void Start() {}
};
