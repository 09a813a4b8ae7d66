// Follows every name that the shipped content gives to the thing it names: templates to their operations,
// pictures, texts and sound events; sheets and levels to their pictures; the tutorial script to its steps and
// texts.

#include <set>

#include "data/sheet_accessors.h"
#include "data/sheets/config_manager.h"
#include "data/text/text_localization.h"
#include "data/text/translate_manager.h"
#include "fx/audio/audio_events.h"
#include "fx/audio/sound_cool_downs.h"
#include "fx/fx_object.h"
#include "puzzle/core/level/level_file.h"
#include "puzzle/core/level/level_manager.h"
#include "puzzle/extras/forms/item_buy_form.h"
#include "puzzle/extras/target_pictures.h"
#include "support/engine_test.h"
#include "tutorial/script.h"

namespace {

using Fendl::Audio::FWEvent;
using Quillo::UI::UIItemBuyForm;
using Quillo::UI::UITextLocalization;
using Torvik::Construct::MK_AudioInFx;

class ShippedContent : public EngineTest {
 protected:
  /// The templates that are used as they stand; the kit and the files named "_..." are only extended.
  static std::vector<std::string> Templates() {
    std::vector<std::string> templates;
    for (const std::string& path : Assets::List("")) {
      if (path.starts_with("Kit/") || path.find("/_") != path.npos || path.starts_with("_")) continue;
      const Json* json = Assets::FileOf(path).ends_with(".json") ? Assets::LoadJson(path) : nullptr;
      if (json && (json->Find("children") || json->Find("extends"))) templates.push_back(path);
    }
    return templates;
  }

  static bool IsText(const std::string& id) {
    return MK_TranslateManager::Instance()->TranslateCanNull(id).has_value();
  }
  static bool IsClip(const std::string& clip) { return Assets::Exists("sound/" + clip); }

  /// The events that the sound banks describe, by name.
  static std::map<std::string, const Json*> SoundEvents() {
    std::map<std::string, const Json*> events;
    for (const auto& bank : Assets::LoadJson("sound/events")->Members()) {
      for (const auto& [name, event] : bank.second.Members()) events[name] = &event;
    }
    return events;
  }
  /// One that the game knows, and that a bank describes.
  static bool IsSoundEvent(const std::string& name) {
    return FWEvent::S2E(name) && SoundEvents().contains(name);
  }

  template <class T>
  static std::vector<T*> AllIn(SceneObject* root) {
    return root->GetComponentsInChildren<T>(true);
  }
};

// An unknown component, field, reference, picture or operation is an error in the log, which fails the test.
TEST_F(ShippedContent, EveryTemplateBuildsAndNamesTextsAndSoundsThatExist) {
  const std::vector<std::string> templates = Templates();
  ASSERT_GT(templates.size(), 100u);
  for (const std::string& path : templates) {
    SceneObject* root = Assets::LoadTemplate(path);
    ASSERT_TRUE(root) << path;
    for (const UITextLocalization* label : AllIn<UITextLocalization>(root)) {
      if (label->asItIs || label->localizeId.empty()) continue;
      EXPECT_TRUE(IsText(label->localizeId))
          << path << ": " << label->Object()->Path() << ": " << label->localizeId;
      for (const auto& parameter : label->parameters) {
        if (parameter.keyType == UITextLocalization::EParamKeyType::Translate) {
          EXPECT_TRUE(IsText(parameter.value)) << path << ": " << parameter.name << ": " << parameter.value;
        }
      }
    }
    for (const MK_AudioInFx* sound : AllIn<MK_AudioInFx>(root)) {
      if (!sound->AudioEvent.empty()) {
        EXPECT_TRUE(IsSoundEvent(sound->AudioEvent)) << path << ": " << sound->AudioEvent;
      }
    }
  }
}

// Every event that has a clip finds it among the built sounds, and every cool-down is for an event.
TEST_F(ShippedContent, EverySoundEventHasItsClip) {
  for (const auto& [name, event] : SoundEvents()) {
    const Json* clip = event->Find("clip");
    EXPECT_TRUE(!clip || IsClip(clip->AsString())) << name;
  }
  std::vector<MK_SoundCdControl::SoundCoolDown> cool_downs;
  ASSERT_TRUE(Assets::LoadRecord("sound/cool_downs", cool_downs));
  for (const auto& cool_down : cool_downs)
    EXPECT_TRUE(IsSoundEvent(cool_down.SoundEvent)) << cool_down.SoundEvent;
}

TEST_F(ShippedContent, SheetsAndLevelsNamePicturesThatExist) {
  MK_ConfManager* sheets = MK_ConfManager::Instance();
  const auto* buying =
      Assets::LoadTemplate("ResourcePack/Prefab/UI/UIItemBuyForm")->GetComponent<UIItemBuyForm>();
  for (const auto& row : sheets->LoadCSVSheet<Config::PurchaseInfoSheet>()->DataArray) {
    const auto icon = std::ranges::find(buying->ItemIcons, row.Icon, &Quillo::UI::ItemIcon::ItemName);
    EXPECT_TRUE(icon != buying->ItemIcons.end() && icon->Icon) << row.PurchaseId << ": " << row.Icon;
  }
  ASSERT_GT(MK_GameLevelManager::LevelCount(), 0);
  for (int level = 1; level <= MK_GameLevelManager::LevelCount(); ++level) {
    const std::string path = fmt::format("PuzzleLevels/level-{:02}", level);
    const MK_GameData data = ParseLevel(Assets::LoadText(path).value_or(""));
    for (const MK_LevelData::LevelTarget& target : data.GetTargets()) {
      // What leaves the upper region is counted, but never shown.
      if (target.Type == MK_GameTargetType::DropOut) continue;
      EXPECT_TRUE(UIUtilityManager::GetTargetSprite(target.Type)) << path << ": " << EnumName(target.Type);
    }
  }
}

TEST_F(ShippedContent, TheTutorialScriptNamesStepsAndTextsThatExist) {
  std::vector<TutorialConfigData> script;
  ASSERT_TRUE(Assets::LoadRecord("Config/Tutorial", script));
  ASSERT_FALSE(script.empty());
  for (const TutorialConfigData& tutorial : script) {
    for (const std::string& text : tutorial.Conditions) {
      const TutorialConfigString call = TutorialConfigString::Parse(text);
      EXPECT_TRUE(TutorialConditionBase::ConditionDic().contains(call.className))
          << tutorial.ID << ": " << text;
      EXPECT_TRUE(TutorialConditionBase::CreateInstance(call.className, TutorialArguments(call.param)))
          << tutorial.ID << ": " << text;
    }
    for (const std::string& text : tutorial.Actions) {
      const TutorialConfigString call = TutorialConfigString::Parse(text);
      EXPECT_TRUE(TutorialActionBase::ActionDic().contains(call.className)) << tutorial.ID << ": " << text;
      EXPECT_TRUE(
          TutorialActionBase::CreateInstance(call.className, tutorial.ID, 0, TutorialArguments(call.param)))
          << tutorial.ID << ": " << text;
      if (call.className == "ShowTutorialDialogAction" || call.className == "UpdateTutorialDialogAction") {
        EXPECT_TRUE(IsText(call.param.at(0))) << tutorial.ID << ": " << text;
      }
    }
  }
}

}  // namespace
