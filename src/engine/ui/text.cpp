/*
 * Parses a string with tags into symbols, breaks these into lines and paints them as quads.
 * Lengths stay in ems until they are drawn, so one parse serves every font size that is tried
 * while shrinking. Draw keeps the finished layout and makes a new one when the recorded source
 * differs. The outline and the plain text color are read at each paint instead. The preferred
 * sizes lay the text out afresh on each call.
 */
#include "engine/ui/text.h"

#include <charconv>

#include "engine/assets/assets.h"
#include "engine/ports/ports.h"
#include "engine/render/painter.h"
#include "engine/scene/registry.h"
#include "engine/ui/font.h"

namespace engine {

/// A text broken into lines. Lengths are in ems.
struct TextLayout {
  struct Symbol {
    // Stays 0 for a sprite, which is how the later steps tell it from a character.
    char32_t letter = 0;
    const Sprite* sprite = nullptr;
    std::optional<Color> color;
    float advance = 0;
  };
  struct Line {
    // Indices into the symbols, with the end left out. A line wrapped at a space ends before that
    // space, and its width does not count it.
    size_t begin = 0, end = 0;
    float width = 0;
  };
  /// What it was made from.
  using Source = std::tuple<std::string, Vec2, float, float, bool, bool>;

  Source source;
  std::vector<Symbol> symbols;
  std::vector<Line> lines;
  float font_size = 0;
  Vec2 size;
};

namespace {

using Symbol = TextLayout::Symbol;

constexpr float kLineHeight = 1.2f;
// Capitals and digits are centred on the line.
constexpr float kBaselineBelowMiddle = 0.35f;
constexpr float kSpriteHeight = 1.15f;
constexpr float kShrinkStep = 0.95f;
constexpr float kSmallestFont = 6;
constexpr int kLargestGlyph = 300;

char32_t TakeLetter(std::string_view& text) {
  const auto lead = static_cast<uint8_t>(text.front());
  const size_t length = std::min<size_t>(text.size(), lead < 0xc0   ? 1
                                                      : lead < 0xe0 ? 2
                                                      : lead < 0xf0 ? 3
                                                                    : 4);
  // Keeps the payload bits of the lead byte; each following byte then adds six. The bytes c3 a9
  // give 3, then 3 << 6 | 0x29 = 0xe9. The text must not be empty, and a sequence cut off by its
  // end uses the bytes that are left.
  char32_t letter = length == 1 ? lead : lead & (0x7f >> length);
  for (size_t i = 1; i < length; ++i) letter = letter << 6 | (text[i] & 0x3f);
  text.remove_prefix(length);
  return letter;
}

const Sprite* SpriteOfTag(std::string_view tag, const std::string& folder) {
  std::string name(tag.substr(tag.find('=') + 1));
  std::erase(name, '"');
  if (const Sprite* sprite = Assets::FindSprite(folder + "/" + name)) return sprite;
  const std::vector<const Sprite*> atlas = Assets::LoadAtlas(folder);
  // The size of the atlas stands for no index: a name that does not start with a number leaves it
  // unchanged, and so is loaded by name.
  size_t index = atlas.size();
  std::from_chars(name.data(), name.data() + name.size(), index);
  return index < atlas.size() ? atlas[index] : Assets::LoadSprite(folder + "/" + name);
}

/// False when it is no tag of ours, and so is plain text.
bool ReadTag(std::string_view tag, const Text& text, std::optional<Color>& color,
             std::vector<Symbol>& symbols) {
  if (tag == "/color") {
    color.reset();
  } else if (tag.starts_with("color=#")) {
    Read(Json(tag.substr(tag.find('#'))), color);
  } else if (tag.starts_with("sprite")) {
    const Sprite* sprite = SpriteOfTag(tag, text.SpriteFolder);
    // A sprite that is not found still counts as a tag, so its markup vanishes instead of showing
    // as text.
    if (sprite)
      symbols.push_back({.sprite = sprite, .advance = kSpriteHeight * sprite->size.x / sprite->size.y});
  } else {
    return false;
  }
  return true;
}

std::vector<Symbol> Parse(const Text& text) {
  std::vector<Symbol> symbols;
  std::optional<Color> color;
  for (std::string_view rest = text.Value; !rest.empty();) {
    const size_t close = text.RichText && rest.front() == '<' ? rest.find('>') : rest.npos;
    if (close != rest.npos && ReadTag(rest.substr(1, close - 1), text, color, symbols)) {
      rest.remove_prefix(close + 1);
    } else {
      // Takes just one character, so after a '<' that opens no tag the scan goes on right behind
      // it. In "<b <color=#ff0000>" the second '<' still opens a tag.
      symbols.push_back({.letter = TakeLetter(rest), .color = color});
    }
  }
  // Needs a second pass, because an advance depends on the letter that follows. Line breaks keep a
  // width of 0, and sprites the one they were given.
  for (size_t i = 0; i < symbols.size(); ++i) {
    const char32_t next = i + 1 < symbols.size() ? symbols[i + 1].letter : 0;
    if (symbols[i].letter >= ' ') symbols[i].advance = Font::Default().Advance(symbols[i].letter, next);
  }
  return symbols;
}

/// Breaks at spaces; a word longer than the limit overflows.
void BreakLines(TextLayout& layout, float limit, float spacing) {
  layout.lines.clear();
  // The second is the line as it stood before its latest space, ready to be used if the next word
  // does not fit.
  TextLayout::Line line, up_to_space;
  for (size_t i = 0; i < layout.symbols.size(); ++i) {
    const Symbol& symbol = layout.symbols[i];
    if (symbol.letter == ' ') up_to_space = line;
    line.end = i + 1;
    line.width += symbol.advance;
    // The width check refuses a break at a leading space, which would give an empty line.
    const bool wraps = line.width > limit && up_to_space.width > 0;
    if (!wraps && symbol.letter != '\n') continue;
    // Goes back to the space, so that the word after it is measured again on the new line. With
    // advances of 0.5 and a limit of 1.5, "ab cd" overflows at 'd', ends its line after "ab" and
    // resumes at 'c'.
    if (wraps) i = up_to_space.end;
    layout.lines.push_back(wraps ? up_to_space : line);
    line = up_to_space = {i + 1, i + 1};
  }
  // Even an empty text gets one line, which the search for the widest one relies on.
  layout.lines.push_back(line);
  layout.size = {std::ranges::max(layout.lines, {}, &TextLayout::Line::width).width,
                 kLineHeight * (1 + spacing * static_cast<float>(layout.lines.size() - 1))};
}

TextLayout LayOut(const Text& text, Vec2 room, bool shrink) {
  TextLayout layout{.symbols = Parse(text), .font_size = text.FontSize};
  // The air above and below the letters may stick out.
  room = {room.x > 0 ? room.x + 0.5f : INFINITY, room.y > 0 ? room.y + 0.2f * text.FontSize : INFINITY};
  for (;; layout.font_size *= kShrinkStep) {
    BreakLines(layout, text.Wrap ? room.x / layout.font_size : INFINITY, text.LineSpacing);
    const Vec2 needed = layout.size * layout.font_size;
    // Lines are broken anew at each size, since a smaller font fits more ems into the same width.
    // The first size below the smallest is accepted even if the text still does not fit.
    if (!shrink || layout.font_size < kSmallestFont || (needed.x <= room.x && needed.y <= room.y))
      return layout;
  }
}

/// Steps of a quarter octave, so that a text being scaled needs few new glyphs.
int GlyphPixels(float wanted) {
  // Rounds up, so that glyphs are rather scaled down than up: 50 pixels become 2^5.75, cut to 53.
  // Requests under 12 count as 12.
  const float stepped = std::exp2(std::ceil(4 * std::log2(std::max(wanted, 12.f))) / 4);
  return static_cast<int>(std::min<float>(stepped, kLargestGlyph));
}

}  // namespace

REGISTER_COMPONENT(Text);

float Text::PreferredWidth() const { return LayOut(*this, Vec2(0), false).size.x * FontSize; }

float Text::PreferredHeight() const { return LayOut(*this, Object()->Size(), false).size.y * FontSize; }

void Text::Draw(Painter& painter) {
  if (Value.empty() || FontSize <= 0) return;
  const Rect rect = Object()->LocalRect();
  TextLayout::Source source(Value, rect.Size(), FontSize, LineSpacing, Wrap, ShrinkToFit);
  if (!layout_ || layout_->source != source) {
    TextLayout fresh = LayOut(*this, rect.Size(), ShrinkToFit);
    fresh.source = std::move(source);
    layout_ = std::make_shared<TextLayout>(std::move(fresh));
  }
  const TextLayout& layout = *layout_;
  const float em = layout.font_size;
  const int pixels = GlyphPixels(em * painter.PixelsPerUnit() * Ports::renderer->PixelScale());
  // Depends on the order of the enum, three to a row from the top: Top is 1 and gives (0.5, 0),
  // BottomRight is 8 and gives (1, 1).
  const Vec2 align(static_cast<int>(Align) % 3 / 2.f, static_cast<int>(Align) / 3 / 2.f);

  const auto paint = [&](float outline) {
    // The y axis points up, so this starts at the top edge, goes down by the share of spare
    // height, and then by half a line to the middle of the first one.
    float middle = rect.max.y - (rect.Height() - layout.size.y * em) * align.y - kLineHeight * em / 2;
    for (const TextLayout::Line& line : layout.lines) {
      Vec2 pen(rect.min.x + (rect.Width() - line.width * em) * align.x, middle - kBaselineBelowMiddle * em);
      // The pen moves in the loop header, so that symbols skipped by the continue still take up
      // their width.
      for (size_t i = line.begin; i < line.end; pen.x += layout.symbols[i++].advance * em) {
        const Symbol& symbol = layout.symbols[i];
        const Vec2 cell = Vec2(symbol.advance, kSpriteHeight) * em;
        if (symbol.sprite && outline == 0)
          painter.Quad(symbol.sprite, Rect::Around({pen.x + cell.x / 2, middle}, cell));
        if (symbol.letter <= ' ') continue;
        const Font::Glyph& glyph = Font::Default().Render(symbol.letter, pixels, outline);
        // Bounds are in ems, so the stepped pixel size changes how sharp a glyph is and not how
        // large.
        painter.Quad(&glyph.sprite, {pen + glyph.bounds.min * em, pen + glyph.bounds.max * em},
                     outline > 0 ? OutlineColor : symbol.color.value_or(FaceColor));
      }
      middle -= kLineHeight * LineSpacing * em;
    }
  };
  // Outlines go first for the whole text, so that none covers a neighbour's face. Dividing by the
  // full font size lets the outline shrink with the text. The width is rounded up to half a pixel,
  // so it cannot become the 0 that marks the face pass.
  if (OutlineWidth > 0) paint(std::ceil(2 * OutlineWidth / FontSize * static_cast<float>(pixels)) / 2);
  paint(0);
}

}  // namespace engine
