#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/sheets/csv_sheet.h"

namespace Config {

/// A timed activity.
struct ActivitiesInfoData : SheetRow<ActivitiesInfoData> {
  int ActivityId = 0;
  int Type = 0;
  int Duration = 0;
  int RequireLevel = 0;
  std::vector<int> Targets;
  int StartTime = 0;
  std::vector<std::string> Bonus;
  std::vector<std::string> BonusDesc;
  std::vector<std::string> Desc;

  REFLECT(ActivitiesInfoData, (), ActivityId, Type, Duration, RequireLevel, Targets, StartTime, Bonus,
          BonusDesc, Desc)
};

struct ActivitiesInfoSheet
    : CSVSheet<ActivitiesInfoSheet, ActivitiesInfoData, &ActivitiesInfoData::ActivityId> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Activities/ActivitiesInfo";
  const ActivitiesInfoData* GetActivitiesInfoData(int ActivityId) const { return Find(ActivityId); }
};

/// One week of the daily bonus. Each day is a list of pairs: item id, count.
struct DailyBonusConfigData : SheetRow<DailyBonusConfigData> {
  int WeekId = 0;
  std::vector<int> DayOne;
  std::vector<int> DayTwo;
  std::vector<int> DayThree;
  std::vector<int> DayFour;
  std::vector<int> DayFive;
  std::vector<int> DaySix;
  std::vector<int> DaySeven;

  /// Neither an item nor a count is below 0.
  static constexpr std::string_view kCounts[] = {"DayOne",  "DayTwo", "DayThree", "DayFour",
                                                 "DayFive", "DaySix", "DaySeven"};

  REFLECT(DailyBonusConfigData, (), WeekId, DayOne, DayTwo, DayThree, DayFour, DayFive, DaySix, DaySeven)
};

struct DailyBonusConfigSheet
    : CSVSheet<DailyBonusConfigSheet, DailyBonusConfigData, &DailyBonusConfigData::WeekId> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Activities/DailyBonusConfig";
  const DailyBonusConfigData* GetDailyBonusConfigData(int WeekId) const { return Find(WeekId); }
};

/// A local notification.
struct NotificationsData : SheetRow<NotificationsData> {
  int ID = 0;
  int Type = 0;
  int TimeMode = 0;
  int Time = 0;  ///< seconds
  std::string Desc;
  std::string Title;  ///< a text id, as is `Content`
  std::string Content;
  std::string SmallIcon;
  std::string LargeIcon;
  std::string Sound;
  std::string ChannelName;
  std::string ChannelDesc;

  REFLECT(NotificationsData, (), ID, Type, TimeMode, Time, Desc, Title, Content, SmallIcon, LargeIcon, Sound,
          ChannelName, ChannelDesc)
};

struct NotificationsSheet : CSVSheet<NotificationsSheet, NotificationsData, &NotificationsData::ID> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Activities/Notifications";
  const NotificationsData* GetNotificationsData(int ID) const { return Find(ID); }
};

/// A tuning value. One that is a whole number is never below 0: such a value reads as 0. The most lives is
/// never below 1: such a value reads as no number, so that the lives held are kept rather than cut to it.
struct KeyValueInfoData : SheetRow<KeyValueInfoData> {
  std::string Key;
  std::string ValueStr;

  void AfterRead(Cells headers, Cells values) {
    if (!StringConverter::ParseInt(ValueStr)) return;
    const bool at_least_one = std::ranges::count(kAtLeastOne, Key) > 0;
    const int value = at_least_one ? ReadAtLeastOne("ValueStr", headers, values, 0)
                                   : ReadCount("ValueStr", headers, values);
    ValueStr = at_least_one && DidNotRead("ValueStr") ? "" : std::to_string(value);
  }

  /// Tuning that plays only from 1 on.
  static constexpr std::string_view kAtLeastOne[] = {"LifeMax"};

  REFLECT(KeyValueInfoData, (), Key, ValueStr)
};

struct KeyValueInfoSheet : CSVSheet<KeyValueInfoSheet, KeyValueInfoData, &KeyValueInfoData::Key> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/KeyValue/KeyValueInfo";
  const KeyValueInfoData* GetKeyValueInfoData(std::string_view Key) const { return Find(Key); }
};

/// A tuning list: of ids or counts, never below 0.
struct KeyListValueData : SheetRow<KeyListValueData> {
  std::string Key;
  std::vector<int> ValueList;

  static constexpr std::string_view kCounts[] = {"ValueList"};

  REFLECT(KeyListValueData, (), Key, ValueList)
};

struct KeyListValueSheet : CSVSheet<KeyListValueSheet, KeyListValueData, &KeyListValueData::Key> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/KeyValue/KeyListValue";
  const KeyListValueData* GetKeyListValueData(std::string_view Key) const { return Find(Key); }
};

/// The node and the picture that stand for a kind of level target, by their enumerations' names.
struct TargetToNodeTypeConfigData : SheetRow<TargetToNodeTypeConfigData> {
  std::string GameTargetType;
  std::string NodeType;
  std::string NodeValue;
  std::string PicName;

  REFLECT(TargetToNodeTypeConfigData, (), GameTargetType, NodeType, NodeValue, PicName)
};

struct TargetToNodeTypeConfigSheet : CSVSheet<TargetToNodeTypeConfigSheet, TargetToNodeTypeConfigData,
                                              &TargetToNodeTypeConfigData::GameTargetType> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Puzzle/TargetToNodeTypeConfig";
  const TargetToNodeTypeConfigData* GetTargetToNodeTypeConfigData(std::string_view GameTargetType) const {
    return Find(GameTargetType);
  }
};

/// A level in the order of play. The puzzle keeps its own arrangement and does not read this.
struct LevelArrangeData : SheetRow<LevelArrangeData> {
  std::string LevelName;
  int MoveStep = 0;
  int HardLevel = 0;
  int Coin = 0;
  int Seed = 0;
  int SkinTicket = 0;

  /// Never below 0.
  static constexpr std::string_view kCounts[] = {"Coin"};

  REFLECT(LevelArrangeData, (), LevelName, MoveStep, HardLevel, Coin, Seed, SkinTicket)
};

struct LevelArrangeSheet : CSVSheet<LevelArrangeSheet, LevelArrangeData, &LevelArrangeData::LevelName> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Puzzle/LevelArrange";
  const LevelArrangeData* GetLevelArrangeData(std::string_view LevelName) const { return Find(LevelName); }
};

/// The same for the extra levels.
struct ExtraLevelArrangeData : SheetRow<ExtraLevelArrangeData> {
  std::string LevelName;
  int MoveStep = 0;
  int HardLevel = 0;
  int Coin = 0;
  int LevelVersion = 0;

  /// Never below 0.
  static constexpr std::string_view kCounts[] = {"Coin"};

  REFLECT(ExtraLevelArrangeData, (), LevelName, MoveStep, HardLevel, Coin, LevelVersion)
};

struct ExtraLevelArrangeSheet
    : CSVSheet<ExtraLevelArrangeSheet, ExtraLevelArrangeData, &ExtraLevelArrangeData::LevelName> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Puzzle/ExtraLevelArrange";
  const ExtraLevelArrangeData* GetExtraLevelArrangeData(std::string_view LevelName) const {
    return Find(LevelName);
  }
};

/// A visible text.
struct TextTranslateInfoData : SheetRow<TextTranslateInfoData> {
  std::string TextId;
  std::string Translation;

  REFLECT(TextTranslateInfoData, (), TextId, Translation)
};

struct TextTranslateInfoSheet
    : CSVSheet<TextTranslateInfoSheet, TextTranslateInfoData, &TextTranslateInfoData::TextId> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV/Text/TextTranslateInfo";
  const TextTranslateInfoData* GetTextTranslateInfoData(std::string_view TextId) const {
    return Find(TextId);
  }
};

/// An asset path, and what replaces it in each test group.
struct ABTestData : SheetRow<ABTestData> {
  std::string OriginPath;
  std::string UserAPath;
  std::string UserBPath;

  std::optional<std::string> GetPrimaryKeyValue() const override { return OriginPath; }

  REFLECT(ABTestData, (), OriginPath, UserAPath, UserBPath)
};

struct ABTestSheet : CSVSheet<ABTestSheet, ABTestData, &ABTestData::OriginPath> {
  static constexpr std::string_view CONFIG_PATH = "Config/CSV//ABTest";
  const ABTestData* GetABTestData(std::string_view OriginPath) const { return Find(OriginPath); }
};

}  // namespace Config
