#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/prelude.h"

struct GameTutorialEvent;

/// One record of the script "Config/Tutorial". See docs/tutorials.md.
struct TutorialConfigData {
  int ID = 0;
  /// A main tutorial runs action by action, and alone. A sub tutorial lasts while its conditions hold.
  bool IsMainTutorial = false;
  std::vector<std::string> Conditions;
  std::vector<std::string> Actions;

  REFLECT(TutorialConfigData, (), ID, IsMainTutorial, Conditions, Actions)
};

/// A record that cannot be run.
class TutorialScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A call such as "ShowSwapHintAction(30, 31, 1, 0.5)", taken apart.
struct TutorialConfigString {
  static TutorialConfigString Parse(std::string_view text);

  /// Empty when the text is no call.
  std::string className;
  /// Never empty: "()" has one empty argument.
  std::vector<std::string> param;
};

/// Reads a call's arguments by position. One that is missing or unreadable throws `TutorialScriptError`.
class TutorialArguments {
 public:
  explicit TutorialArguments(std::vector<std::string> texts) : texts_(std::move(texts)) {}

  size_t Count() const { return texts_.size(); }
  /// Empty when it is missing.
  std::string_view Optional(size_t index) const;
  const std::string& Text(size_t index) const;
  int Int(size_t index) const;
  float Float(size_t index) const;
  bool Bool(size_t index) const;
  /// From two arguments in a row.
  Vec2 Pair(size_t index) const { return {Float(index), Float(index + 1)}; }

 private:
  std::vector<std::string> texts_;
};

template <class Base>
using TutorialRegistry = std::map<std::string_view, std::unique_ptr<Base> (*)()>;

/// One step of a tutorial.
class TutorialActionBase : public Tracked {
 public:
  /// An unknown name is logged, and gives null.
  static std::unique_ptr<TutorialActionBase> CreateInstance(const std::string& name, int tutorialID,
                                                            int actionID, const TutorialArguments& arguments);
  static const TutorialRegistry<TutorialActionBase>& ActionDic();

  virtual ~TutorialActionBase() = default;

  /// As the script is loaded.
  virtual void Init(const TutorialArguments& /*arguments*/) {}
  virtual void StartAction() {}
  /// Whether the action is done. The first event it is offered is the one that ended its predecessor.
  virtual bool OnGameEvent(const GameTutorialEvent& /*event*/) { return true; }

  int TutorialID = 0;
  /// Its position in the tutorial.
  int ActionID = 0;
  std::string Name;
};

/// Says whether a tutorial may start at an event, or a sub tutorial go on.
class TutorialConditionBase {
 public:
  /// An unknown name is logged, and gives null.
  static std::unique_ptr<TutorialConditionBase> CreateInstance(const std::string& name,
                                                               const TutorialArguments& arguments);
  static const TutorialRegistry<TutorialConditionBase>& ConditionDic();

  virtual ~TutorialConditionBase() = default;

  virtual void Init(const TutorialArguments& /*arguments*/) {}
  virtual bool CheckCondition(const GameTutorialEvent& /*event*/) const { return false; }
};

/// An action in its place in a tutorial.
class TutorialAction {
 public:
  /// Keeps its place for an unknown name, and then does nothing and is done at its first event. A fault in
  /// the arguments throws `TutorialScriptError`.
  static TutorialAction Create(std::string_view text, int tutorialID, int actionID);
  /// In the world, of a cell of the board in play. None, and an error in the log, when there is no such cell.
  static std::optional<Vec3> GetBlockPosition(int index);

  void Start();
  /// Its own `GameTutorialActionFinishEvent` ends any action.
  bool OnGameEvent(const GameTutorialEvent& event);

  int TutorialID = 0;
  int ActionID = 0;

 private:
  std::unique_ptr<TutorialActionBase> action_;
};

class TutorialCondition {
 public:
  /// Keeps its place for an unknown name, and then never holds. A fault in the arguments throws
  /// `TutorialScriptError`.
  static TutorialCondition Create(std::string_view text);

  bool CheckCondition(const GameTutorialEvent& event) const;

 private:
  std::unique_ptr<TutorialConditionBase> condition_;
};

/// One loaded tutorial.
class TutorialItem {
 public:
  /// Throws `TutorialScriptError`.
  void Init(const TutorialConfigData& record);

  bool CheckCondition(const GameTutorialEvent& event) const;
  void Start() { actions[actionIndex].Start(); }
  /// Whether the tutorial is over. One event may end several actions of a main tutorial.
  bool OnGameEvent(const GameTutorialEvent& event);
  /// A sub tutorial runs its last action, unless that is its first.
  void Exit();

  TutorialConfigData Data;

 private:
  std::vector<TutorialCondition> conditions;
  std::vector<TutorialAction> actions;
  size_t actionIndex = 0;
};
