#pragma once

#include <functional>
#include <optional>

#include "engine/ports/web.h"
#include "foundation/singleton.h"

/// Whether the network may be used.
struct NetworkUtility {
  static bool IsConnectInternet();
  /// A desktop's connection is always a local network's.
  static bool IsConnectLocalNet() { return IsConnectInternet(); }
};

/// A web request with a time-out, counted in frames.
class TorvikHttpRequest {
 public:
  enum class ResponseState { Downloading = -1, Success, Error, Timeout };
  static constexpr const char* TIME_OUT = "TimeOut";

  explicit TorvikHttpRequest(std::string url, std::string postData = {}, Web::Headers headers = {})
      : _url(std::move(url)), _postData(std::move(postData)), _headers(std::move(headers)) {}

  void Send();
  /// Once a frame. A request that times out is aborted.
  void UpdateState(float timeOut);
  std::string GetErrorCode() const { return _www && !_www->error.empty() ? _www->error : TIME_OUT; }
  const WebRequest* GetResponse() const { return _www.get(); }
  float GetProgress() const { return _www ? _www->progress : 0; }
  void DisposeWWW();
  bool CanResend() const { return false; }

  ResponseState State = ResponseState::Downloading;

 private:
  std::string _url;
  std::string _postData;
  Web::Headers _headers;
  int _sendCount = 0;
  float _timer = 0;
  std::shared_ptr<WebRequest> _www;
};

/// Runs requests, and answers each one once. None is sent again.
class TorvikHttpManager : public OrvaneFramework::Singleton<TorvikHttpManager> {
 public:
  /// With the finished request, or with null and what went wrong.
  using OnResponse = std::function<void(const WebRequest* www, const std::string& errorCode)>;

  /// Sent at once.
  std::shared_ptr<TorvikHttpRequest> Get(Owner owner, std::string url, OnResponse onResponse);
  /// Sent in the next update.
  void Post(Owner owner, std::string url, std::string postData, OnResponse onResponse,
            Web::Headers headers = {});

  void OnUpdate() override;

  float TimeOut = 10;
  int MaxRetryCount = 2;

  REFLECT(TorvikHttpManager, (), TimeOut, MaxRetryCount)

 private:
  struct Entry {
    std::shared_ptr<TorvikHttpRequest> request;
    Owner owner;
    OnResponse handler;
  };

  std::vector<Entry> _pendingRequests;
  std::vector<Entry> _dictRequests;
};

/// The game's dealings with its maker. The addresses are in the asset "Config/Network".
class MK_NetworkHost : public OrvaneFramework::Singleton<MK_NetworkHost> {
 public:
  static std::string GetUDID();
  /// `title` is the player's mail address. Nobody is told how it went.
  void SendUserQuestion(const std::string& title, const std::string& content);
  static void RateUs();
};

enum class PostResponseType { None = -1, Success, Error };

/// Checks a feedback message, and passes on the answer of whoever sends it.
class MK_UserQuestionManager : public SimpleSingleton<MK_UserQuestionManager> {
 public:
  void SendUserQuestion(const std::string& title, const std::string& content,
                        std::function<void(bool)> onFinish);
  void OnResponseSendQuestion(PostResponseType responseType, std::string_view data);

 private:
  std::function<void(bool)> onFinishSendQuestion;
};
