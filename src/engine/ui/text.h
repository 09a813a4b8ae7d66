#pragma once

#include <memory>
#include <string>

#include "engine/render/drawable.h"

namespace engine {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
REFLECT_ENUM(TextAlign, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight)

struct TextLayout;

/// UTF-8 text in its object's rectangle; a side of size 0 sets no limit.
/// Tags: `<color=#rrggbb>`, `</color>`, and `<sprite=2>` or `<sprite name="Coin">` from `SpriteFolder`.
class Text : public Drawable {
 public:
  void Draw(Painter& painter) override;
  /// What it needs at its full font size: unwrapped, and when wrapped to its present width.
  float PreferredWidth() const;
  float PreferredHeight() const;

  std::string Value;
  float FontSize = 44;
  Color FaceColor;
  Color OutlineColor = Color::Black();
  /// In canvas units; about a ninth of the font size looks right.
  float OutlineWidth = 0;
  TextAlign Align = TextAlign::Center;
  bool Wrap = false;
  /// Uses a smaller font rather than leave the rectangle.
  bool ShrinkToFit = true;
  bool RichText = true;
  float LineSpacing = 1;
  std::string SpriteFolder = "ui";

  REFLECT(Text, (Drawable), Value, FontSize, FaceColor, OutlineColor, OutlineWidth, Align, Wrap, ShrinkToFit,
          RichText, LineSpacing, SpriteFolder)

 private:
  std::shared_ptr<const TextLayout> layout_;
};

}  // namespace engine
