/*
 * Fills the style list, sets up six choice buttons and restyles one sample button from what they
 * show. Loaded starts it all: the controls are looked up by name, given their texts and handlers,
 * set to a starting choice, and the sample is drawn to match. After that a change in the list or a
 * click on a choice button leads to UpdateSampleButton, which reads style, size and layout back
 * from the controls, so the page keeps no separate copy of the choice. A control that is not found
 * stays null and is passed over.
 */
#include "demo/Frame_Buttons.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Controls.h"
#include "framework/FormStreams.h"
#include "framework/ListBox.h"
#include "framework/Strings.h"

#include <array>

using namespace Quarvel;

namespace {

// Name is both the text shown in the list and the key that ButtonStyleOfName looks up, so a
// renamed entry needs no other change, except for "Primary", which InitializeComboBoxes also
// selects by that text.
struct TNamedButtonStyle {
    const char* Name;
    TQuarvelButtonStyle Style;
};
// In the order the style list shows them.
constexpr std::array<TNamedButtonStyle, 17> ButtonsPageStyles { {
    { "Dark", TQuarvelButtonStyle::bsDark },
    { "Danger", TQuarvelButtonStyle::bsDanger },
    { "Info", TQuarvelButtonStyle::bsInfo },
    { "Light", TQuarvelButtonStyle::bsLight },
    { "Link", TQuarvelButtonStyle::bsLink },
    { "Outline Dark", TQuarvelButtonStyle::bsOutlineDark },
    { "Outline Danger", TQuarvelButtonStyle::bsOutlineDanger },
    { "Outline Info", TQuarvelButtonStyle::bsOutlineInfo },
    { "Outline Light", TQuarvelButtonStyle::bsOutlineLight },
    { "Outline Primary", TQuarvelButtonStyle::bsOutlinePrimary },
    { "Outline Secondary", TQuarvelButtonStyle::bsOutlineSecondary },
    { "Outline Success", TQuarvelButtonStyle::bsOutlineSuccess },
    { "Outline Warning", TQuarvelButtonStyle::bsOutlineWarning },
    { "Primary", TQuarvelButtonStyle::bsPrimary },
    { "Secondary", TQuarvelButtonStyle::bsSecondary },
    { "Success", TQuarvelButtonStyle::bsSuccess },
    { "Warning", TQuarvelButtonStyle::bsWarning },
} };

// Searches the table from the top for an exact, case-sensitive match. A name that is not in the
// table gives bsPrimary, the same style the page starts with.
TQuarvelButtonStyle ButtonStyleOfName(const QString& Name)
{
    for (const TNamedButtonStyle& S : ButtonsPageStyles)
        if (Name == QLatin1String(S.Name))
            return S.Style;
    return TQuarvelButtonStyle::bsPrimary;
}

// The choice buttons' order in SelectSize and SelectLayout.
enum : int32_t { SizeSmall, SizeDefault, SizeLarge };
// These values index the local arrays in SelectSize and SelectLayout. They are unrelated to the
// row order of Choices in InitializeComboBoxes, so reordering either enum means reordering the
// matching array too.
enum : int32_t { LayoutTextOnly, LayoutImageOnly, LayoutImageAndText };

} // namespace

TFR_Buttons::TFR_Buttons(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    fw::InitInheritedComponent(this);
}

void TFR_Buttons::Loaded()
{
    fw::TFrame::Loaded();
    InitializeComboBoxes();
}

void TFR_Buttons::InitializeComboBoxes()
{
    // Found here, not in the constructor: Loaded runs while the stored form is still being read.
    FStyleList = dynamic_cast<TQuarvelComboBox*>(FindComponent(QStringLiteral("cmbButtonStyle")));
    FSample = dynamic_cast<TQuarvelAdvancedButton*>(FindComponent(QStringLiteral("butSample")));
    // The cast gives null both for a missing component and for one of another class, so the code
    // below has one case to test for.
    const auto Button = [this](const char* Name) {
        return dynamic_cast<TQuarvelAdvancedButton*>(FindComponent(QLatin1String(Name)));
    };
    FSmall = Button("butSmall");
    FDefault = Button("butDefault");
    FLarge = Button("butLarge");
    FLayoutImage = Button("butLayoutImage");
    FLayoutImageAndText = Button("butLayoutImageAndText");
    FLayoutTextOnly = Button("butLayoutTextOnly");

    if (FStyleList) {
        // Emptying the list first keeps the 17 names from being doubled if Loaded runs again, and
        // drops entries that came with the stored form.
        FStyleList->Items()->Clear();
        for (const TNamedButtonStyle& S : ButtonsPageStyles)
            FStyleList->Items()->Add(QLatin1String(S.Name));
        // The index is looked up by text, so the start choice survives a reordering of the table;
        // at present it is 13.
        FStyleList->SetItemIndex(FStyleList->Items()->IndexOf(QStringLiteral("Primary")));
        // The handler is assigned after the first selection. The sample does not depend on that
        // selection being reported, because UpdateSampleButton is called at the end anyway.
        FStyleList->SetOnChange(fw::TNotifyEvent(this, &TFR_Buttons::cmbButtonStyleChange));
    }
    // One row per choice button. The group name separates the size row from the layout row, and
    // the member pointer lets one loop attach two different handlers.
    const struct {
        TQuarvelAdvancedButton* Button;
        const char* Group;
        const char* Text;
        void (TFR_Buttons::*Click)(fw::TObject*);
    } Choices[] = {
        { FSmall, "ButtonSize", "Small", &TFR_Buttons::butSizeClick },
        { FDefault, "ButtonSize", "Default", &TFR_Buttons::butSizeClick },
        { FLarge, "ButtonSize", "Large", &TFR_Buttons::butSizeClick },
        { FLayoutImage, "ButtonLayout", "Image Only", &TFR_Buttons::butLayoutClick },
        { FLayoutImageAndText, "ButtonLayout", "Image & Text", &TFR_Buttons::butLayoutClick },
        { FLayoutTextOnly, "ButtonLayout", "Text Only", &TFR_Buttons::butLayoutClick },
    };
    for (const auto& C : Choices) {
        if (!C.Button)
            continue;
        C.Button->SetGroupName(QLatin1String(C.Group));
        C.Button->SetStaysDown(true);
        C.Button->SetText(QLatin1String(C.Text));
        C.Button->SetOnClick(fw::TNotifyEvent(this, C.Click));
    }
    // The starting choices are made after the loop has set the groups and the stay-down mode, and
    // before UpdateSampleButton, which reads them from the buttons.
    SelectSize(SizeDefault);
    SelectLayout(LayoutImageAndText);
    if (FSample)
        FSample->SetText(QStringLiteral("Sample Button"));
    UpdateSampleButton();
}

// Size must be one of the Size constants: it indexes the array without a range check. A null entry
// is allowed, in which case the row simply ends up with nothing selected.
void TFR_Buttons::SelectSize(int32_t Size)
{
    TQuarvelAdvancedButton* const Buttons[] = { FSmall, FDefault, FLarge };
    // The whole row is cleared before one button is selected, so at most one is down afterwards,
    // whatever the click itself had done to the buttons.
    for (TQuarvelAdvancedButton* B : Buttons)
        if (B)
            B->SetIsSelected(false);
    if (TQuarvelAdvancedButton* Chosen = Buttons[Size])
        Chosen->SetIsSelected(true);
}

// Works like SelectSize, with the array in the order of the Layout constants: LayoutImageOnly is 1
// and picks FLayoutImage.
void TFR_Buttons::SelectLayout(int32_t Layout)
{
    TQuarvelAdvancedButton* const Buttons[] = { FLayoutTextOnly, FLayoutImage, FLayoutImageAndText };
    for (TQuarvelAdvancedButton* B : Buttons)
        if (B)
            B->SetIsSelected(false);
    if (TQuarvelAdvancedButton* Chosen = Buttons[Layout])
        Chosen->SetIsSelected(true);
}

void TFR_Buttons::UpdateSampleButton()
{
    if (!FSample)
        return;
    // With no list or no selected item the style falls back to bsPrimary.
    const fw::TListBoxItem* Item = FStyleList ? FStyleList->Selected() : nullptr;
    const TQuarvelButtonStyle Style = Item ? ButtonStyleOfName(Item->Text()) : TQuarvelButtonStyle::bsPrimary;
    const auto IsSelected = [](const TQuarvelAdvancedButton* B) { return B && B->IsSelected(); };
    // FDefault is not asked: neither small nor large means default. After a click on the large
    // button, SelectSize(2) has selected FLarge alone, so the first test fails, the second
    // succeeds and the sample gets bsLarge.
    const TQuarvelButtonSize Size = IsSelected(FSmall) ? TQuarvelButtonSize::bsSmall
        : IsSelected(FLarge)                           ? TQuarvelButtonSize::bsLarge
                                                       : TQuarvelButtonSize::bsDefault;
    // Image and text is the fallback here in the same way, so a row with no selected button still
    // gives a valid layout.
    const TQuarvelButtonLayout Layout = IsSelected(FLayoutImage) ? TQuarvelButtonLayout::blImageOnly
        : IsSelected(FLayoutTextOnly)                            ? TQuarvelButtonLayout::blTextOnly
                                                                 : TQuarvelButtonLayout::blImageAndText;
    FSample->SetButtonStyle(Style);
    FSample->SetButtonSize(Size);
    FSample->SetButtonLayout(Layout);
}

void TFR_Buttons::cmbButtonStyleChange(fw::TObject* /*Sender*/)
{
    UpdateSampleButton();
}

// Tells the three buttons apart by Sender. The selection has to be moved before UpdateSampleButton
// reads it; a sender that is none of the three changes nothing.
void TFR_Buttons::butSizeClick(fw::TObject* Sender)
{
    if (Sender == FSmall)
        SelectSize(SizeSmall);
    else if (Sender == FDefault)
        SelectSize(SizeDefault);
    else if (Sender == FLarge)
        SelectSize(SizeLarge);
    else
        return;
    UpdateSampleButton();
}

void TFR_Buttons::butLayoutClick(fw::TObject* Sender)
{
    if (Sender == FLayoutImage)
        SelectLayout(LayoutImageOnly);
    else if (Sender == FLayoutImageAndText)
        SelectLayout(LayoutImageAndText);
    else if (Sender == FLayoutTextOnly)
        SelectLayout(LayoutTextOnly);
    else
        return;
    UpdateSampleButton();
}

#include "moc_Frame_Buttons.cpp"
