// Dialog button configurations, the button sets and how a configuration becomes a dialog button.

#include "controls/Quarvel.AdvancedButton.h"
#include "dialogs/Quarvel.DialogButton.h"

#include "framework/Exceptions.h"
#include "framework/Shapes.h"

#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

// Checks a dialog button's configuration in three stages: the configuration object alone, the
// buttons each message set stands for, and the transfer of a configuration to a real button. The
// first stage counts OnChange calls, so a silent setter and a surplus notification both show. The
// second compares captions and results in order. The last follows text, style, size, image index,
// result ordinal and configuration pointer onto the button.
struct TChangeCounter {
    int Count = 0;
    // The handler keeps the counter's address, so the counter must stay in place for as long as a
    // configuration can still notify through it.
    fw::TNotifyEvent Handler()
    {
        return [this](fw::TObject*) { ++Count; };
    }
};

} // namespace

TEST(DialogButtonConfigTest, StartValuesAndChangesOnlyWhenDifferent)
{
    TQuarvelDialogButtonConfig C;
    EXPECT_TRUE(C.Text().isEmpty());
    EXPECT_EQ(C.ButtonStyle(), TQuarvelButtonStyle::bsPrimary);
    EXPECT_EQ(C.ButtonSize(), TQuarvelButtonSize::bsDefault);
    EXPECT_EQ(C.ButtonLayout(), TQuarvelButtonLayout::blTextOnly);
    EXPECT_EQ(C.ImageSettings()->ImageIndex(), -1);

    TChangeCounter Changes;
    C.SetOnChange(Changes.Handler());
    C.SetText(QString());
    C.SetButtonStyle(TQuarvelButtonStyle::bsPrimary);
    C.SetButtonSize(TQuarvelButtonSize::bsDefault);
    C.SetButtonLayout(TQuarvelButtonLayout::blTextOnly);
    EXPECT_EQ(Changes.Count, 0); // equal values are not changes

    // Four setters and one image setting, each given a new value, make 4 + 1 = 5, so one that
    // stayed silent or notified twice would upset the total.
    C.SetText(QStringLiteral("Go"));
    C.SetButtonStyle(TQuarvelButtonStyle::bsDanger);
    C.SetButtonSize(TQuarvelButtonSize::bsLarge);
    C.SetButtonLayout(TQuarvelButtonLayout::blImageAndText);
    C.ImageSettings()->SetSpacing(12); // an image setting reports as a change of the configuration
    EXPECT_EQ(Changes.Count, 5);
}

TEST(DialogButtonConfigTest, ImageSettingsAreCopiedNotTakenOver)
{
    TQuarvelDialogButtonConfig C;
    TQuarvelImageSettings Other(nullptr);
    Other.SetSpacing(20);
    C.SetImageSettings(&Other);
    EXPECT_EQ(C.ImageSettings()->Spacing(), 20);
    EXPECT_NE(C.ImageSettings(), &Other);
    // Unequal addresses alone would not rule out shared values. Changing the source after the copy
    // does: the 20 must survive the 30.
    Other.SetSpacing(30);
    EXPECT_EQ(C.ImageSettings()->Spacing(), 20);
}

TEST(DialogButtonConfigTest, AssignCopiesValuesKeepsEventsAndNotifiesTwice)
{
    TQuarvelDialogButtonConfig Source, Target;
    Source.SetText(QStringLiteral("Save"));
    Source.SetButtonStyle(TQuarvelButtonStyle::bsSuccess);
    Source.SetButtonSize(TQuarvelButtonSize::bsSmall);
    Source.SetButtonLayout(TQuarvelButtonLayout::blImageOnly);
    Source.ImageSettings()->SetImageIndex(3);
    int SourceClicks = 0;
    // Gives Assign a click handler to copy, so that the empty OnClick of the target below proves
    // it was left behind.
    Source.SetOnClick([&](fw::TObject*) { ++SourceClicks; });

    TChangeCounter Changes;
    // Attached before Assign, both to count its notifications and to be the handler that must
    // survive. Source has no OnChange, so copying events would have cleared this one.
    Target.SetOnChange(Changes.Handler());
    Target.Assign(&Source);
    EXPECT_EQ(Target.Text(), QStringLiteral("Save"));
    EXPECT_EQ(Target.ButtonStyle(), TQuarvelButtonStyle::bsSuccess);
    EXPECT_EQ(Target.ButtonSize(), TQuarvelButtonSize::bsSmall);
    EXPECT_EQ(Target.ButtonLayout(), TQuarvelButtonLayout::blImageOnly);
    EXPECT_EQ(Target.ImageSettings()->ImageIndex(), 3);
    // Four plain values and the image index change, yet the plain values share a single
    // notification: 1 + 1 = 2 rather than 5.
    EXPECT_EQ(Changes.Count, 2); // once through the image settings, once at the end
    EXPECT_FALSE(Target.OnClick());
    EXPECT_TRUE(Target.OnChange());
}

TEST(DialogButtonConfigTest, AssignFromAnotherClassRaisesAndChangesNothing)
{
    TQuarvelDialogButtonConfig C;
    // A new configuration has an empty text, so only a text set beforehand can show that the
    // failed Assign did not reset it.
    C.SetText(QStringLiteral("Keep"));
    TQuarvelImageSettings Stranger(nullptr);
    EXPECT_THROW(C.Assign(&Stranger), fw::EConvertError);
    EXPECT_EQ(C.Text(), QStringLiteral("Keep"));
}

TEST(DialogButtonSetTest, ButtonsPerSet)
{
    using R = TQuarvelMessageResult;
    using B = TQuarvelMessageButtons;
    const struct {
        B Set;
        QStringList Captions;
        QList<R> Results;
    } Cases[] = {
        { B::mbOK, { "OK" }, { R::mrOK } },
        { B::mbCancel, { "Cancel" }, { R::mrCancel } },
        { B::mbOKCancel, { "OK", "Cancel" }, { R::mrOK, R::mrCancel } },
        { B::mbYesNo, { "Yes", "No" }, { R::mrYes, R::mrNo } },
        { B::mbYesNoCancel, { "Yes", "No", "Cancel" }, { R::mrYes, R::mrNo, R::mrCancel } },
        { B::mbYesNoCustom, { "Yes", "No", "Custom" }, { R::mrYes, R::mrNo, R::mrCustom } },
        { B::mbAbortRetryIgnore, { "Abort", "Retry", "Ignore" }, { R::mrAbort, R::mrRetry, R::mrIgnore } },
        { B::mbRetryCancel, { "Retry", "Cancel" }, { R::mrRetry, R::mrCancel } },
        { B::mbNone, {}, {} },
    };
    for (const auto& C : Cases) {
        QStringList Captions;
        QList<R> Results;
        // Collecting both fields into lists checks number, order and pairing at once: mbYesNo must
        // give Yes then No, with mrYes and mrNo at the same positions.
        for (const TQuarvelMessageButtonDef& D : GetMessageButtonDefs(C.Set)) {
            Captions << D.Caption;
            Results << D.Result;
        }
        EXPECT_EQ(Captions, C.Captions) << int(C.Set);
        EXPECT_EQ(Results, C.Results) << int(C.Set);
    }
    EXPECT_TRUE(GetMessageButtonDefs(TQuarvelMessageButtons(200)).isEmpty()); // out of range: none
}

TEST(DialogButtonSetTest, ResultOrdinalsAreStable)
{
    // A dialog button keeps the ordinal in its Tag, so the order is part of the contract.
    EXPECT_EQ(int(TQuarvelMessageResult::mrNone), 0);
    // A result inserted ahead of one of these would shift its number and fail here, even if the
    // buttons still looked right.
    EXPECT_EQ(int(TQuarvelMessageResult::mrCancel), 2);
    EXPECT_EQ(int(TQuarvelMessageResult::mrIgnore), 8);
    EXPECT_EQ(int(TQuarvelMessageButtons::mbNone), 8);
    EXPECT_EQ(int(TQuarvelMessageIcon::miCustom), 5);
}

TEST(DialogButtonSetTest, ConfigurationBecomesButton)
{
    fw::TLayout Row(nullptr);
    TQuarvelDialogButtonConfig C;
    C.SetText(QStringLiteral("Delete"));
    C.SetButtonStyle(TQuarvelButtonStyle::bsDanger);
    C.SetButtonSize(TQuarvelButtonSize::bsLarge);
    C.ImageSettings()->SetImageIndex(2);

    auto* Sized = new TQuarvelAdvancedButton(&Row);
    // mrYes has the ordinal 3, which is the Tag expected below. TagObject is compared by address:
    // the button refers to this very configuration, not to a copy of it.
    ApplyDialogButtonConfig(Sized, &C, int64_t(TQuarvelMessageResult::mrYes), TApplyButtonSize::Yes);
    EXPECT_EQ(Sized->Text(), QStringLiteral("Delete"));
    EXPECT_EQ(Sized->ButtonStyle(), TQuarvelButtonStyle::bsDanger);
    EXPECT_EQ(Sized->ButtonSize(), TQuarvelButtonSize::bsLarge);
    EXPECT_EQ(Sized->ImageSettings()->ImageIndex(), 2);
    EXPECT_EQ(Sized->TagObject(), &C);
    EXPECT_EQ(Sized->Tag(), 3);

    auto* Unsized = new TQuarvelAdvancedButton(&Row);
    // The configuration still says bsLarge, so bsDefault below shows that No leaves the button's
    // own size alone.
    ApplyDialogButtonConfig(Unsized, &C, 1, TApplyButtonSize::No);
    EXPECT_EQ(Unsized->ButtonSize(), TQuarvelButtonSize::bsDefault);

    auto* Bare = new TQuarvelAdvancedButton(&Row);
    // A null configuration is accepted: the result still reaches Tag, and TagObject stays null.
    ApplyDialogButtonConfig(Bare, nullptr, 2, TApplyButtonSize::Yes);
    EXPECT_EQ(Bare->TagObject(), nullptr);
    EXPECT_EQ(Bare->Tag(), 2);
}
