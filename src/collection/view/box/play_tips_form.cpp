/*
 * Shows one line of text, translated on request, and runs a stored callback once the form has
 * animated out without being covered.
 */
#include "collection/view/box/play_tips_form.h"

#include "data/text/translate_manager.h"
#include "engine/scene/registry.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UIPlayTipsForm);

void UIPlayTipsForm::ShowTip(const std::string& text, bool isTranslate) {
  Tip->Value = isTranslate ? MK_TranslateManager::Instance()->Translate(text) : text;
}

void UIPlayTipsForm::PostOutAnim() {
  const bool covered = isCover;
  UIFormBase::PostOutAnim();
  // The member is emptied before the call, so a callback that registers another one keeps it.
  if (!covered && CloseCallBack) std::exchange(CloseCallBack, nullptr)();
}

}  // namespace Quillo::UI
