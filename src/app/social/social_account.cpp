/*
 * Carries a social login or logout from the game to the client, and the outcome into the profile.
 * SocialNetAccount hands a login to SocialNetManager, which starts the client first when needed;
 * the answer comes back through the bound callbacks. The caller's handler waits in
 * _onFinishSocialData meanwhile, and Finish is where it is called. MK_LoginManager stands apart
 * and handles the download of the player's data.
 */
#include "app/social/social_account.h"

#include "app/ab_test_manager.h"
#include "app/network/http.h"
#include "data/game_data_manager.h"
#include "data/profile/user_info_manager.h"
#include "engine/base/time.h"
#include "engine/scene/registry.h"
#include "foundation/time/time_utility.h"

namespace {

using Torvik::Construct::MK_UserInfoManager;

constexpr const char* kOffline = "No Internet access";

}  // namespace

REGISTER_COMPONENT(MK_NativeCallback);

void SocialNetAccount::Login(Finished onFinish) {
  if (!NetworkUtility::IsConnectInternet()) return onFinish(false, kOffline);
  _onFinishSocialData = std::move(onFinish);
  SocialNetManager::Instance()->FbLogin(std::bind_front(&SocialNetAccount::OnLoginFbSucceed, this),
                                        std::bind_front(&SocialNetAccount::OnLoginFbFailed, this));
}

// The link is tested before the connection, so an unlinked player hears the same reason online and
// offline. No answer is awaited here: the handler is called before this returns.
void SocialNetAccount::Logout(Finished onFinish) {
  if (!MK_UserInfoManager::Instance()->Info.HasLoginFb) return onFinish(false, "User not logined");
  if (!NetworkUtility::IsConnectInternet()) return onFinish(false, kOffline);
  _onFinishSocialData = std::move(onFinish);
  SocialNetManager::Instance()->FbLogout();
  OnResponseUnbindSocialAccount();
}

void SocialNetAccount::OnLoginFbSucceed(const AccessToken& token) {
  // The answer arrives some time after Login made the same test, and the connection may have gone
  // since.
  if (!NetworkUtility::IsConnectInternet()) return OnLoginFbFailed(false, "Login failed, no internet");
  SocialNetManager::Instance()->SocialNetId = token.UserId;
  auto& info = MK_UserInfoManager::Instance()->Info;
  info.FBLoginTick = TimeUtility::ToCalendarTicks(TimeUtility::DeviceNow());
  info.SaveFBLoginTick();
  OnResponseBindSocialAccount(token.UserId);
}

void SocialNetAccount::OnLoginFbFailed(bool isCancel, const std::string& errorInfo) {
  Finish(false, isCancel ? "User canceled" : errorInfo);
}

void SocialNetAccount::OnRepSocialAccount(bool isBind, const std::string& fbId) {
  MK_UserInfoManager::Instance()->OverwriteFbId(isBind, fbId);
  Finish(true, "");
}

void SocialNetAccount::Finish(bool success, const std::string& reason) {
  // The member is emptied before the call, so a handler may start another login or logout without
  // its new handler being wiped. A second Finish finds nothing to call.
  if (const Finished handler = std::exchange(_onFinishSocialData, nullptr)) handler(success, reason);
}

void SocialNetManager::StartClient(std::function<void()> then) {
  SocialClient::Current().Initialize([this, then] {
    // Set before `then` runs, so that a login begun from there does not start the client again.
    _hasInitFb = true;
    SocialClient::Current().ActivateApplication();
    then();
  });
}

void SocialNetManager::InitSDK() {
  if (SocialClient::Current().IsInitialized()) return SocialClient::Current().ActivateApplication();
  StartClient([] {
    // With nobody logged in, the empty token has no permissions and the loop logs nothing.
    const AccessToken token = SocialClient::Current().CurrentToken().value_or(AccessToken());
    for (const std::string& permission : token.Permissions) Log::Info("{}", permission);
  });
}

void SocialNetManager::FbLogin(OnFbLoginSucceed onFbLoginSucceed, OnFbLoginFailed onFbLoginFailed) {
  // Both callbacks are captured by value, because StartClient may run this after FbLogin has
  // returned.
  const auto log_in = [=, this] { CallFbLogin(onFbLoginSucceed, onFbLoginFailed); };
  _hasInitFb ? log_in() : StartClient(log_in);
}

void SocialNetManager::CallFbLogin(OnFbLoginSucceed onFbLoginSucceed, OnFbLoginFailed onFbLoginFailed) {
  SocialClient::Current().LogIn({"public_profile"}, false, [=, this](const SocialResult& result) {
    // A cancelled login can come with an empty Error, so both are tested before the response
    // itself.
    if (!result.Error.empty() || result.Cancelled) return onFbLoginFailed(result.Cancelled, result.Error);
    if (result.RawResult.empty()) return onFbLoginFailed(false, "Empty response");
    _isLogin = true;
    onFbLoginSucceed(result.Token);
  });
}

void SocialNetManager::FbLogout() {
  if (_isLogin) SocialClient::Current().LogOut();
}

void SocialNetManager::OnHideStage(bool isGameShown) { Time::SetScale(isGameShown ? 1 : 0); }

bool SocialNetManager::IsShowShareBonus() {
  return MK_UserInfoManager::Instance()->Info.ShareCountToday <= 0;
}

void MK_LoginManager::Login() {
  using namespace Torvik::Construct;
  // Raised before the fetch, or a callback that ran at once would have its false overwritten.
  IsDownloading = true;
  MK_GameDataManager::Instance()->FetchData([this] { FinishDownloading(); });
}

void MK_LoginManager::FinishDownloading() {
  using namespace OrvaneFramework;
  // The group is set before the flag falls, so whoever sees IsDownloading false finds the group in
  // place.
  ABTestManager::Instance()->SetABTestGroup(
      static_cast<ABTestType>(MK_UserInfoManager::Instance()->Info.ABTestId));
  IsDownloading = false;
}
