#pragma once

#include <functional>
#include <string>

#include "app/social/social_client.h"
#include "foundation/singleton.h"

namespace engine {
struct Texture;
}

enum class SocialAccountType { SocialNet, Microblog };
enum class ShareType { Unknown, Screenshot, Postcard };

class ISocialAccount {
 public:
  /// With success, and the reason of a failure.
  using Finished = std::function<void(bool, const std::string&)>;

  virtual ~ISocialAccount() = default;
  virtual void Login(Finished onFinish) = 0;
  virtual void Logout(Finished onFinish) = 0;
};

/// Links the profile to the social network. A second operation displaces one that is still waiting.
class SocialNetAccount : public ISocialAccount {
 public:
  void Login(Finished onFinish) override;
  void Logout(Finished onFinish) override;

  void OnLoginFbSucceed(const AccessToken& token);
  void OnLoginFbFailed(bool isCancel, const std::string& errorInfo);
  void OnRepSocialAccount(bool isBind, const std::string& fbId);
  void OnResponseBindSocialAccount(const std::string& fbId) { OnRepSocialAccount(true, fbId); }
  void OnResponseUnbindSocialAccount() { OnRepSocialAccount(false, ""); }

 private:
  void Finish(bool success, const std::string& reason);

  Finished _onFinishSocialData;
};

class SocialAccountManager : public SimpleSingleton<SocialAccountManager> {
 public:
  ISocialAccount* GetSocialNetAccount() { return &_socialNetAccount; }
  /// The account's key.
  static std::string GetSocialAccount(SocialAccountType type, const std::string& id) {
    return type == SocialAccountType::SocialNet ? "fb_" + id : id;
  }

 private:
  SocialNetAccount _socialNetAccount;
};

/// Starts the social client when it is first needed, and logs in and out.
class SocialNetManager : public SimpleSingleton<SocialNetManager> {
 public:
  using OnFbLoginSucceed = std::function<void(const AccessToken&)>;
  using OnFbLoginFailed = std::function<void(bool isCancel, const std::string& errorInfo)>;

  static constexpr int RewardId = 20001;
  static constexpr int LoginRewardCount = 1000;
  static inline const std::map<ShareType, int> shareRewardDict = {{ShareType::Screenshot, 100},
                                                                  {ShareType::Postcard, 100}};

  void InitSDK();
  void FbLogin(OnFbLoginSucceed onFbLoginSucceed, OnFbLoginFailed onFbLoginFailed);
  void FbLogout();
  /// The game stands still while the client's window hides it.
  static void OnHideStage(bool isGameShown);

  // Pictures are not shared yet.
  void ShareImage(const Sprite* /*image*/, ShareType /*type*/) {}
  void ShareScreenshot(const Texture* /*texture*/, ShareType /*type*/) {}
  static bool IsShowShareBonus();
  /// The items, and their counts.
  static std::vector<std::vector<int>> GetLoginRewards() { return {{RewardId}, {LoginRewardCount}}; }

  std::string SocialNetId;
  ShareType currentShareType = ShareType::Unknown;

 private:
  void StartClient(std::function<void()> then);
  void CallFbLogin(OnFbLoginSucceed onFbLoginSucceed, OnFbLoginFailed onFbLoginFailed);

  bool _hasInitFb = false;
  bool _isLogin = false;
};

/// Waits for the player's data, then takes up their test group.
class MK_LoginManager : public SimpleSingleton<MK_LoginManager> {
 public:
  void Login();
  void FinishDownloading();

  bool IsDownloading = false;
};

/// Where a phone's side of the application would send its messages.
class MK_NativeCallback : public Component {
 public:
  void OnCreate() override { Scene::KeepAcrossScenes(Object()); }
  void GiveShareReward(const std::string& /*message*/) {}

  REFLECT(MK_NativeCallback, (), GiveShareReward)
};
