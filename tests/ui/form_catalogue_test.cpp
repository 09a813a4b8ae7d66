// Every form that the game ships is brought up and closed, so that a new one is tested even before it has a
// test of its own.

#include <filesystem>

#include "engine/assets/assets.h"
#include "platform/machine.h"
#include "support/engine_test.h"
#include "ui/form.h"

namespace {

using Quillo::UI::UIFormBase;

/// The forms' templates, by the name that `form` takes: "UITipForm", "Tutorial/UITutorialTipsForm".
std::vector<std::string> Catalogue() {
  const std::filesystem::path folder = platform::ProgramFolder() + "/assets/ResourcePack/Prefab/UI";
  std::vector<std::string> forms;
  for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
    if (!file.is_regular_file() || file.path().filename().string().starts_with('_')) continue;
    forms.push_back(file.path().lexically_relative(folder).replace_extension().string());
  }
  std::ranges::sort(forms);
  return forms;
}

class FormCatalogue : public GameTest, public testing::WithParamInterface<std::string> {
 protected:
  static Ref<UIFormBase> Shown() {
    for (UIFormBase* form : Scene::FindComponents<UIFormBase>()) {
      if (form->Object()->Name() == GetParam() && form->Object()->IsActiveSelf()) return form;
    }
    return nullptr;
  }
};

// A form goes at the latest at the third close, as the daily bonus first pays and then goes. One that stays
// for good, as the status bar does, stays.
TEST_P(FormCatalogue, OpensAndCloses) {
  const auto* shape =
      Assets::LoadTemplate("ResourcePack/Prefab/UI/" + GetParam())->GetComponent<UIFormBase>();
  if (!shape) GTEST_SKIP() << "a part that forms show, not a form";
  Play("form " + GetParam());
  const Ref<UIFormBase> form = Shown();
  ASSERT_TRUE(form) << State().Dump();
  for (int press = 0; press < 3 && Shown(); ++press) {
    Shown()->Close();
    Wait(2);
  }
  if (form && form->IsPermanent) return;
  EXPECT_FALSE(Shown()) << "it is still up after closing: " << State().Dump();
}

INSTANTIATE_TEST_SUITE_P(Every, FormCatalogue, testing::ValuesIn(Catalogue()), [](const auto& form) {
  std::string name = form.param;
  std::ranges::replace(name, '/', '_');
  return name;
});

}  // namespace
