// The suite's controls whose Resize does more than the inherited one: an OnResize handler that
// frees the control is the last thing that touches it.

#include "LayoutTestSupport.h"

#include "registration/Quarvel.Registration.h"

#include "framework/FormStreams.h"

#include <gtest/gtest.h>

#include <QPointer>

using namespace LayoutTest;

TEST(ResizeFreedByHandlerTest, AControlItsResizeHandlerFreesIsLeftAlone)
{
    // Fault: the Resize overrides went on with the control after the inherited Resize had run an
    // OnResize handler that freed it.
    Quarvel::RegisterQuarvelClasses();
    const char* const Classes[] = {
        // core: the CSS-aware stock controls and the grid
        "TQuarvelLabel",
        "TQuarvelButton",
        "TQuarvelEdit",
        "TQuarvelMemo",
        "TQuarvelRectangle",
        "TQuarvelPanel",
        "TQuarvelVertScrollBox",
        "TQuarvelSwitch",
        "TQuarvelCheckBox",
        "TQuarvelRadioButton",
        "TQuarvelTrackBar",
        "TQuarvelListBox",
        "TQuarvelComboBox",
        "TQuarvelSpeedButton",
        "TQuarvelDateEdit",
        "TQuarvelTimeEdit",
        "TQuarvelNumberBox",
        "TQuarvelColorComboBox",
        "TQuarvelSpinBox",
        "TQuarvelComboEdit",
        "TQuarvelLayoutContainer",
        "TQuarvelTabControl",
        "TQuarvelLayout",
        // controls
        "TQuarvelAdvancedRectangle",
        "TQuarvellLayoutSection",
        "TQuarvelAdvancedImage",
        "TQuarvelAdvancedRadioButton",
        "TQuarvelAdvancedPanel",
        "TQuarvelBadge",
        "TQuarvelAdvancedButton",
        "TQuarvelCard",
        "TQuarvelAdvancedSwitch",
        "TQuarvelLayoutPanel",
        "TQuarvelScrollingFlowLayout",
        // richtext, dialogs
        "TQuarvelAdvancedHTMLLabel",
        "TQuarvelEmptyState",
        "TQuarvelColorPicker",
        "TQuarvelSkeleton",
        "TQuarvelToast",
        // input
        "TQuarvelAdvancedRating",
        "TQuarvelPassLock",
        "TQuarvelValidatedEdit",
        "TQuarvelChips",
        "TQuarvelSlider",
        "TQuarvelSearchComboBox",
        "TQuarvelAdvancedSignatureCapture",
        "TQuarvelNumericStepper",
        "TQuarvelLetterSelector",
        "TQuarvelOptionSelector",
        // navigation
        "TQuarvelNavMenu",
        "TQuarvelButtonStack",
        "TQuarvelPagedGrid",
        "TQuarvelTabBar",
        "TQuarvelTileList",
        "TQuarvelBreadCrumbList",
    };
    for (const char* Name : Classes) {
        SCOPED_TRACE(Name);
        TGridFixture F;
        auto* Control = dynamic_cast<fw::TControl*>(fw::CreateComponentOfClass(QString::fromLatin1(Name), F.Root));
        ASSERT_NE(Control, nullptr);
        Control->SetName(QStringLiteral("Freed")); // some resize only named controls
        Control->SetParent(F.Grid);
        QPointer<fw::TControl> Watch(Control);
        fw::TControl* Doomed = Control;
        Control->SetOnResize(fw::TNotifyEvent([&Doomed](fw::TObject*) { fw::FreeAndNil(Doomed); }));
        Control->SetBounds(0, 0, Control->Width() + 37, Control->Height() + 23);
        EXPECT_TRUE(Watch.isNull());
    }
}
