#pragma once

#include <functional>
#include <string>

#include "foundation/singleton.h"

class ISocialAccount {
 public:
  /// With success, and the reason of a failure.
  using Finished = std::function<void(bool, const std::string&)>;

  virtual ~ISocialAccount() = default;
  virtual void Login(Finished onFinish) = 0;
  virtual void Logout(Finished onFinish) = 0;
};

// TODO(unbuilt): there is no account yet.
class SocialAccountManager : public SimpleSingleton<SocialAccountManager> {
 public:
  ISocialAccount* GetSocialNetAccount() { return nullptr; }
};
