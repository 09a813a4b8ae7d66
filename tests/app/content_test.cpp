// Follows every name that the shipped content gives to the thing it names: templates to their operations,
// pictures, texts and sound events; sheets and levels to their pictures; the tutorial script to its steps and
// texts.

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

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
#include "puzzle/extras/forms/start_level_form.h"
#include "puzzle/extras/target_pictures.h"
#include "services/rewards/daily_bonus_form.h"
#include "services/store/store_cells.h"
#include "support/engine_test.h"
#include "tutorial/script.h"

namespace {

using Fendl::Audio::FWEvent;
using Quillo::UI::RewardIcon;
using Quillo::UI::UIItemBuyForm;
using Quillo::UI::UIRewardForm;
using Quillo::UI::UITextLocalization;
using Torvik::Construct::MK_AudioInFx;
using Torvik::Construct::ProductDateManager;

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

/// The picture beside a bundle's count of one item.
const Sprite* PictureOf(const Text& count) {
  const SceneObject* icon = count.Object()->Parent()->Find("Icon");
  return icon && icon->GetComponent<Image>() ? icon->GetComponent<Image>()->Picture : nullptr;
}

// A bundle's pictures are fixed in its template, while its items and counts come from the store sheet: each
// count must stand beside the picture of the item it counts.
TEST_F(ShippedContent, EachItemOfABundleHasItsOwnPictureAndCount) {
  const auto& icons = Assets::LoadTemplate("ResourcePack/Prefab/UI/UIRewardForm")
                          ->GetComponent<UIRewardForm>()
                          ->RewardIconList;
  const std::vector packs =
      AllIn<Quillo::UI::UIStoreBigPackCell>(Assets::LoadTemplate("ResourcePack/Prefab/UI/UIStoreForm"));
  ASSERT_FALSE(packs.empty());
  for (const auto* pack : packs) {
    const auto* offer = ProductDateManager::Instance()->GetStoreConfigData(pack->ProductID);
    ASSERT_TRUE(offer) << pack->ProductID;
    std::vector<int> items;
    std::ranges::copy_if(offer->ItemId, std::back_inserter(items),
                         [](int id) { return id != static_cast<int>(ItemId::Coin); });
    ASSERT_EQ(pack->ItemTextList.size(), items.size()) << pack->Object()->Path();
    for (size_t i = 0; i < items.size(); ++i) {
      const Sprite* picture = PictureOf(*pack->ItemTextList[i]);
      EXPECT_TRUE(picture && picture == RewardIcon::Find(icons, static_cast<ItemId>(items[i])))
          << pack->Object()->Path() << ": item " << items[i];
    }
  }
}

/// How many of the board's special pieces the drawing with that id shows, following what it uses.
int SpecialPiecesIn(const std::string& art, const std::string& id) {
  static const std::set<std::string> kPieces = {"rocket", "bomb", "pinwheel", "yarn-ball"};
  if (kPieces.contains(id)) return 1;
  const size_t named = art.find(" id=\"" + id + "\"");
  if (named == std::string::npos) return 0;
  const size_t open = art.rfind('<', named);
  const size_t head_end = art.find('>', named);
  size_t end = head_end;
  if (art[head_end - 1] != '/') {
    const std::string tag = art.substr(open + 1, art.find_first_of(" \t\n", open) - open - 1);
    const std::regex nested("<(/?)" + tag + "[\\s>]");
    int depth = 1;
    for (auto at = std::sregex_iterator(art.begin() + static_cast<long>(head_end), art.end(), nested);
         depth > 0 && at != std::sregex_iterator(); ++at) {
      depth += (*at)[1].length() ? -1 : 1;
      end = static_cast<size_t>(at->position()) + head_end;
    }
  }
  const std::string drawing = art.substr(open, end - open);
  const std::regex uses("href=\"#([^\"$]+)\"");
  int pieces = 0;
  for (auto use = std::sregex_iterator(drawing.begin(), drawing.end(), uses); use != std::sregex_iterator();
       ++use)
    pieces += SpecialPiecesIn(art, (*use)[1]);
  return pieces;
}

// A count beside a picture tells how many of the thing shown: a picture of two of the board's pieces (a spool
// and a pincushion, or two pinwheels) under one count reads as two items that share it.
TEST_F(ShippedContent, EveryCountedItemShowsOneThing) {
  std::set<const Sprite*> counted;
  for (const auto* pack :
       AllIn<Quillo::UI::UIStoreBigPackCell>(Assets::LoadTemplate("ResourcePack/Prefab/UI/UIStoreForm"))) {
    for (const auto& count : pack->ItemTextList) counted.insert(PictureOf(*count));
  }
  const auto add = [&](const std::vector<RewardIcon>& table) {
    for (const RewardIcon& icon : table) counted.insert(icon.Sprite);
  };
  SceneObject* daily = Assets::LoadTemplate("ResourcePack/Prefab/UI/UIDailyBonusForm");
  add(daily->GetComponent<Quillo::UI::UIDailyBonusForm>()->RewardIconList);
  for (const auto* day : AllIn<Quillo::UI::UIDailyBonusCell>(daily)) add(day->RewardIconList);
  add(Assets::LoadTemplate("ResourcePack/Prefab/UI/UIRewardForm")
          ->GetComponent<UIRewardForm>()
          ->RewardIconList);
  for (const auto& icon :
       Assets::LoadTemplate("ResourcePack/Prefab/UI/UIItemBuyForm")->GetComponent<UIItemBuyForm>()->ItemIcons)
    counted.insert(icon.Icon);
  for (const auto* boost :
       AllIn<Quillo::UI::UIBoost>(Assets::LoadTemplate("ResourcePack/Prefab/UI/UIStartLevelForm")))
    counted.insert(boost->BoostImage->Picture);

  // The pieces are drawn in the board's own folder, so only its pictures can show them.
  std::string art;
  for (const std::string& path : Assets::List("art")) {
    const std::string file = Assets::FileOf(path);
    if (!file.ends_with(".svg") || !(path.starts_with("art/Puzzle/") || path.starts_with("art/_"))) continue;
    art += (std::ostringstream() << std::ifstream(file).rdbuf()).str();
  }
  ASSERT_NE(art.find(" id=\"pinwheel\""), std::string::npos);
  int board_pictures = 0;
  for (const Sprite* picture : Assets::LoadAtlas("Puzzle")) {
    if (!counted.contains(picture)) continue;
    ++board_pictures;
    ASSERT_NE(art.find(" id=\"" + picture->name + "\""), std::string::npos) << picture->name;
    EXPECT_LE(SpecialPiecesIn(art, picture->name), 1) << picture->name;
  }
  EXPECT_GE(board_pictures, 3);
}

}  // namespace
