// What scripts need to set up and check the collection.

#include "collection/model/doll_date_manager.h"
#include "collection/view/box/free_box_tip_form.h"
#include "collection/view/house/house_view.h"
#include "collection/view/main_view.h"
#include "data/profile/user_info_manager.h"
#include "drive/forms.h"
#include "engine/render/screen.h"
#include "ui/ui_manager.h"

namespace drive {
namespace {

using namespace Quillo::UI;
using namespace Torvik::Construct;

/// `grant coins N`, `grant tickets N`, `grant membership`, or `grant collection` for one of everything.
const Command kGrant(
    "grant", "coins N, tickets N, membership or collection",
    "gives coins, box tickets of both kinds, a membership, or one of every doll, look and thing",
    [](Driver& driver, const Words& words) {
      AwaitSave(driver);
      auto* user = MK_UserInfoManager::Instance();
      auto* collection = DollDateManager::Instance();
      if (words.at(0) == "coins") {
        user->AddCoin(static_cast<int>(Number(words, 1)));
      } else if (words[0] == "tickets") {
        for (const ItemId ticket : {ItemId::GeneralBoxTicket, ItemId::SuperBoxTicket}) {
          user->AddItem(ticket, static_cast<int>(Number(words, 1)), true, false);
        }
      } else if (words[0] == "membership") {
        user->PurchaseSeniorMember();
      } else if (words[0] == "collection") {
        collection->UnlockAllDolls();
        collection->CollectAllDollSkin();
        collection->UnlockAllItems();
        collection->TryExchangeRedundantDoll();
      } else {
        throw Failure("cannot grant " + words[0]);
      }
      Raise(UpdateCoinEvent());
      return Json();
    });

/// From now on, in this process, every doll box holds that doll in that look, whatever the draw would have
/// given: the weights of the other dolls and looks are put to nought. A guaranteed box keeps its floor.
const Command kBoxesHold("boxes-hold", "DOLL LOOK",
                         "makes every doll box from now on (until a `restart`) hold that doll in that look",
                         [](Driver&, const Words& words) {
                           auto* collection = DollDateManager::Instance();
                           const DollInfo* doll = collection->GetDollInfoByName(words.at(0));
                           if (!doll) throw Failure("there is no doll " + words[0]);
                           const int look = static_cast<int>(Number(words, 1));
                           auto& looks = const_cast<Config::DollsConfigData&>(*doll->Config);
                           if (look < 1 || look > std::ssize(looks.SkinWeight))
                             throw Failure(fmt::format("{} has no look {}", doll->Name, look));
                           for (int i = 0; i < std::ssize(looks.SkinWeight); ++i)
                             looks.SkinWeight[i] = i + 1 == look ? 1 : 0;
                           for (const SeriesInfo* series : collection->GetSeriesInfoList()) {
                             auto& row = const_cast<Config::SeriesConfigData&>(*series->Config);
                             for (size_t i = 0; i < std::min(row.DollsID.size(), row.DollsWeight.size()); ++i)
                               row.DollsWeight[i] = row.DollsID[i] == doll->ID ? 1 : 0;
                           }
                           return Json();
                         });

/// "placed" names what stands in the shown house, with each doll's skin level: "Poppy:1", "DaisyPot".
const StateFields kState([](Json& state) {
  const MainView* view = MainView::Instance();
  if (!view) return;
  const ShowHouseView& house = *view->DollsHouse;
  Json::Array placed;
  for (const auto& doll : house.CurDollList)
    placed.emplace_back(fmt::format("{}:{}", doll->Name, doll->SkinId));
  for (const auto& item : house.CurItemList) placed.emplace_back(item->Name);
  state["house"] = house.CurHouse_ID;
  state["placed_count"] = placed.size();
  state["placed"] = placed;
  state["packed"] =
      std::ranges::count_if(house.CurFurniture, [](const auto& piece) { return piece->IsPacked(); });
  const Rect seen = view->MainViewCamera->Camera->VisibleRect();
  state["view"] = fmt::format("{:.2f}..{:.2f}", seen.min.x, seen.max.x);
  state["items"] = DollDateManager::Instance()->GetItemCount();
});

const std::string kBag = "home\ngrant collection\ntap Decorate\n";
const std::string kPlaced = kBag + "wait 1\ndrag DecorateCell0 640 560\nwait 1.5\n";
const std::string kPrize = "home\ntap Boxes\ntap Buy\ntap Skip\n";

/// Buys the second house of the street, which a new player cannot afford, and waits for what follows.
void BuySecondHouse(Driver& driver, const std::string& until) {
  driver.Run("home\ngrant coins 900\ntap Houses");
  // The street scrolls by a drag; a drag of half its width brings the next house to the middle.
  const Vec2 street = driver.PositionOf("UIChooseHouseForm/Street");
  driver.Drag(street, street - Vec2(Screen::Size().x / 2.f, 0));
  driver.Run("tap UIChooseHouseForm/Buy\nuntil " + until);
}

const FormRoute kRoutes[] = {
    {"UIOpenBoxForm", "home\ntap Boxes"},
    {"UIBoxPreviewForm", "home\ntap Boxes\ntap Guide"},
    {"UIGetItemForm", kPrize},
    {"UIDressDollForm", [](Driver& driver) { BuySecondHouse(driver, "UIDressDollForm"); }},
    {"UICompleteDollForm",
     [](Driver& driver) {
       BuySecondHouse(driver, "UIDressDollForm");
       driver.Run("tap Skip\nuntil UICompleteDollForm");
     }},
    {"UIChooseHouseForm", "home\ntap Houses"},
    {"UIDecorateHomeForm", kPlaced},
    {"UIChangeSkinForm", kPlaced + "tap 640 460"},
    {"UISearchDecorationForm", kBag + "tap Search"},
    {"UITakePictureForm", "home\ntap Unpack\nwait 2\ntap Photo\nuntil UITakePictureForm"},
    {"UIFreeBoxTipForm",
     [](Driver& driver) {
       GoHome(driver);
       ShowForm<UIFreeBoxTipForm>("UIFreeBoxTipForm")->ShowRazidazeBox();
     }},
};

}  // namespace
}  // namespace drive
