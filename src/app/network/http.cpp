/*
 * Sends web requests, polls them once a frame and hands each outcome to its handler, next to a
 * connectivity check and the player's feedback. Gets are sent at once and posts wait for the next
 * `OnUpdate`, but both end in `_dictRequests`, where an entry stays while its state is
 * Downloading. The manager's handlers run from `OnUpdate`, not from within `Get` or `Post`. The
 * feedback in `MK_NetworkHost` goes round this queue and calls `Web::Send` itself.
 * `MK_UserQuestionManager` keeps one handler, which `OnResponseSendQuestion` calls with the
 * outcome.
 */
#include "app/network/http.h"

#include <fmt/chrono.h>

#include "data/profile/user_info_manager.h"
#include "engine/assets/assets.h"
#include "engine/base/time.h"
#include "engine/ports/ports.h"
#include "engine/scene/registry.h"
#include "foundation/time/time_utility.h"
#include "ui/game_setting.h"

namespace {

using Torvik::Construct::MK_UserInfoManager;

struct Addresses {
  std::string FeedbackServer, StorePage, ApplicationId;
  REFLECT(Addresses, (), FeedbackServer, StorePage, ApplicationId)
};

Addresses LoadAddresses() {
  Addresses addresses;
  Assets::LoadRecord("Config/Network", addresses);
  return addresses;
}

// Empty text is blank too, as the search finds nothing in it: "" and " \t" are blank, " a" is not.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == text.npos; }

}  // namespace

REGISTER_COMPONENT(TorvikHttpManager);

bool NetworkUtility::IsConnectInternet() {
  return Ports::device->IsOnline() && MK_GameSetting::Instance()->IsNetworkAvailable;
}

void TorvikHttpRequest::Send() {
  ++_sendCount;
  _timer = 0;
  State = ResponseState::Downloading;
  _www = Web::Send(_url, _postData, _headers);
}

// An answer is looked for before the time, so one that is there in the frame of the time-out still
// counts. The time is compared before the frame is added, and must exceed the limit: with a limit
// of 10 and frames of 5 seconds, the third call still waits at 10, and the fourth times out at 15.
void TorvikHttpRequest::UpdateState(float timeOut) {
  if (_www && _www->done) {
    State = _www->error.empty() ? ResponseState::Success : ResponseState::Error;
  } else if (_timer > timeOut) {
    State = ResponseState::Timeout;
    // With `_www` gone, `GetErrorCode` has no error text to give and answers `TIME_OUT`.
    DisposeWWW();
  } else {
    _timer += Time::Delta();
  }
}

void TorvikHttpRequest::DisposeWWW() {
  if (_www) std::exchange(_www, nullptr)->aborted = true;
}

std::shared_ptr<TorvikHttpRequest> TorvikHttpManager::Get(Owner owner, std::string url,
                                                          OnResponse onResponse) {
  auto request = std::make_shared<TorvikHttpRequest>(std::move(url));
  request->Send();
  _dictRequests.push_back({request, owner, std::move(onResponse)});
  return request;
}

void TorvikHttpManager::Post(Owner owner, std::string url, std::string postData, OnResponse onResponse,
                             Web::Headers headers) {
  _pendingRequests.push_back(
      {std::make_shared<TorvikHttpRequest>(std::move(url), std::move(postData), std::move(headers)), owner,
       std::move(onResponse)});
}

void TorvikHttpManager::OnUpdate() {
  using State = TorvikHttpRequest::ResponseState;
  // The list is emptied before the handlers below run, so a post that one of them makes goes out
  // in the next update.
  for (Entry& entry : std::exchange(_pendingRequests, {}))
    _dictRequests.emplace_back(std::move(entry)).request->Send();
  // A handler may start more requests.
  for (const Entry& entry : std::vector(_dictRequests)) {
    TorvikHttpRequest& request = *entry.request;
    request.UpdateState(TimeOut);
    // A finished request whose owner is gone, or that has no handler, is passed over here but
    // still removed below.
    if (request.State == State::Downloading || !entry.owner.IsAlive() || !entry.handler) continue;
    const bool success = request.State == State::Success;
    Guarded([&] {
      // The response belongs to the request, which the manager lets go after this loop: a handler
      // copies what it needs for later.
      entry.handler(success ? request.GetResponse() : nullptr, success ? "" : request.GetErrorCode());
    });
  }
  // Requests that a handler has just started are still Downloading, and so stay.
  std::erase_if(_dictRequests, [](const Entry& entry) { return entry.request->State != State::Downloading; });
}

std::string MK_NetworkHost::GetUDID() { return Ports::device->Facts().id; }

void MK_NetworkHost::SendUserQuestion(const std::string& title, const std::string& content) {
  auto& info = MK_UserInfoManager::Instance()->Info;
  info.Email = title;
  info.SaveEmail();
  const std::string server = LoadAddresses().FeedbackServer;
  // The mail address has been saved by now, even if there is nowhere to send the question.
  if (server.empty()) return;
  const DeviceFacts& device = Ports::device->Facts();
  const auto now = fmt::gmtime(TimeUtility::ToSeconds(TimeUtility::DeviceNow().time_since_epoch()));
  // Dumped to text below, so "misc" arrives as a string that holds JSON, not as a nested object.
  const Json misc = Json::Object{{"version", Engine::Version()},
                                 {"devicemodel", device.model},
                                 {"operatingsystem", device.operating_system}};
  const Json message =
      Json::Object{{"title", fmt::format("Tamselgo_{}_{}_{:%Y-%m-%d %H:%M:%S}", GetUDID(), title, now)},
                   {"udid", GetUDID()},
                   {"content", content},
                   {"misc", misc.Dump()}};
  Web::Send(server + "/add_feedback", message.Dump(), {{"Content-Type", "application/json"}});
}

void MK_NetworkHost::RateUs() {
  const Addresses addresses = LoadAddresses();
  if (!addresses.StorePage.empty())
    Ports::device->OpenLink(addresses.StorePage + "?id=" + addresses.ApplicationId);
}

void MK_UserQuestionManager::SendUserQuestion(const std::string& title, const std::string& content,
                                              std::function<void(bool)> onFinish) {
  // Two blank fields count as done, with nothing to send; one filled field is enough to go on.
  if (IsBlank(title) && IsBlank(content)) return onFinish(true);
  if (!NetworkUtility::IsConnectInternet() || !MK_UserInfoManager::Instance()->HasUdidRecord()) {
    onFinish(false);
    return Log::Info("Send Failed");
  }
  // There is one slot: a later question replaces the handler of an earlier one.
  onFinishSendQuestion = std::move(onFinish);
  // The address and the message are the player's own, and stay out of the log.
  Log::Info("User question title ({} bytes)", title.size());
  Log::Info("User question content ({} bytes)", content.size());
}

void MK_UserQuestionManager::OnResponseSendQuestion(PostResponseType responseType,
                                                    std::string_view /*data*/) {
  // None is no outcome yet, and leaves the handler waiting.
  if (responseType == PostResponseType::None) return;
  const bool success = responseType == PostResponseType::Success;
  Log::Write(LogLevel::Info, success ? "send question success" : "send question error");
  if (onFinishSendQuestion) onFinishSendQuestion(success);
}
