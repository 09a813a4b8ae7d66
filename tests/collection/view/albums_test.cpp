/*
 * Lays out the doll album with a series of eight dolls and checks that its row fits the scrolling
 * page at several screen shapes. The fixture swaps the series' row in the shared manager for a
 * longer copy, and the test then measures the cards in world space, left to right.
 */
#include <utility>

#include "collection/model/doll_date_manager.h"
#include "collection/view/albums/doll_collect_form.h"
#include "support/engine_test.h"

namespace {

using namespace Quillo::UI;
using namespace Torvik::Construct;

/// The doll album, with the first series made one doll longer than any that ships, at a screen of one shape.
class DollAlbum : public GameTest, public testing::WithParamInterface<Vec2> {
 protected:
  DollAlbum() : GameTest(Sized(GetParam())) {
    Play("home");
    series_ = DollDateManager::Instance()->GetSeriesInfo(1);
    longer_ = *series_->Config;
    // Borrows dolls from series 2 until the row holds eight; a first series of five would take
    // three.
    for (const DollInfo* doll : DollDateManager::Instance()->GetDollInfoListBySeries(2))
      if (longer_.DollsID.size() < 8) longer_.DollsID.push_back(doll->ID);
    // The series keeps only a pointer to its row, so the shipped one must be back before longer_
    // is destroyed.
    shipped_ = std::exchange(series_->Config, &longer_);
  }
  ~DollAlbum() override { series_->Config = shipped_; }

  // Static because it runs to build the base's argument, before the fixture exists.
  static drive::Options Sized(Vec2 size) {
    drive::Options options;
    options.size = size;
    return options;
  }

  SeriesInfo* series_ = nullptr;
  const ::Config::SeriesConfigData* shipped_ = nullptr;
  ::Config::SeriesConfigData longer_;
};

TEST_P(DollAlbum, ARowShowsEveryDollOfItsSeries) {
  ASSERT_EQ(longer_.DollsID.size(), 8u);
  Play("tap TopRight/Dolls\nwait 1");
  const auto* album = Scene::FindComponent<UIDollCollectForm>();
  ASSERT_TRUE(album);
  const UIDollCollectGroup& group = *album->DollCollectGroups.at(0);
  EXPECT_EQ(group.NormalTitle->Value, series_->Name);

  // The scrolling page that shows the series, and clips what lies beyond it.
  const Rect page = group.Object()->Parent()->Parent()->WorldRect();
  const float slack = page.Size().x * 1e-4f;
  int shown = 0;
  // Starts at the page's left edge, so the first card has a bound to meet as well.
  float right = page.min.x;
  for (const UIDollCollectCell* cell : group.DollCollectCellList) {
    if (!cell->Object()->IsActiveInHierarchy()) continue;
    ++shown;
    const Rect card = cell->Object()->WorldRect();
    EXPECT_GE(card.min.x, page.min.x - slack) << "card " << shown << " is cut at the left";
    EXPECT_LE(card.max.x, page.max.x + slack) << "card " << shown << " is cut at the right";
    EXPECT_GE(card.min.x, right - slack) << "card " << shown << " overlaps the one before";
    // Without this, cards shrunk to nothing would pass the checks above; on a page 1000 wide, each
    // must exceed 50.
    EXPECT_GT(card.Size().x, page.Size().x / 20) << "card " << shown << " is too small to see";
    right = card.max.x;
  }
  EXPECT_EQ(shown, 8);
}

INSTANTIATE_TEST_SUITE_P(Screens, DollAlbum,
                         testing::Values(Vec2(1280, 720), Vec2(1024, 768), Vec2(2400, 1080)));

}  // namespace
