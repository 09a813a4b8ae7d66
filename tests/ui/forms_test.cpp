/*
 * Drives the form manager through openings, closings, taps and waits, and checks which dialog is
 * current, what state each form is left in and whether the shared mask is up. Each test gets its
 * own manager and three dialogs, A, B and C, mounted as templates. A form that is asked for comes
 * up only once the one in front has left, so tests either wait for things to settle or act in the
 * middle of the change. Forms are mostly held by Ref, which turns false when the form is
 * destroyed. Later tests cover the instance cache, warning callbacks, the tip's timer, input locks
 * and the screen fade.
 */
#include "engine/assets/assets.h"
#include "engine/input/pointer.h"
#include "support/widget_test.h"
#include "ui/dialogs/screen_fade.h"
#include "ui/dialogs/screen_lock_form.h"
#include "ui/dialogs/tip_form.h"
#include "ui/dialogs/warning_form.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {
namespace {

using enum UIFormAState;

class FormsTest : public WidgetTest {
 protected:
  // The three templates differ only in name, so a test can tell them apart by the name of their
  // object alone.
  FormsTest() {
    for (const std::string name : {"A", "B", "C"}) {
      Assets::MountText("ResourcePack/Prefab/UI/" + name, R"({"extends": "Kit/Dialog", "UIFormBase": {}})");
    }
    manager = Build(R"({"extends": "App/_InterfaceRoot"})")->GetComponent<UIManager>();
    manager->Init();
  }

  // Long enough for a form to finish leaving and for the next one to become current. A check made
  // without it sees the manager in the middle of a change.
  void Settle() { Wait(0.6f); }
  // The Ref is taken before the wait, so a form destroyed meanwhile or later reads as null instead
  // of dangling.
  Ref<UIFormBase> ShowSettled(std::string_view name) {
    const Ref<UIFormBase> form = ShowForm(name);
    Settle();
    return form;
  }

  UIManager* manager;
};

TEST_F(FormsTest, PopFormsCoverAndComeBackOverOneMask) {
  const auto a = ShowSettled("A");
  const auto b = ShowSettled("B");
  EXPECT_EQ(a->State, UIFormAState::Wait);
  EXPECT_FALSE(a->Object()->IsActiveSelf());
  // The mask is the sibling directly below the current form, so it lies over everything beneath
  // that form but not over the form itself.
  EXPECT_EQ(manager->PopMask->SiblingIndex() + 1, b->Object()->SiblingIndex());

  // A was only waiting, so closing B brings it back without another ShowForm.
  Tap(b->Object()->Find("Panel/Close"));
  Settle();
  EXPECT_EQ(manager->CurPopForm(), a);
  Tap(a->Object()->Find("Panel/Close"));
  Settle();
  EXPECT_EQ(manager->CurPopForm(), nullptr);
  EXPECT_FALSE(manager->PopMask->IsActiveSelf());
}

TEST_F(FormsTest, AClosedFormNeverComesBack) {
  // The close of A lands at three different moments: while A is leaving to make room for B, before
  // B is asked for, and when A is already covered and waiting.
  const std::function<void(UIFormBase*)> ways_to_replace[] = {
      [](UIFormBase* a) { ShowForm("B"), a->Close(); },
      [](UIFormBase* a) { a->Close(), ShowForm("B"); },
      [this](UIFormBase* a) { ShowSettled("B"), a->Close(); },
  };
  for (const auto& replace : ways_to_replace) {
    replace(ShowSettled("A"));
    Settle();
    ASSERT_NE(manager->CurPopForm(), nullptr);
    EXPECT_EQ(manager->CurPopForm()->Object()->Name(), "B");
    // This close is the real test: an A still kept among the waiting forms would become current
    // again here.
    manager->CurPopForm()->Close();
    Settle();
    EXPECT_EQ(manager->CurPopForm(), nullptr);
  }
}

// A form's own answer to an event may play another state of its animator while it leaves: the leaving wins.
TEST_F(FormsTest, AnotherStatePlayedDuringTheOutAnimationEndsItAtOnce) {
  // A null shown_after means that no form is current once the leaving is over.
  struct Case {
    const char* name;
    void (*leave)(UIFormBase& a);
    const char* shown_after;
  };
  const Case cases[] = {
      {"closing", [](UIFormBase& a) { a.Close(); }, nullptr},
      {"covered", [](UIFormBase&) { ShowForm("B"); }, "B"},
  };
  for (const auto& [name, leave, shown_after] : cases) {
    SCOPED_TRACE(name);
    const auto a = ShowSettled("A");
    leave(*a);
    Wait(0.05f);
    // The rest proves something only if the out animation is still running, hence the short wait
    // and the hard assertion.
    ASSERT_TRUE(a->Anim->IsIn("out"));
    a->Anim->Play("in");
    // No time passes after Play, so the interrupted leaving has to be completed inside that call.
    EXPECT_FALSE(a->Object()->IsActiveSelf());
    EXPECT_NE(a->State, Open);
    Settle();
    EXPECT_FALSE(a->Object()->IsActiveSelf()) << "it stays gone";
    UIFormBase* current = manager->CurPopForm();
    EXPECT_EQ(current ? current->Object()->Name() : "", shown_after ? shown_after : "");
    if (current) current->Close();
    Settle();
  }
}

// A scene's screens and dialogs go with it, at once, through their own closing; the status bar stays.
TEST_F(FormsTest, LeavingASceneClosesItsScreensAndDialogsAtOnce) {
  Assets::MountText("ResourcePack/Prefab/UI/Bar",
                    R"({"extends": "Kit/Form", "UIFormBase": {"Type": "Menu"}})");
  Assets::MountText("ResourcePack/Prefab/UI/D", R"({"extends": "Kit/Dialog", "UIFormBase": {}})");
  const Ref<UIFormBase> bar = ShowForm("Bar", UIGroupType::Bottom);
  const Ref<UIFormBase> screen = ShowForm("C", UIGroupType::Middle);
  const auto a = ShowSettled("A");
  const auto b = ShowSettled("B");
  // D is not given time to settle, so it is still pending behind B when the scene's forms are
  // closed.
  const Ref<UIFormBase> pending = ShowForm("D");
  manager->CloseSceneForms();
  // There is no wait before these checks: covered, current and pending forms alike must be closed
  // by the time CloseSceneForms returns, with their instances still alive.
  for (const UIFormBase* form : {screen.Get(), a.Get(), b.Get(), pending.Get()}) {
    ASSERT_TRUE(form);
    EXPECT_EQ(form->State, Close) << form->Object()->Name();
    EXPECT_FALSE(form->Object()->IsActiveSelf()) << form->Object()->Name();
  }
  EXPECT_EQ(manager->CurPopForm(), nullptr);
  EXPECT_EQ(manager->NextPopForm(), nullptr);
  EXPECT_FALSE(manager->PopMask->IsActiveSelf());
  EXPECT_EQ(bar->State, Open);
  Settle();
  for (const UIFormBase* form : {screen.Get(), a.Get(), b.Get(), pending.Get()})
    EXPECT_FALSE(form && form->Object()->IsActiveSelf()) << "nothing comes back once the scene has gone";
}

// A is still leaving when B and C are asked for. C takes the pending place from B, which ends
// closed without ever having been current.
TEST_F(FormsTest, OnlyTheLastOfSeveralPendingFormsShows) {
  ShowSettled("A");
  const UIFormBase* b = ShowForm("B");
  const auto c = ShowSettled("C");
  EXPECT_EQ(manager->CurPopForm(), c);
  EXPECT_EQ(b->State, Close);
}

TEST_F(FormsTest, ClosingAGroupOrEverythingEmptiesTheStack) {
  for (const bool whole_group : {true, false}) {
    ShowSettled("A");
    ShowSettled("B");
    whole_group ? manager->CloseGroupForms(UIGroupType::Top) : manager->CloseAllUIForms();
    EXPECT_FALSE(manager->PopMask->IsActiveSelf());
    // An A or B left in the stack would come back when C closes, and the last check would find it
    // current.
    ShowSettled("C")->Close();
    Settle();
    EXPECT_EQ(manager->CurPopForm(), nullptr);
  }
}

// The second A is a separate instance because the first is still in use under it. Closed first, it
// is destroyed, while the first is kept on closing and handed out again, even for another group.
// The wait of 20 is twice the release interval, so the kept one goes too.
TEST_F(FormsTest, TheCacheKeepsOneClosedInstanceForAWhile) {
  manager->InstanceAutoReleaseInterval = 10;
  const auto first = ShowSettled("A");
  const auto second = ShowSettled("A");
  second->Close();
  Settle();
  EXPECT_FALSE(second);
  first->Close();
  Settle();
  EXPECT_EQ(manager->LoadUIForm("A", UIGroupType::Bottom), first);
  Wait(20);
  EXPECT_FALSE(first);
}

TEST_F(FormsTest, ATemplateWithoutAFormIsLeftInItsGroupUncached) {
  Assets::MountText("ResourcePack/Prefab/UI/Plain", R"({"Image": {}})");
  const auto plain_ones = [this] {
    return std::ranges::count(manager->GetUIGroup(UIGroupType::Top)->Object()->Children(), "Plain",
                              &SceneObject::Name);
  };
  // The number of loads is also the number of objects expected: a cached object would be reused
  // and leave the count at 1 on the second pass.
  for (const int loads : {1, 2}) {
    EXPECT_EQ(manager->LoadUIForm("Plain", UIGroupType::Top), nullptr);
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(testing::HasSubstr("Plain do not have class UIFormBase!!")));
    Settle();
    EXPECT_EQ(plain_ones(), loads);
  }
  EXPECT_FALSE(manager->GetGroupForms(UIGroupType::Top).contains("Plain"));
}

TEST_F(FormsTest, APurgeSparesThePendingForm) {
  // Closing B leaves its instance in the cache, and the later ShowForm takes that same one. It is
  // pending behind A when the load of C exceeds the capacity of 1, and destroying it then would
  // leave nothing to show.
  const auto b = ShowSettled("B");
  b->Close();
  Settle();
  ShowSettled("A");
  ShowForm("B");
  manager->InstanceCapacity = 1;
  manager->LoadUIForm("C", UIGroupType::Top);
  Settle();
  ASSERT_TRUE(b);
  EXPECT_EQ(manager->CurPopForm(), b);
}

TEST_F(FormsTest, AWarningKeepsItsCallbacksWhileCoveredAndMayReopenItself) {
  std::string heard;
  auto* warning = OpenForm<UIWarningForm>("UIWarningForm");
  // The callback opens the form it belongs to, which works because it runs only after the first
  // warning has left.
  warning->MultiButtonWarning("REACH_LIMITED", {}, {}, [&] {
    heard += "ok ";
    auto* again = OpenForm<UIWarningForm>("UIWarningForm");
    again->SingleButtonWarning("REACH_LIMITED", {}, {}, [&] { heard += "again"; });
    again->Show();
  });
  warning->RegisterCloseCallBack([&] { heard += "close "; });
  warning->Show();
  Settle();
  EXPECT_EQ(warning->Title->Value, "Warning");
  // Covering and uncovering the warning must not drop the callbacks registered above.
  ShowSettled("A")->Close();
  Settle();

  Tap(warning->MultiOKButton->Object());
  // The close callback runs within the tap, the button's own callback only during the wait that
  // follows.
  EXPECT_EQ(heard, "close ");
  Settle();
  Tap(warning->SingleOKButton->Object());
  Settle();
  // A close callback carried over to the reopened warning would have given "close ok close again".
  EXPECT_EQ(heard, "close ok again");
}

TEST_F(FormsTest, AWarningHearsOfEveryCloseUntilItHasGone) {
  int closes = 0;
  auto* warning = OpenForm<UIWarningForm>("UIWarningForm");
  warning->SingleButtonWarning("REACH_LIMITED");
  warning->RegisterCloseCallBack([&] { ++closes; });
  warning->Show();
  Settle();
  warning->Close();
  warning->Close();
  // Both calls count, since the second arrives while the warning is still leaving. The third,
  // after it has gone, does not.
  EXPECT_EQ(closes, 2);
  Settle();
  warning->Close();
  EXPECT_EQ(closes, 2);
}

TEST_F(FormsTest, ATipHasItsFullTimeWheneverItComesIntoView) {
  const auto tip = ShowSettled("UITipForm");
  const auto cover = ShowSettled("A");
  // The tip is covered for longer than the 2.7 seconds in which it later closes, so a clock
  // running under the cover would have ended it before the first check.
  Wait(3);
  cover->Close();
  Wait(1.5f);
  EXPECT_EQ(tip->State, Open);
  Wait(1.2f);
  EXPECT_EQ(tip->State, Close);
}

TEST_F(FormsTest, LocksAreNotCountedAndALongOneShowsTheSpinner) {
  const auto* lock = ShowForm<UIFullScreenLockForm>("UIFullScreenLockForm", UIGroupType::Mask);
  const auto a = ShowSettled("A");
  Raise(UIManager::LockEvent);
  // Two locks are answered by a single unlock below, which must be enough to let the taps through
  // again.
  Raise(UIManager::LockEvent);
  Tap(a->Object()->Find("Panel/Close"));
  Wait(4);
  EXPECT_EQ(a->State, Open);
  EXPECT_FALSE(lock->Chrysanthemum->IsActiveSelf());
  // This makes 5.1 seconds under lock: the spinner is still hidden at 4 and has appeared by now.
  Wait(1.1f);
  EXPECT_TRUE(lock->Chrysanthemum->IsActiveSelf());

  Raise(UIManager::UnlockEvent);
  Tap(a->Object()->Find("Panel/Close"));
  Settle();
  EXPECT_EQ(a->State, Close);
  EXPECT_FALSE(lock->Chrysanthemum->IsActiveSelf());
}

TEST_F(FormsTest, AFadeReversesFromWhereItIsAndKeepsACallbackSetByItsCallback) {
  auto* fade = MK_FullScreenManager::Instance();
  fade->FadeIn();
  Wait(0.5f);
  const float halfway = fade->Alpha();
  fade->FadeOut();
  // Turning round must not jump to full cover first, which would show as a flash.
  EXPECT_FLOAT_EQ(fade->Alpha(), halfway);

  int covered = 0;
  // The inner callback is set while the outer one is running, so clearing the stored callback
  // after the call would lose it and leave covered at 0.
  fade->FadeIn([&] { fade->FadeIn([&] { ++covered; }); });
  Wait(1);
  EXPECT_EQ(covered, 1);
  EXPECT_TRUE(fade->IsFadeIn());
}

}  // namespace
}  // namespace Quillo::UI
