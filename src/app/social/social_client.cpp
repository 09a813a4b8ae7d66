/*
 * Answers the social port without any network: Answer takes the next scripted result or a plain
 * success, and Later delivers it in a following frame. LogIn wraps the caller's callback, so the
 * token is stored before the caller hears of it.
 */
#include "app/social/social_client.h"

#include "engine/scene/routine.h"
#include "foundation/prelude.h"

namespace {

// `work` is taken by value, so the coroutine holds its own copy across the wait.
Routine NextFrameDo(std::function<void()> work) {
  co_await NextFrame();
  work();
}

void Later(std::function<void()> work) {
  RoutineRunner::Instance().Start(Owner::Application(), NextFrameDo(std::move(work)));
}

}  // namespace

SocialClient& SocialClient::Current() { return port ? *port : Immortal<LocalSocialClient>(); }

void LocalSocialClient::Note(const std::string& call) { Log::Info("[LocalSocialClient] {}", call); }

// It has no window, so the game is never hidden.
void LocalSocialClient::Initialize(std::function<void()> on_done,
                                   std::function<void(bool)> /*on_visibility*/) {
  Later([this, on_done] {
    initialized_ = true;
    if (on_done) on_done();
  });
}

void LocalSocialClient::LogIn(Texts permissions, bool for_publishing, OnResult on_result) {
  Answer(for_publishing ? "log in to publish" : "log in", [=, this](SocialResult result) {
    // A failed or cancelled answer leaves an earlier token as it was.
    if (OrvaneFramework::MK_SocialNetUtility::ResultValid(result) && !result.Cancelled)
      token_ = result.Token = {"local-player", permissions};
    if (on_result) on_result(result);
  });
}

void LocalSocialClient::Answer(const std::string& call, OnResult on_result) {
  Note(call);
  // The "{}" matters: ResultValid rejects an empty response.
  SocialResult result{.RawResult = "{}"};
  if (!ScriptedAnswers.empty()) {
    result = ScriptedAnswers.front();
    ScriptedAnswers.pop_front();
  }
  if (on_result) Later([=] { on_result(result); });
}
