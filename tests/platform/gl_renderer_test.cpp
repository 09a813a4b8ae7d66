/*
 * Draws through the real renderer and reads the screen back, to check how pictures are read ahead,
 * dropped over a memory budget and read again, and when the screen is cleared. Most textures hold
 * just a size and a file name, so their pixels must come from disk, either through Prepare before
 * they are wanted or at the first Draw. Deliberately broken files reveal the moment of reading, as
 * each failed read logs an error. Frames have to be stepped and drawn for the renderer to take in
 * what was read and to age what is not drawn.
 */
#include <fstream>
#include <thread>

#include "engine/ports/ports.h"
#include "engine/render/screen.h"
#include "support/engine_test.h"

namespace {

using engine::DrawList;
using engine::Texture;

class GlRendererTest : public EngineTest {
 protected:
  /// A file texture of two pixels side by side: red, then blue.
  std::shared_ptr<Texture> RedThenBlue(const std::string& name) {
    Texture picture;
    picture.width = 2;
    picture.height = 1;
    picture.pixels = {255, 0, 0, 255, 0, 0, 255, 255};
    auto texture = std::make_shared<Texture>();
    texture->width = 2;
    texture->height = 1;
    texture->file = Host().Folder() + "/" + name + ".png";
    std::ofstream(texture->file, std::ios::binary) << Host().Renderer().EncodePng(picture);
    return texture;
  }

  std::shared_ptr<Texture> Broken(const std::string& name) {
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = 1;
    texture->file = Host().Folder() + "/" + name + ".png";
    std::ofstream(texture->file) << "not a picture";
    return texture;
  }

  /// Each of the textures over its own band of the screen, from the left.
  static void Draw(const std::vector<const Texture*>& textures) {
    DrawList list;
    list.screen_size = Screen::Size();
    // At least one band, so that an empty list does not divide by zero.
    const float band = list.screen_size.x / static_cast<float>(std::max<size_t>(textures.size(), 1));
    for (size_t i = 0; i < textures.size(); ++i) {
      const auto first = static_cast<uint32_t>(list.vertices.size());
      // One corner serves as both place and texture coordinate, so each picture fills its band
      // exactly. Six indices make the quad's two triangles, which is why batch i starts at index 6
      // * i.
      for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
        list.vertices.push_back(
            {(Vec2(static_cast<float>(i), 0) + corner) * Vec2(band, list.screen_size.y), corner, ~0u});
      }
      for (const uint32_t corner : {0, 1, 2, 0, 2, 3}) list.indices.push_back(first + corner);
      list.batches.push_back(
          {textures[i], {Vec2(0), list.screen_size}, true, 6 * static_cast<uint32_t>(i), 6});
    }
    Ports::renderer->Draw(list);
  }

  /// Frames go by, drawn, with time for what is read ahead to be read.
  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
      Step();
      Draw({});
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  /// The colour at a share of the screen's width, half way up.
  static std::vector<uint8_t> ColourAt(const Texture& screen, float share) {
    const auto x = static_cast<size_t>(share * static_cast<float>(screen.width));
    const size_t at = 4 * (static_cast<size_t>(screen.height / 2) * screen.width + x);
    return {screen.pixels.begin() + at, screen.pixels.begin() + at + 3};
  }
};

TEST_F(GlRendererTest, APictureReadAheadIsDrawnAsOneReadWhenDrawn) {
  const auto ahead = RedThenBlue("ahead");
  const auto late = RedThenBlue("late");
  Ports::renderer->Prepare(*ahead);
  // Asking twice for the same picture must do no harm.
  Ports::renderer->Prepare(*ahead);
  Frames(10);
  Draw({ahead.get(), late.get()});
  const auto screen = Ports::renderer->ReadPixels();
  using testing::ElementsAre;
  // Each picture fills half the screen, red on its left and blue on its right. The points sit near
  // the outer ends of the halves, away from the middle where filtering could mix the colours.
  EXPECT_THAT(ColourAt(*screen, 0.05f), ElementsAre(255, 0, 0));
  EXPECT_THAT(ColourAt(*screen, 0.45f), ElementsAre(0, 0, 255));
  EXPECT_THAT(ColourAt(*screen, 0.55f), ElementsAre(255, 0, 0));
  EXPECT_THAT(ColourAt(*screen, 0.95f), ElementsAre(0, 0, 255));
}

TEST_F(GlRendererTest, AReadAheadThatFailsOrOutlivesItsTextureLeavesTheRestDrawn) {
  auto gone = RedThenBlue("gone");
  const auto broken = Broken("broken");
  const auto kept = RedThenBlue("kept");
  for (const auto& texture : {gone, broken, kept}) Ports::renderer->Prepare(*texture);
  // The loop's copies are gone by now, so this destroys the texture while its reading may still be
  // under way.
  gone.reset();
  // The reader's thread may be slow to come to the broken file on a busy machine.
  std::vector<std::string> errors;
  // The errors are kept in the outer variable because taking them empties the log. Just one is
  // expected: the vanished texture must not report any.
  StepUntil([&] { return !(errors = TakeErrors()).empty(); }, [&] { Frames(1); });
  EXPECT_THAT(errors, testing::ElementsAre(testing::HasSubstr("Cannot read " + broken->file)));
  Draw({broken.get(), kept.get()});
  EXPECT_THAT(ColourAt(*Ports::renderer->ReadPixels(), 0.95f), testing::ElementsAre(0, 0, 255));
}

TEST_F(GlRendererTest, OneNoLongerWantedIsReadOnlyWhenDrawn) {
  // A broken file, so that reading it too early could not go unnoticed.
  const auto broken = Broken("unwanted");
  Ports::renderer->Prepare(*broken);
  Ports::renderer->Unprepare(*broken);
  Frames(10);
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  Draw({broken.get()});
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Cannot read " + broken->file)));
}

TEST_F(GlRendererTest, PicturesOverTheBudgetAreDroppedWhenLongUndrawnAndReadAgainWhenDrawn) {
  platform::GlRenderer& renderer = Host().Renderer();
  const auto old = RedThenBlue("old");
  const auto fresh = RedThenBlue("fresh");
  // Room for one of the two; both are drawn in every frame, and stay.
  renderer.PictureBudget = 8;
  // Runs past the number of frames for which an undrawn picture is kept. Both are drawn each time,
  // so neither goes although the budget is exceeded.
  for (int frame = 0; frame <= platform::GlRenderer::kKeptFrames + 1; ++frame) {
    Step();
    Draw({old.get(), fresh.get()});
  }
  EXPECT_EQ(renderer.PictureBytes(), 16);

  for (int frame = 0; frame <= platform::GlRenderer::kKeptFrames + 1; ++frame) {
    Step();
    Draw({fresh.get()});
  }
  EXPECT_EQ(renderer.PictureBytes(), 8) << "the one long undrawn goes";
  // The dropped picture returns from its file within this one draw, without Prepare.
  Draw({old.get(), fresh.get()});
  using testing::ElementsAre;
  EXPECT_THAT(ColourAt(*renderer.ReadPixels(), 0.05f), ElementsAre(255, 0, 0));
  EXPECT_THAT(ColourAt(*renderer.ReadPixels(), 0.45f), ElementsAre(0, 0, 255));
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());

  // The old picture is again left undrawn for just as long, but now there is room, so age alone
  // must not remove it.
  renderer.PictureBudget = int64_t{1} << 30;
  for (int frame = 0; frame <= platform::GlRenderer::kKeptFrames + 1; ++frame) {
    Step();
    Draw({fresh.get()});
  }
  EXPECT_EQ(renderer.PictureBytes(), 16) << "within the budget, all stay";
}

TEST_F(GlRendererTest, PicturesAskedForAheadStayWhileWantedWhateverTheBudget) {
  platform::GlRenderer& renderer = Host().Renderer();
  const auto ahead = RedThenBlue("ahead");
  const auto drawn = RedThenBlue("drawn");
  // No picture fits, so whatever stays does so for being wanted or recently drawn.
  renderer.PictureBudget = 0;
  renderer.Prepare(*ahead);
  // Long enough for either to be long undrawn, whenever it was sent.
  const auto play = [&] {
    for (int frame = 0; frame <= 2 * platform::GlRenderer::kKeptFrames; ++frame) {
      Step();
      Draw({drawn.get()});
    }
  };
  play();
  EXPECT_EQ(renderer.PictureBytes(), 16) << "read ahead and sent, and kept though never drawn";
  renderer.Unprepare(*ahead);
  play();
  // The 8 bytes left belong to the picture drawn in every frame, which outlasts even a budget of
  // zero.
  EXPECT_EQ(renderer.PictureBytes(), 8) << "no longer wanted, it goes like any other";
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// A list that starts with one opaque quad over the whole screen has no need of a clear; any other is cleared
// first, and one drawn over what is there keeps it.
TEST_F(GlRendererTest, OnlyAScreenHiddenByItsFirstQuadGoesUncleared) {
  using testing::ElementsAre;
  // These textures carry their pixels and name no file, so nothing depends on reading.
  const auto solid = [](uint8_t r, uint8_t g, uint8_t b) {
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = 1;
    texture->pixels = {r, g, b, 255};
    return texture;
  };
  const auto green = solid(0, 255, 0), blue = solid(0, 0, 255);
  const Vec2 screen = Screen::Size();
  // Each call draws over what the call before left, so the three draws must keep their order:
  // green everywhere, then blue on the left, then green on the right. The red background shows
  // wherever a clear took place.
  const auto draw = [&](const Texture& texture, Rect rect, bool clear) {
    DrawList list{.screen_size = screen, .background = engine::Color{1, 0, 0, 1}, .clear = clear};
    for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)})
      list.vertices.push_back({rect.At(corner), corner, ~0u});
    list.indices = {0, 1, 2, 0, 2, 3};
    list.batches.push_back({&texture, {Vec2(0), screen}, true, 0, 6});
    Ports::renderer->Draw(list);
    return Ports::renderer->ReadPixels();
  };
  // The first quad reaches ten pixels past each edge, so it hides the screen completely; the
  // second leaves the right half open.
  const Rect whole{Vec2(-10), screen + 10.f}, left{Vec2(0), screen * Vec2(0.5f, 1)};
  EXPECT_THAT(ColourAt(*draw(*green, whole, true), 0.75f), ElementsAre(0, 255, 0));
  const auto half = draw(*blue, left, true);
  EXPECT_THAT(ColourAt(*half, 0.25f), ElementsAre(0, 0, 255));
  // Red here means that the screen was cleared; green would be left over from the first draw.
  EXPECT_THAT(ColourAt(*half, 0.75f), ElementsAre(255, 0, 0)) << "the last picture showed through";
  const auto over = draw(*green, {screen * Vec2(0.5f, 0), screen}, false);
  // Without a clear the left half keeps the blue of the second draw.
  EXPECT_THAT(ColourAt(*over, 0.25f), ElementsAre(0, 0, 255));
  EXPECT_THAT(ColourAt(*over, 0.75f), ElementsAre(0, 255, 0));
}

}  // namespace
