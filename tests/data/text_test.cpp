/*
 * Checks how texts are found by id, how their ${...} parameters are filled, and when a label shows
 * the result. The label tests change a UITextLocalization in steps, since what it shows depends on
 * the calls made before.
 */
#include "engine/ui/text.h"
#include "data/profile_fixture.h"
#include "data/text/text_localization.h"
#include "data/text/translate_manager.h"
#include "engine/scene/scene.h"

namespace {

using Quillo::UI::UITextLocalization;

class Texts : public ProfileFixture {
 protected:
  Texts() {
    UseSheet<Config::TextTranslateInfoSheet>("TextId,Translation",
                                             "PRICE,${A.B} or ${A.B} for ${WHAT}\nDOLL,a doll\n");
  }

  static UITextLocalization& NewLabel() {
    SceneObject* object = Scene::Create("Label");
    object->AddComponent<Text>();
    return *object->AddComponent<UITextLocalization>();
  }
};

TEST_F(Texts, AnUnknownIdStandsForItself) {
  EXPECT_EQ(MK_TranslateManager::Instance()->Translate("DOLL"), "a doll");
  // Ids are case-sensitive, so "doll" is unknown.
  EXPECT_EQ(MK_TranslateManager::Instance()->Translate("doll"), "doll");
  EXPECT_FALSE(MK_TranslateManager::Instance()->TranslateCanNull("doll"));
}

TEST_F(Texts, ParametersAreFilledLiterally) {
  // The value contains its own marker and must not be filled again. ${NX} is another name, and the
  // unclosed ${N stays as it is.
  EXPECT_EQ(MK_TranslateManager::SetParam("${N} ${N} ${NX} ${N", "N", "${N}!"), "${N}! ${N}! ${NX} ${N");
  // The dot matches only a dot and is no wildcard.
  EXPECT_EQ(MK_TranslateManager::SetParam("${AxB}", "A.B", "no"), "${AxB}");

  UITextLocalization& label = NewLabel();
  label.SetText("PRICE");
  label.SetParam("A.B", "$1");
  label.SetParam("WHAT", "DOLL", UITextLocalization::EParamKeyType::Translate);
  EXPECT_EQ(label.text(), "$1 or $1 for a doll");
  // Removing a parameter leaves the shown text alone; the next SetText builds it without WHAT,
  // while A.B is still remembered.
  label.RemoveParam("WHAT");
  EXPECT_EQ(label.text(), "$1 or $1 for a doll");
  label.SetText("PRICE");
  EXPECT_EQ(label.text(), "$1 or $1 for ${WHAT}");
}

TEST_F(Texts, ADirectTextLastsUntilTheLabelIsRebuilt) {
  UITextLocalization& label = NewLabel();
  label.SetText("DOLL");
  label.SetTextDirect("12");
  label.RefreshText();
  EXPECT_EQ(label.text(), "12");
  label.SetEnabled(false);
  label.SetEnabled(true);
  EXPECT_EQ(label.text(), "a doll");

  label.SetEnabled(false);
  label.SetTextDirect("12");
  // The event reaches a disabled label too and replaces its direct text.
  Raise(Quillo::UI::LanguageChangeEvent());
  EXPECT_EQ(label.text(), "a doll");
}

TEST_F(Texts, ThePlayersNameIsFilledInAnyCase) {
  Profile().Info.UserName = "Ada";
  EXPECT_EQ(Profile().FillTextInfo("Hi {RP:PLAYERNAME}, {rp:PlayerName}!"), "Hi Ada, Ada!");
}

}  // namespace
