/*
 * Stateless helpers: one plays a level effect and gives it back after a time, the others turn
 * numbers, prices and product ids into the form wanted.
 */
#include "app/game_utility.h"

#include <charconv>

#include "foundation/time/timers.h"
#include "foundation/utility/system_utility.h"
#include "foundation/utility/unicode.h"
#include "puzzle/core/arena.h"
#include "puzzle/core/level_root.h"

SceneObject* GameUtility::PlayPooledAuto(const std::string& path, SceneObject* parent, Vec3 worldPosition,
                                         Vec3 /*localScale*/, Vec3 localRot, std::function<void()> cb,
                                         float timer, SceneObject* effect) {
  if (!effect) effect = MK_GameMain::Instance()->LoadObject(path, worldPosition);
  if (!effect) {
    if (cb) cb();
    Log::Info("Unable to find the effect : {}", path);
    return nullptr;
  }
  effect->SetPosition(worldPosition);
  effect->SetLocalRotation(localRot);
  effect->SetParent(parent);
  effect->SetLocalScale(1);
  // Without a timer the caller has to end the effect, and cb is dropped without being called.
  if (timer <= 0) return effect;
  StageLogicTimer::Instance()->StartTimer(LevelOwner(), timer,
                                          [effect, this_use = Owner(effect), cb = std::move(cb)] {
                                            // The effect may have ended before its time and its
                                            // object be in use elsewhere, so it is unloaded only
                                            // while this use is alive. The callback runs either
                                            // way.
                                            if (this_use.IsAlive()) MK_GameMain::UnloadObject(effect);
                                            if (cb) cb();
                                          });
  return effect;
}

std::string GameUtility::TransformToShorterForm(int number) {
  constexpr int kShortenFrom = 100000;
  // The division cuts instead of rounding: 123999 gives "123K", while 99999 is still written out.
  return number < kShortenFrom ? std::to_string(number) : fmt::format("{}K", number / 1000);
}

std::string GameUtility::ShortenPriceString(std::string_view origin) {
  const std::string price = ToUpperText(origin);
  // Everything before the first character outside A to Z is dropped: "US$4.99" becomes "$4.99". A
  // text of letters alone has no amount and comes back whole.
  const auto amount = std::ranges::find_if(price, [](char c) { return c < 'A' || c > 'Z'; });
  return amount == price.end() ? price : std::string(amount, price.end());
}

int GameUtility::SwitchDiamondIdToInt(std::string id) {
  // An empty prefix would be found at every place without using up any text, so it has to skip the
  // loop.
  const std::string prefix = StoreListing::Load().DiamondProductPrefix;
  // One pass: what the removals join up stays.
  for (size_t at = prefix.empty() ? id.npos : id.find(prefix); at != id.npos; at = id.find(prefix, at))
    id.erase(at, prefix.size());
  // A decimal integer, with blanks around it and a sign allowed.
  std::string_view rest = id;
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!rest.empty() && blank(rest.front())) rest.remove_prefix(1);
  while (!rest.empty() && blank(rest.back())) rest.remove_suffix(1);
  // std::from_chars takes a minus but no plus, so the plus goes first. "+-5" keeps its plus and
  // ends as 0.
  if (rest.starts_with('+') && rest.size() > 1 && rest[1] != '-') rest.remove_prefix(1);
  int number = 0;
  const char* const end = rest.data() + rest.size();
  // The number must use up the whole rest, so "12a" gives 0. A value too large for int leaves
  // number untouched, which is 0 too.
  return !rest.empty() && std::from_chars(rest.data(), end, number).ptr == end ? number : 0;
}
