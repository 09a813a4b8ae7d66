#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/base/reflect.h"

namespace Quillo::UI {

/// The layers of the interface, from back to front.
enum class UIGroupType { Bottom, Middle, Top, Mask };
REFLECT_ENUM(UIGroupType, Bottom, Middle, Top, Mask)

/// Pop forms stack, and only the top one shows. Menu forms stay out of that.
enum class UIFormType { Menu, Pop };
REFLECT_ENUM(UIFormType, Menu, Pop)

/// `Load` is new and not yet shown; `Wait` is covered by another pop form.
enum class UIFormAState { Load, Wait, Open, Close };

/// What a caller hands to a form. The keys are the form's own.
using UIUserData = std::map<std::string, std::variant<bool, int, std::string>>;

enum class RateUsSource { ComeBackMainFromLevel, OpenBox, TakePicture, OnButtonLike, BuyHouse };
REFLECT_ENUM(RateUsSource, ComeBackMainFromLevel, OpenBox, TakePicture, OnButtonLike, BuyHouse)

enum class RateUsButton { CloseBtn, LikeBtn, ContactUsBtn };
REFLECT_ENUM(RateUsButton, CloseBtn, LikeBtn, ContactUsBtn)

/// The buttons that a tutorial can point at.
enum class HighLightButton {
  None,
  Home,
  Ball,
  Scene,
  Puzzle,
  HomeDoll,
  HomeFurniture,
  HomePet,
  HomeLove,
  HomeBack,
  BallFurniture,
  BallDoll,
  BallPurchased,
  BallBuy,
  PuzzleItem1,
  PuzzleItem2,
  PuzzleItem3,
  PuzzleGo
};
REFLECT_ENUM(HighLightButton, None, Home, Ball, Scene, Puzzle, HomeDoll, HomeFurniture, HomePet, HomeLove,
             HomeBack, BallFurniture, BallDoll, BallPurchased, BallBuy, PuzzleItem1, PuzzleItem2, PuzzleItem3,
             PuzzleGo)

}  // namespace Quillo::UI
