/*
 * Turns calls written as text, such as "Name(1, 2)", into the actions and conditions of a
 * tutorial, and steps through them as game events arrive. Parse splits the text, FromCall hands
 * the pieces to a CreateInstance, and that looks the name up in a registry and lets the new object
 * read its arguments by index. Faulty arguments throw a TutorialScriptError, while an unknown name
 * is logged and gives null. A null action counts as finished at the next event, but a null
 * condition never holds, so its item never passes CheckCondition.
 */
#include "tutorial/script.h"

#include <algorithm>
#include <cctype>

#include "foundation/storage/string_converter.h"
#include "tutorial/tutorial_events.h"

namespace {

constexpr size_t kNone = std::string_view::npos;

bool IsName(std::string_view text) {
  // The parameter is an unsigned char because std::isalnum is undefined for negative values. A
  // digit may come first.
  return !text.empty() &&
         std::ranges::all_of(text, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

/// Where the comma after a complete first argument is. Commas within parentheses do not count.
size_t EndOfLeadingArgument(std::string_view text) {
  // An empty or parenthesized start is not split off, so the rest stays whole: "a,,b" gives "a"
  // and ",b".
  if (text.starts_with(',') || text.starts_with('(')) return kNone;
  int depth = 0;
  // In "f(1,2),3" the comma at 3 is at depth 1 and is passed over, and the one at 6 is returned. A
  // closing parenthesis too many takes the depth below zero and ends the search.
  for (size_t i = 0; i < text.size() && depth >= 0; ++i) {
    if (text[i] == ',' && depth == 0) return i;
    depth += (text[i] == '(') - (text[i] == ')');
  }
  return kNone;
}

// `kind` completes the message, as in "argument 1 is no whole number". Indexes count from 0.
template <class T>
T Required(std::optional<T> value, size_t index, std::string_view kind) {
  if (!value) throw TutorialScriptError(fmt::format("argument {} is no {}", index, kind));
  return *value;
}

template <class Base>
std::unique_ptr<Base> Construct(const TutorialRegistry<Base>& registry, const std::string& name) {
  if (const auto entry = registry.find(name); entry != registry.end()) return entry->second();
  Log::Error("CreateInstance Error!! {}", name);
  return nullptr;
}

/// What `create` makes of a call's name and arguments: null for an unknown name. A fault in the arguments is
/// thrown with the call's text.
template <class Create>
auto FromCall(std::string_view text, Create create) {
  // Covers `create` too, since the arguments are read and converted there, in the Init of the new
  // object.
  try {
    TutorialConfigString call = TutorialConfigString::Parse(text);
    // The arguments last only for this call, so an Init must copy what it wants to keep.
    return create(call.className, TutorialArguments(std::move(call.param)));
  } catch (const TutorialScriptError& error) {
    throw TutorialScriptError(fmt::format("{}: {}", text, error.what()));
  }
}

}  // namespace

TutorialConfigString TutorialConfigString::Parse(std::string_view text) {
  const size_t open = text.find('(');
  const bool is_call =
      open != kNone && IsName(text.substr(0, open)) && text.ends_with(')') && text.find('\n') == kNone;
  // Text that is no call gives an empty name and one empty argument instead of an error.
  if (!is_call) return {"", {""}};

  TutorialConfigString call{std::string(text.substr(0, open)), {}};
  // Both parentheses are known to be there, so the length cannot wrap. "Swap(3, 12)" has 11
  // characters with the opening one at 4, which leaves 5: "3, 12".
  std::string_view rest = text.substr(open + 1, text.size() - open - 2);
  for (size_t comma; (comma = EndOfLeadingArgument(rest)) != kNone; rest.remove_prefix(comma + 1))
    call.param.emplace_back(StringConverter::Trim(rest.substr(0, comma)));
  // The last argument has no comma after it. It is added even when empty, so "Name()" has one
  // empty argument and `param` is never empty.
  call.param.emplace_back(StringConverter::Trim(rest));
  return call;
}

// An index past the end and an empty argument look the same to the caller. The view points into
// `texts_` and must not outlive it.
std::string_view TutorialArguments::Optional(size_t index) const {
  return index < texts_.size() ? std::string_view(texts_[index]) : std::string_view();
}

const std::string& TutorialArguments::Text(size_t index) const {
  // Also keeps the index below in range. The typed readers come through here, so an absent number
  // is reported as missing, not as malformed.
  if (Optional(index).empty()) throw TutorialScriptError(fmt::format("argument {} is missing", index));
  return texts_[index];
}

int TutorialArguments::Int(size_t index) const {
  return Required(StringConverter::ParseInt(Text(index)), index, "whole number");
}

float TutorialArguments::Float(size_t index) const {
  return Required(StringConverter::ParseFloat(Text(index)), index, "number");
}

bool TutorialArguments::Bool(size_t index) const {
  return Required(StringConverter::ParseBool(Text(index)), index, "truth value");
}

std::unique_ptr<TutorialActionBase> TutorialActionBase::CreateInstance(const std::string& name,
                                                                       int tutorialID, int actionID,
                                                                       const TutorialArguments& arguments) {
  auto action = Construct(ActionDic(), name);
  if (!action) return nullptr;
  action->TutorialID = tutorialID;
  action->ActionID = actionID;
  action->Name = name;
  // Comes after the ids and the name, so that an Init can already use them.
  action->Init(arguments);
  return action;
}

std::unique_ptr<TutorialConditionBase> TutorialConditionBase::CreateInstance(
    const std::string& name, const TutorialArguments& arguments) {
  auto condition = Construct(ConditionDic(), name);
  if (condition) condition->Init(arguments);
  return condition;
}

TutorialAction TutorialAction::Create(std::string_view text, int tutorialID, int actionID) {
  TutorialAction action;
  action.TutorialID = tutorialID;
  action.ActionID = actionID;
  action.action_ = FromCall(text, [=](const std::string& name, const TutorialArguments& arguments) {
    return TutorialActionBase::CreateInstance(name, tutorialID, actionID, arguments);
  });
  return action;
}

void TutorialAction::Start() {
  if (action_) action_->StartAction();
}

bool TutorialAction::OnGameEvent(const GameTutorialEvent& event) {
  const auto* finish = dynamic_cast<const GameTutorialActionFinishEvent*>(&event);
  // A finish event with matching ids ends the step whatever the action itself would answer, and
  // the action does not see that event.
  if (finish && finish->TutorialID == TutorialID && finish->ActionID == ActionID) return true;
  return !action_ || action_->OnGameEvent(event);
}

TutorialCondition TutorialCondition::Create(std::string_view text) {
  TutorialCondition condition;
  condition.condition_ = FromCall(text, TutorialConditionBase::CreateInstance);
  return condition;
}

bool TutorialCondition::CheckCondition(const GameTutorialEvent& event) const {
  return condition_ && condition_->CheckCondition(event);
}

// Appends to both lists, so it expects a fresh item.
void TutorialItem::Init(const TutorialConfigData& record) {
  if (record.Actions.empty()) throw TutorialScriptError("it has no actions");
  Data = record;
  for (const std::string& text : record.Conditions) conditions.push_back(TutorialCondition::Create(text));
  // An action's id is its place in the list, counted from 0, since the size is read before the
  // action is added.
  for (const std::string& text : record.Actions)
    actions.push_back(TutorialAction::Create(text, record.ID, static_cast<int>(actions.size())));
}

bool TutorialItem::CheckCondition(const GameTutorialEvent& event) const {
  // With no conditions this is true for every event.
  return std::ranges::all_of(conditions,
                             [&](const auto& condition) { return condition.CheckCondition(event); });
}

bool TutorialItem::OnGameEvent(const GameTutorialEvent& event) {
  // An item outside the main tutorial does not step through its actions here: it is over as soon
  // as its conditions stop holding.
  if (!Data.IsMainTutorial) return !CheckCondition(event);
  // An action may raise an event as it starts, and so move the index on beneath this loop.
  while (actionIndex < actions.size() && actions[actionIndex].OnGameEvent(event)) {
    // The same event is then offered to the next action, so one event can finish several in a row.
    // After the last one there is nothing to start, and the index equals the size.
    if (++actionIndex < actions.size()) Start();
  }
  return actionIndex == actions.size();
}

void TutorialItem::Exit() {
  // The last of several actions serves as the closing one: with three, the third starts here. A
  // single action is not started again.
  if (!Data.IsMainTutorial && actions.size() > 1) actions.back().Start();
}
