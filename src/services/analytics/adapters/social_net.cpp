/*
 * Sends the events that the routing supports to the social client, each one queued until the
 * client itself reports that it is initialised. MK_SocialNetInit::OnCreate starts the client, and
 * the application is activated from the callback handed to Initialise.
 */
#include "services/analytics/adapters/social_net.h"

#include "engine/scene/registry.h"
#include "services/clients.h"

namespace Fendl::SocialNet {
namespace {

using namespace Analytics;

Services::SocialEventsClient& Client() { return *Services::Clients::InUse().social; }

void Queue(std::function<void()> call) {
  MK_AnalyticsMono::DoAnalytics(MK_FBAnalyticsWrapper::LogTag, MK_FBAnalyticsWrapper::IsSocialNetInited,
                                std::move(call));
}

}  // namespace

REGISTER_COMPONENT(MK_SocialNetInit);

bool MK_FBAnalyticsWrapper::IsSocialNetInited() { return Client().IsInitialised(); }

void MK_FBAnalyticsWrapper::SetUserId(const std::string& userId) {
  if (IsUserIdSupported()) Queue([userId] { Client().SetUserId(userId); });
}

void MK_FBAnalyticsWrapper::TrackEvent(EEvent eventKey) {
  if (IsEventSupported(eventKey)) Queue([eventKey] { Client().LogEvent(EnumName(eventKey), {}, {}); });
}

void MK_FBAnalyticsWrapper::TrackEvent(EEvent eventKey, const FieldMap& parameters,
                                       const Value& specialParam) {
  if (!IsEventSupported(eventKey)) return;
  NamedValues fields;
  for (const auto& [field, value] : parameters) fields.emplace(EnumName(field), value);
  std::optional<float> to_sum;
  // A special value of 2.5f is passed on as the sum; when As finds no float, to_sum stays empty
  // and the event carries no sum.
  if (const float* value = specialParam.As<float>()) to_sum = *value;
  Queue([=] { Client().LogEvent(EnumName(eventKey), to_sum, fields); });
}

void MK_SocialNetInit::OnCreate() {
  SoleComponent::OnCreate();
  // A duplicate stops here, so it neither keeps its object across scenes nor initialises the
  // client again.
  if (!IsSole()) return;
  Scene::KeepAcrossScenes(Object());
  Client().Initialise(AppIndex(), [] { Client().ActivateApplication(); });
}

}  // namespace Fendl::SocialNet
