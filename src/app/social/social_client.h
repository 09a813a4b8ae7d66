/*
 * Puts one abstract port between the game and a social network, with a local implementation that
 * answers by itself. MK_SocialNetUtility keeps no state: it shapes the arguments and forwards them
 * to whichever client SocialClient::Current returns, and the outcome reaches the callback as a
 * SocialResult. The login token and the started flag belong to the client.
 */
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct AccessToken {
  std::string UserId;
  std::vector<std::string> Permissions;
};

// No field says that a call succeeded. It follows from an empty Error and a filled RawResult, so a
// default-constructed result counts as failed.
struct SocialResult {
  std::string Error;
  bool Cancelled = false;
  std::string RawResult;
  /// Of a login.
  AccessToken Token;
};

/// The port to a social network. Answers come on the main thread, in a later frame.
class SocialClient {
 public:
  using Texts = std::vector<std::string>;
  using OnResult = std::function<void(const SocialResult&)>;

  // Callers fill this with designated initializers, which must follow the order of declaration: a
  // field moved here breaks them.
  struct Request {
    std::string message;
    Texts recipients, filters, excluded_ids;
    int max_recipients = 0;
    std::string data, title;
  };
  // ShareApp fills this by position. All four are strings, so a changed order would still compile
  // and mix them up.
  struct Link {
    std::string address, title, description, picture;
  };

  /// The local one, unless `port` is set.
  static SocialClient& Current();
  // Not owned here. Current dereferences it at each call, so the object must live as long as it is
  // set.
  static inline SocialClient* port = nullptr;

  virtual ~SocialClient() = default;
  virtual void SelectApplication(int index) = 0;
  // The default for `on_visibility` exists only in this declaration. A call made through
  // LocalSocialClient itself has to pass both arguments.
  virtual void Initialize(std::function<void()> on_done, std::function<void(bool)> on_visibility = {}) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void ActivateApplication() = 0;
  virtual void LogIn(Texts permissions, bool for_publishing, OnResult on_result) = 0;
  virtual void LogOut() = 0;
  /// None while nobody is logged in.
  virtual std::optional<AccessToken> CurrentToken() const = 0;
  virtual void Query(const std::string& query, OnResult on_result) = 0;
  virtual void SendRequest(const Request& request, OnResult on_result) = 0;
  virtual void ShareLink(const Link& link, OnResult on_result) = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void LogEvent(const std::string& name, std::optional<float> value,
                        const std::map<std::string, std::string>& fields) = 0;
};

/// A network of one player. Each call succeeds, unless an answer has been scripted for it.
class LocalSocialClient : public SocialClient {
 public:
  void SelectApplication(int index) override { Note("application " + std::to_string(index)); }
  void Initialize(std::function<void()> on_done, std::function<void(bool)> on_visibility) override;
  // Still false in the frame that calls Initialize, since the flag is set with the deferred
  // answer.
  bool IsInitialized() const override { return initialized_; }
  void ActivateApplication() override { Note("activate"); }
  void LogIn(Texts permissions, bool for_publishing, OnResult on_result) override;
  void LogOut() override { token_.reset(); }
  std::optional<AccessToken> CurrentToken() const override { return token_; }
  void Query(const std::string& query, OnResult on_result) override { Answer(query, std::move(on_result)); }
  void SendRequest(const Request& request, OnResult on_result) override {
    Answer("request " + request.title, std::move(on_result));
  }
  void ShareLink(const Link& link, OnResult on_result) override {
    Answer("share " + link.address, std::move(on_result));
  }
  void SetUserId(const std::string& /*id*/) override { Note("user id"); }
  void LogEvent(const std::string& name, std::optional<float>,
                const std::map<std::string, std::string>&) override {
    // Only the name is logged; the value and the fields are dropped.
    Note("event " + name);
  }

  /// Given to the next calls, in order.
  std::deque<SocialResult> ScriptedAnswers;

 private:
  static void Note(const std::string& call);
  // Logins, queries, requests and shared links come through here, and each takes one scripted
  // answer, even when it has no callback. Starting and logging out take none.
  void Answer(const std::string& call, OnResult on_result);

  bool initialized_ = false;
  std::optional<AccessToken> token_;
};

namespace OrvaneFramework {

/// The questions that the game may ask of the social network.
class MK_SocialNetUtility {
 public:
  using OnResult = SocialClient::OnResult;
  using Texts = SocialClient::Texts;
  using Text = const std::string&;

  static bool IsLoggedIn() { return Client().CurrentToken().has_value(); }
  static void InitSDK(std::function<void()> onInitialized) { Client().Initialize(std::move(onInitialized)); }
  static void LogInWithDefaultPermission(OnResult then) {
    LogInWithPermission({"public_profile", "email"}, then);
  }
  static void LogInWithPermission(Texts permissions, OnResult then) {
    Client().LogIn(permissions, false, then);
  }
  static void LogInWithPublishPermission(Texts permissions, OnResult then) {
    Client().LogIn(permissions, true, then);
  }
  static void LogOut() { Client().LogOut(); }

  static void GetSocialNetInfo(Text query, OnResult then) { Client().Query(query, then); }
  static void GetBasicSocialNetInfo(Text socialNetID, OnResult then) {
    // The id "42" gives "/42/?fields=name,id,picture.type(normal)".
    GetSocialNetInfo("/" + socialNetID + "/?fields=name,id,picture.type(normal)", then);
  }
  static void GetBasicSelfInfo(OnResult then) {
    GetSocialNetInfo("/me/?fields=name,email,id,picture.type(normal)", then);
  }
  static void GetFriendsInfo(OnResult then) {
    GetSocialNetInfo("me/friends?fields=name,id,picture.type(normal)&limit=5000", then);
  }
  static void GetInvitableFriendsInfo(OnResult then) {
    GetSocialNetInfo("/me/invitable_friends?fields=name,id,picture.type(normal)&limit=5000", then);
  }

  static void InviteFriends(Texts tokens, Text title, Text content, OnResult then) {
    Client().SendRequest({.message = content, .recipients = tokens, .title = title}, then);
  }
  static void ShareInformation(Text title, Text content, OnResult then) {
    // Nobody is named as recipient; the filter takes the place of the list that InviteFriends
    // passes.
    Client().SendRequest({.message = content, .filters = {"app_users"}, .title = title}, then);
  }
  static void ShareApp(Text title, Text content, Text contentUri, Text photoUri, OnResult then) {
    Client().ShareLink({contentUri, title, content, photoUri}, then);
  }
  // Cancelled is not looked at: a cancelled result with no Error and "{}" as its response is valid
  // here. A caller that cares must test it as well, as LocalSocialClient::LogIn does.
  static bool ResultValid(const SocialResult& result) {
    return result.Error.empty() && !result.RawResult.empty();
  }

 private:
  // Asked for anew at each call, so a change of `port` takes effect at once.
  static SocialClient& Client() { return SocialClient::Current(); }
};

}  // namespace OrvaneFramework
