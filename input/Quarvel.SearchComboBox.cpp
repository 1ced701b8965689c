// The search combo box closed: its parts and look, the colour rules, theming and the style group,
// the entries and the selection, the filter with its match modes, and the keys and clicks while
// the drop-down is closed.

#include "input/Quarvel.SearchComboBox.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Edit.h"
#include "framework/FocusRing.h"
#include "framework/FormStreams.h"
#include "framework/Messages.h"
#include "framework/PathData.h"
#include "framework/Reflection.h"
#include "framework/ScrollBox.h"
#include "framework/Strings.h"
#include "framework/SysUtils.h"

#include <QLocale>

#include <cmath>

namespace Quarvel {

namespace {

// Runs the combo box while its list is closed: a rectangle that holds a text part, an arrow and an
// optional button, plus a list of entries with one selected index. Setters and change handlers
// store a value, then have UpdateText, ArrangeParts, UpdateButton or RecolourArrow write the
// result into the parts. Colours are resolved on demand from the control's own fields, the
// platform theme read by ApplyThemeColors and the values ApplyStyleGroup copies from a style
// controller. RunFilter turns the search text into FFiltered, the entry indices that the
// drop-down's list shows. An event handler may free the control, so several methods hold a guard
// across such calls.
bool IsDark(fw::TAlphaColor Color)
{
    // A colour counts as dark when white is the text colour chosen for it, which keeps this test
    // in step with the arrow and button text, as they use the same helper.
    return GetContrastingTextColor(Color) == 0xFFFFFFFF;
}

// A dark theme's background lifted a little, so the drop-down stands apart from the form.
fw::TAlphaColor LiftedDarkColor(fw::TAlphaColor Back)
{
    // Dark channels gain the most: 0 becomes 31 and 33 becomes 60, while 255 stays 255. No result
    // exceeds 255, so none spills into its neighbour when the channels are shifted together.
    const auto Lift = [](uint32_t C) { return uint32_t(std::lround(double(C) * 0.88 + 30.6)); };
    return 0xFF000000u | Lift((Back >> 16) & 0xFF) << 16 | Lift((Back >> 8) & 0xFF) << 8 | Lift(Back & 0xFF);
}

} // namespace

TQuarvelSearchComboBox::TQuarvelSearchComboBox(fw::TComponent* AOwner)
    : fw::TRectangle(AOwner)
    , TQuarvelCSSClient(this)
    , FItems(std::make_unique<fw::TStringList>(this))
    , FFont(std::make_unique<fw::TFont>())
{
    HearRemovalsOnly();
    FItems->SetOnChange(fw::TNotifyEvent(this, &TQuarvelSearchComboBox::ItemsChanged));
    FFont->SetSize(14);
    FFont->SetOnChanged(fw::TNotifyEvent(this, &TQuarvelSearchComboBox::FontChanged));
    SetCanFocus(true);
    SetTabStop(true);
    SetHitTest(true);
    SetCursor(fw::crHandPoint);
    Fill()->SetColor(0xFFFFFFFF);
    Stroke()->SetColor(0xFFCED4DA);
    Stroke()->SetThickness(1);
    SetXRadius(6);
    SetYRadius(6);
    SetSize(220, 40);

    // The returned ID is kept because the destructor needs it to unsubscribe.
    FStyleChangedID = fw::TMessageManager::DefaultManager().SubscribeToMessage(typeid(fw::TStyleChangedMessage),
        fw::TMessageListenerMethod(this, &TQuarvelSearchComboBox::StyleChangedHandler));
    // At design time there is no keyboard subscription; FKeyboardSubscription then stays 0, which
    // the destructor tests.
    if (!ComponentState().testFlag(fw::csDesigning))
        FKeyboardSubscription
            = fw::TMessageManager::DefaultManager().SubscribeToMessage(typeid(fw::TVKStateChangeMessage),
                fw::TMessageListenerMethod(this, &TQuarvelSearchComboBox::KeyboardChanged));

    FTextPart = fw::Create<fw::TText>(this);
    FTextPart->SetParent(this);
    FTextPart->SetStored(false);
    // With hit testing off on the text and the arrow, a click on either lands on the box or button
    // beneath.
    FTextPart->SetHitTest(false);
    FTextPart->SetWordWrap(false);
    FTextPart->SetTrimming(fw::TTextTrimming::Character);
    FTextPart->SetHorzTextAlign(fw::TTextAlign::Leading);
    FTextPart->SetVertTextAlign(fw::TTextAlign::Center);
    FTextPart->SetFont(FFont.get());

    FArrow = fw::Create<fw::TPath>(this);
    FArrow->SetParent(this);
    FArrow->SetStored(false);
    FArrow->SetHitTest(false);
    FArrow->Data()->SetData(QStringLiteral("M0,0 L5,5 L10,0"));
    FArrow->Fill()->SetKind(fw::TBrushKind::None);
    FArrow->Stroke()->SetColor(0xFF6C757D);
    FArrow->Stroke()->SetThickness(1.5f);
    FArrow->SetSize(10, 6);

    FButton = fw::Create<TQuarvelAdvancedButton>(this);
    FButton->SetParent(this);
    FButton->SetStored(false);
    FButton->SetLocked(true);
    FButton->SetVisible(false);
    // The button takes no focus, so keys keep going to the box's KeyDown; ButtonClick moves the
    // focus to the box itself.
    FButton->SetCanFocus(false);
    FButton->SetTabStop(false);
    FButton->SetShowFocusRing(false);
    // Manual size, no intrinsic height and a zero minimum let ArrangeParts give the button
    // whatever height the box leaves, down to 0.
    FButton->SetButtonSize(TQuarvelButtonSize::bsManual);
    FButton->SetMaintainIntrinsicHeight(false);
    FButton->SetMinimumHeight(0);
    FButton->SetUseHTMLText(false);
    FButton->SetText(QString());
    FButton->SetOnClick(fw::TNotifyEvent(this, &TQuarvelSearchComboBox::ButtonClick));

    ArrangeParts();
    UpdateText();
}

TQuarvelSearchComboBox::~TQuarvelSearchComboBox()
{
    // The message manager outlives this control, so both subscriptions have to end here or a later
    // message would call a destroyed object.
    auto& Manager = fw::TMessageManager::DefaultManager();
    if (FKeyboardSubscription)
        Manager.Unsubscribe(typeid(fw::TVKStateChangeMessage), FKeyboardSubscription);
    Manager.Unsubscribe(typeid(fw::TStyleChangedMessage), FStyleChangedID);
    // The list and the font are members and are destroyed after this body. Without their handlers
    // they cannot call back into a control that is already partly gone.
    FItems->SetOnChange(fw::TNotifyEvent());
    FFont->SetOnChanged(fw::TNotifyEvent());
}

bool TQuarvelSearchComboBox::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

bool TQuarvelSearchComboBox::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

void TQuarvelSearchComboBox::Loaded()
{
    fw::TRectangle::Loaded();
    // SetItemIndex stores the index unchecked while loading, because the entries may not have been
    // read yet. Now the count is final: an index of 5 with 3 entries becomes no selection, without
    // OnChange.
    if (FItemIndex >= FItems->Count())
        FItemIndex = -1;
    UpdateText();
    UpdateButton();
    ApplyThemeColors();
}

// Nothing is done while loading, since Loaded applies the theme colours itself.
void TQuarvelSearchComboBox::DoRootChanged()
{
    // A new form may bring another style.
    if (!IsLoading())
        ApplyThemeColors();
}

void TQuarvelSearchComboBox::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TRectangle::Notification(AComponent, Operation);
    if (Operation != fw::TOperation::opRemove)
        return;
    FStyleController.Removed(AComponent, Operation);
    if (FOverlay && AComponent == FOverlay)
        ForgetDropDown();
}

// ---------------------------------------------------------------- entries and selection

fw::TStrings* TQuarvelSearchComboBox::Items() const
{
    return FItems.get();
}

// Null is ignored, and so is the control's own list, which must not be copied over itself.
void TQuarvelSearchComboBox::SetItems(fw::TStrings* Value)
{
    if (Value && Value != FItems.get())
        FItems->Assign(Value);
}

void TQuarvelSearchComboBox::SetItemIndex(int32_t Value)
{
    // The streamed index may arrive before the entries and would be clamped to -1 here; Loaded
    // checks it later.
    if (IsLoading()) {
        FItemIndex = Value;
        return;
    }
    // With 3 entries, 7 becomes 2 and -5 becomes -1. With no entries both limits are -1, so any
    // value means no selection.
    Value = std::clamp(Value, -1, FItems->Count() - 1);
    if (Value == FItemIndex)
        return;
    FItemIndex = Value;
    UpdateText();
    if (FList)
        FList->Repaint();
    // This comes last because the handler may free the control, and nothing here touches it
    // afterwards.
    DoChange();
}

// The range is tested on each call because the index can be past the end for a while, during
// loading or after entries were removed.
QString TQuarvelSearchComboBox::Text() const
{
    if (FItemIndex < 0 || FItemIndex >= FItems->Count())
        return QString();
    return FItems->Strings(FItemIndex);
}

// A text that is not found gives index -1, which SetItemIndex takes as clearing the selection.
void TQuarvelSearchComboBox::SelectText(const QString& AText)
{
    SetItemIndex(FItems->IndexOf(AText));
}

void TQuarvelSearchComboBox::DoChange()
{
    if (FOnChange)
        FOnChange(this);
}

// The selection is a position, not a text: inserting an entry above the selected one keeps the
// index and shows another entry, without OnChange. An index past the end, such as 4 when 3 entries
// remain, becomes -1 and does fire OnChange.
void TQuarvelSearchComboBox::ItemsChanged(fw::TObject*)
{
    // Cleared before the loading check, so that entries read from a form also cause the folded
    // copies to be rebuilt.
    FFoldedValid = false;
    if (IsLoading())
        return;
    QPointer<TQuarvelSearchComboBox> Guard(this);
    if (FItemIndex >= FItems->Count()) {
        FItemIndex = -1;
        DoChange();
        if (!Guard)
            return;
    }
    // Needed even when the index stayed the same, as the text of the selected entry may have
    // changed.
    UpdateText();
    if (!FDropped)
        return;
    RunFilter();
    PlaceDropDown();
}

// ---------------------------------------------------------------- settings

void TQuarvelSearchComboBox::SetPlaceholder(const QString& Value)
{
    FPlaceholder = Value;
    UpdateText();
}

void TQuarvelSearchComboBox::SetDropDownCount(int32_t Value)
{
    FDropDownCount = std::max(1, Value);
}

void TQuarvelSearchComboBox::SetItemHeight(float Value)
{
    if (Value >= 16)
        FItemHeight = Value;
}

void TQuarvelSearchComboBox::SetFont(fw::TFont* Value)
{
    if (Value && Value != FFont.get())
        FFont->Assign(Value);
}

void TQuarvelSearchComboBox::FontChanged(fw::TObject*)
{
    FTextPart->SetFont(FFont.get());
    if (FList)
        FList->Repaint();
}

// The value is stored but has no visible effect while Themed is true, since UpdateText asks
// GetTextColor, which then answers with the theme's colour.
void TQuarvelSearchComboBox::SetFontColor(fw::TAlphaColor Value)
{
    FFontColor = Value;
    UpdateText();
}

void TQuarvelSearchComboBox::SetPlaceholderColor(fw::TAlphaColor Value)
{
    FPlaceholderColor = Value;
    // Without a button the arrow is drawn in the placeholder colour, so it has to change along
    // with it.
    RecolourArrow();
    UpdateText();
}

void TQuarvelSearchComboBox::SetFocusBorderColor(fw::TAlphaColor Value)
{
    FFocusBorderColor = Value;
    Repaint();
}

void TQuarvelSearchComboBox::SetSelectedStyle(TQuarvelButtonStyle Value)
{
    FSelectedStyle = Value;
    Repaint();
}

void TQuarvelSearchComboBox::SetButtonStyle(TQuarvelButtonStyle Value)
{
    if (FButtonStyle == Value)
        return;
    FButtonStyle = Value;
    UpdateButton();
}

void TQuarvelSearchComboBox::SetButtonColor(fw::TAlphaColor Value)
{
    if (FButtonColor == Value)
        return;
    FButtonColor = Value;
    UpdateButton();
}

void TQuarvelSearchComboBox::SetButtonWidth(float Value)
{
    // Clamping before the comparison makes 5 and 10 both count as 16, so setting one after the
    // other causes no second layout.
    Value = std::max(16.0f, Value);
    if (FButtonWidth == Value)
        return;
    FButtonWidth = Value;
    ArrangeParts();
}

void TQuarvelSearchComboBox::SetFollowStyle(bool Value)
{
    if (FFollowStyle == Value)
        return;
    FFollowStyle = Value;
    ApplyThemeColors();
}

void TQuarvelSearchComboBox::SetStyleController(TQuarvelStyleController* Value)
{
    if (!FStyleController.Set(Value))
        return;
    // A visible button was given the old controller, and UpdateButton hands it the null.
    if (!Value) {
        UpdateButton(); // the values copied from the controller stay
        return;
    }
    ApplyStyleGroup();
}

// ---------------------------------------------------------------- colour rules

bool TQuarvelSearchComboBox::Themed() const
{
    // FThemeText starts at 0, which stands for no theme colour known yet; until one is read the
    // control's own colours apply.
    return FFollowStyle && FThemeText != 0;
}

fw::TAlphaColor TQuarvelSearchComboBox::GetTextColor() const
{
    return Themed() ? FThemeText : FFontColor;
}

fw::TAlphaColor TQuarvelSearchComboBox::GetPlaceholderColor() const
{
    // 153 of 255 is 60% opacity, which sets the placeholder apart from an entry in the same text
    // colour.
    return Themed() ? ColorWithAlpha(FThemeText, 153) : FPlaceholderColor;
}

fw::TAlphaColor TQuarvelSearchComboBox::GetDropDownColor() const
{
    // The controller's colour comes first, then the theme, then the control's own colour.
    // ApplyStyleGroup has already copied the controller's value into FDropDownColor, so the first
    // and last cases return the same field.
    const bool ControllerSets = FStyleController && FStyleController->SearchComboBoxStyles()->DropDownColor() != 0;
    if (ControllerSets || !Themed())
        return FDropDownColor;
    // A theme background of $FF212529 gives $FF3C3F43. A light theme gets plain white whatever its
    // exact shade.
    return IsDark(FThemeBack) ? LiftedDarkColor(FThemeBack) : 0xFFFFFFFF;
}

fw::TAlphaColor TQuarvelSearchComboBox::GetHighlightColor() const
{
    const bool ControllerSets = FStyleController && FStyleController->SearchComboBoxStyles()->HighlightColor() != 0;
    // The theme's text colour at about 10% opacity (26 of 255) darkens a light panel and lightens
    // a dark one, so one rule serves both.
    return Themed() && !ControllerSets ? ColorWithAlpha(FThemeText, 26) : FHighlightColor;
}

fw::TAlphaColor TQuarvelSearchComboBox::GetSelectedFillColor() const
{
    if (FSelectedStyle == TQuarvelButtonStyle::bsCustomColour)
        return FSelectedColor;
    // The accent becomes a tint of about 12% opacity (31 of 255), so that the row's text stays
    // readable on it. A custom colour is used exactly as set.
    return ColorWithAlpha(GetButtonStyleColor(FSelectedStyle, FStyleController, FSelectedColor), 31);
}

fw::TAlphaColor TQuarvelSearchComboBox::GetSelectedTextColor() const
{
    if (FSelectedStyle == TQuarvelButtonStyle::bsCustomColour)
        return FSelectedTextColor;
    const fw::TAlphaColor C = GetButtonStyleColor(FSelectedStyle, FStyleController, FSelectedTextColor);
    // The accent is kept at a contrast of 3:1 or more with the panel. White on a white panel has a
    // ratio of 1 and gives way to the normal text colour.
    return ContrastRatio(C, GetDropDownColor()) < 3 ? GetTextColor() : C;
}

fw::TAlphaColor TQuarvelSearchComboBox::GetFocusRingColor() const
{
    if (FSelectedStyle == TQuarvelButtonStyle::bsCustomColour)
        return FFocusBorderColor;
    return ColorWithAlpha(GetButtonStyleColor(FSelectedStyle, FStyleController, FFocusBorderColor), 153);
}

fw::TAlphaColor TQuarvelSearchComboBox::GetArrowColor() const
{
    if (!HasButton())
        return GetPlaceholderColor();
    if (FButtonStyle == TQuarvelButtonStyle::bsCustomColour)
        return GetContrastingTextColor(FButtonColor);
    const fw::TAlphaColor StyleColor = GetButtonStyleColor(FButtonStyle, FStyleController, FButtonColor);
    // A filled button is the arrow's background, so the arrow must contrast with the button's
    // colour. Outline and link styles go on to the comparison with the box's own background below.
    if (!IsOutlineButtonStyle(FButtonStyle) && FButtonStyle != TQuarvelButtonStyle::bsLink) {
        // A custom colour scheme brings its own button text colour, and the arrow takes it so that
        // it matches other buttons of that controller.
        if (FButtonStyle == TQuarvelButtonStyle::bsColorScheme && FStyleController
            && FStyleController->ColorScheme() == TQuarvelGridColorScheme::gcsCustom)
            return FStyleController->GetEffectiveButtonTextColor();
        return GetContrastingTextColor(StyleColor);
    }
    const fw::TAlphaColor Behind = Themed() ? FThemeBack : Fill()->Color();
    // Below a ratio of 2 the arrow would fade into the box, so it takes the text colour instead.
    return ContrastRatio(StyleColor, Behind) < 2 ? GetTextColor() : StyleColor;
}

// ---------------------------------------------------------------- closed look

void TQuarvelSearchComboBox::UpdateText()
{
    const QString Selected = Text();
    // A selected entry that is an empty string shows the placeholder, just as no selection does.
    if (!Selected.isEmpty()) {
        FTextPart->SetText(Selected);
        FTextPart->SetFontColor(GetTextColor());
    } else {
        FTextPart->SetText(FPlaceholder);
        FTextPart->SetFontColor(GetPlaceholderColor());
    }
}

bool TQuarvelSearchComboBox::HasButton() const
{
    return FButtonStyle != TQuarvelButtonStyle::bsCustomColour || FButtonColor != 0;
}

void TQuarvelSearchComboBox::UpdateButton()
{
    const bool Shown = HasButton();
    FButton->SetVisible(Shown);
    if (Shown) {
        // The controller first: a controller turns the button's style into bsColorScheme.
        FButton->SetStyleController(FStyleController);
        FButton->SetButtonStyle(FButtonStyle);
        if (FButtonStyle == TQuarvelButtonStyle::bsCustomColour) {
            FButton->SetCustomFillColor(FButtonColor);
            FButton->SetCustomStrokeColor(FButtonColor);
            FButton->SetCustomFontColor(GetContrastingTextColor(FButtonColor));
        }
        // The button sits 1 unit inside the box's edge, so a radius one smaller keeps the corners
        // parallel: 6 on the box gives 5 on the button.
        const float Radius = std::max(0.0f, XRadius() - 1);
        FButton->SetCornerRadius(Radius);
        FButton->SetRadiusX(Radius);
        FButton->SetRadiusY(Radius);
    }
    // Runs for a hidden button too, because the arrow then moves back to the box and the text gets
    // more room.
    ArrangeParts();
    RecolourArrow();
}

void TQuarvelSearchComboBox::ArrangeParts()
{
    if (!FButton)
        return; // sized in the constructor before the parts exist
    if (HasButton()) {
        // In a box of 220 by 40 with a button width of 36, the button lies at 183, 1 with size 36
        // by 38, the arrow at 13, 16 inside it, and the text is 166 wide and ends 5 units before
        // the button.
        const float ButtonHeight = std::max(0.0f, Height() - 2);
        FButton->SetBounds(Width() - FButtonWidth - 1, 1, FButtonWidth, ButtonHeight);
        // As a child of the button the arrow is drawn on top of it, and its bounds count from the
        // button's corner.
        FArrow->SetParent(FButton);
        FArrow->SetBounds(FButtonWidth / 2 - 5, (ButtonHeight - 6) / 2, 10, 6);
        FTextPart->SetBounds(12, 0, std::max(0.0f, Width() - 12 - FButtonWidth - 6), Height());
        return;
    }
    FArrow->SetParent(this);
    // In the same 220 by 40 box the arrow lies at 198, 17 and the text is 178 wide, ending 8 units
    // before it.
    FArrow->SetBounds(Width() - 22, (Height() - 6) / 2, 10, 6);
    FTextPart->SetBounds(12, 0, std::max(0.0f, Width() - 42), Height());
}

void TQuarvelSearchComboBox::RecolourArrow()
{
    FArrow->Stroke()->SetColor(GetArrowColor());
}

void TQuarvelSearchComboBox::Resize()
{
    const fw::TLiveGuard<TQuarvelSearchComboBox> Alive(this);
    fw::TRectangle::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    ArrangeParts();
}

void TQuarvelSearchComboBox::AfterPaint()
{
    fw::TRectangle::AfterPaint();
    if (!IsFocused())
        return;
    // The style colour's own alpha is kept for the outer ring: drawn translucent, the border
    // would not stand out from the background by the 3:1 a focus indicator needs.
    const fw::TAlphaColor Ring = GetFocusRingColor();
    // A custom FocusBorderColor of 0 turns the ring off; with the other styles the colour carries
    // an alpha of 153 and so is not 0.
    if (Ring != 0)
        fw::DrawFocusRing(Canvas(), LocalRect(), XRadius(), Ring | 0xFF000000u);
}

// The ring reaches beyond the control's bounds, so the area to repaint has to include it, or parts
// of the ring could be cut off or left behind.
fw::TRectF TQuarvelSearchComboBox::DrawingRect() const
{
    return fw::FocusRingArea(LocalRect());
}

void TQuarvelSearchComboBox::DoEnter()
{
    fw::TRectangle::DoEnter();
    // AfterPaint draws the ring by asking IsFocused, so gaining the focus, like losing it, needs a
    // repaint to show.
    Repaint();
}

void TQuarvelSearchComboBox::DoExit()
{
    fw::TRectangle::DoExit();
    Repaint();
}

// ---------------------------------------------------------------- filter

bool TQuarvelSearchComboBox::HasSearchBox() const
{
    switch (FSearchBoxMode) {
    case TQuarvelSearchBoxMode::sbmAlways:
        return true;
    case TQuarvelSearchBoxMode::sbmNever:
        return false;
    case TQuarvelSearchBoxMode::sbmAuto:
        break;
    }
    // With the default of 8, eight entries open without a search box and nine with one.
    return FItems->Count() > FAutoSearchCount;
}

// Folded texts keep the order of the entries, so an index into FFoldedItems is also an entry
// index. ItemsChanged clears FFoldedValid, and the next search that is not empty rebuilds the
// copies.
void TQuarvelSearchComboBox::RefreshFoldedItems()
{
    if (FFoldedValid)
        return;
    const QLocale Locale;
    const int32_t Count = FItems->Count();
    FFoldedItems.clear();
    FFoldedItems.reserve(Count);
    for (int32_t I = 0; I < Count; ++I)
        FFoldedItems.append(Locale.toLower(FItems->Strings(I)));
    FFoldedValid = true;
}

void TQuarvelSearchComboBox::RunFilter()
{
    FFiltered.clear();
    // A hidden search box counts as empty, so text left in it cannot filter a list that offers no
    // way to change it.
    const QString Search = FSearch && FSearch->Visible() ? fw::Trim(FSearch->Text()) : QString();
    const int32_t Count = FItems->Count();
    // Without a search each entry passes, and OnFilter is not asked.
    if (Search.isEmpty()) {
        FFiltered.reserve(Count);
        for (int32_t I = 0; I < Count; ++I)
            FFiltered.append(I);
    } else {
        RefreshFoldedItems();
        const QString Folded = QLocale().toLower(Search);
        // Split for the all-words mode: "new york" becomes two words that may occur in either
        // order, so "York, New" passes. Repeated spaces add no empty words.
        const QStringList Words = Folded.split(u' ', Qt::SkipEmptyParts);
        // Shallow copies: a handler that changes the entries cannot pull them from under the loop.
        const QStringList Entries = FFoldedItems;
        QPointer<TQuarvelSearchComboBox> Guard(this);
        for (int32_t I = 0; I < Entries.size(); ++I) {
            const QString& Entry = Entries[I];
            bool Accept = false;
            // A handler replaces the match mode. It gets the entry and the trimmed search in their
            // original case, with Accept preset from the folded comparison.
            if (FOnFilter) {
                Accept = Entry.contains(Folded);
                FOnFilter(this, FItems->Strings(I), Search, Accept);
                if (!Guard)
                    return;
                if (I >= FItems->Count())
                    break;
            } else if (FMatchMode == TQuarvelSearchMatchMode::smmStartsWith) {
                Accept = Entry.startsWith(Folded);
            } else if (FMatchMode == TQuarvelSearchMatchMode::smmAllWords) {
                Accept = std::all_of(Words.cbegin(), Words.cend(), [&](const QString& W) { return Entry.contains(W); });
            } else {
                Accept = Entry.contains(Folded);
            }
            if (Accept)
                FFiltered.append(I);
        }
    }
    // Before the first opening there is no list to size, but FFiltered is already filled.
    if (!FList)
        return;
    const qsizetype Passed = FFiltered.size();
    // The list is as tall as all passing rows, and the scroll box shows a part of it: 12 rows of
    // 40 make 480. With no rows it keeps a height of 1 and is hidden in favour of the no-matches
    // text.
    FList->SetHeight(std::max(1.0f, float(Passed) * FItemHeight));
    FList->SetVisible(Passed > 0);
    FEmpty->SetVisible(Passed == 0);
    FList->Repaint();
}

// ---------------------------------------------------------------- keys and clicks

void TQuarvelSearchComboBox::KeyDown(uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift)
{
    // While open, key codes go to HandleOpenKey first; typed characters, which arrive with Key 0,
    // go straight to the base class.
    if (FDropped) {
        if (Key != 0 && HandleOpenKey(Key, Shift))
            return;
        fw::TRectangle::KeyDown(Key, KeyChar, Shift);
        return;
    }
    switch (Key) {
    case fw::vkReturn:
    case fw::vkF4:
        // Setting Key to 0 marks the key as used. It is done before the call, so nothing is left
        // to do after DropDown returns.
        Key = 0;
        DropDown();
        return;
    case fw::vkUp:
        Key = 0;
        // With nothing selected, -2 is raised to 0 and the first entry is chosen. On the first
        // entry Up changes nothing, and SetItemIndex turns 0 into -1 for an empty list.
        SetItemIndex(std::max(FItemIndex - 1, 0));
        return;
    case fw::vkDown:
        Key = 0;
        if (Shift.testFlag(fw::ssAlt))
            DropDown();
        else
            SetItemIndex(std::min(FItemIndex + 1, FItems->Count() - 1));
        return;
    default:
        break;
    }
    // Space opens the list without being passed on as search text, unlike the other characters
    // below.
    if (Key == 0 && KeyChar == u' ') {
        KeyChar = QChar();
        DropDown();
        return;
    }
    // Typing on the closed box opens it and starts a search with that character. If the search box
    // stays hidden because there are few entries, the list opens and the character is dropped.
    if (Key == 0 && KeyChar.unicode() >= 32 && FSearchBoxMode != TQuarvelSearchBoxMode::sbmNever) {
        const QChar Typed = KeyChar;
        KeyChar = QChar();
        // Opening may run a handler that frees the control, so the guard is checked before FSearch
        // is read.
        QPointer<TQuarvelSearchComboBox> Guard(this);
        DropDown();
        if (Guard && FSearch && FSearch->Visible()) {
            FSearch->SetText(QString(Typed));
            // The caret goes behind the first character, so that the next one typed follows it.
            FSearch->GoToTextEnd();
        }
        return;
    }
    fw::TRectangle::KeyDown(Key, KeyChar, Shift);
}

void TQuarvelSearchComboBox::Click()
{
    // The base class fires OnClick, whose handler may free the control.
    QPointer<TQuarvelSearchComboBox> Guard(this);
    fw::TRectangle::Click();
    if (!Guard)
        return;
    if (FDropped)
        CloseUp();
    else
        DropDown();
}

void TQuarvelSearchComboBox::ButtonClick(fw::TObject*)
{
    if (FDropped) {
        CloseUp();
        return;
    }
    // A click on the button does not focus it, so the box takes the focus here before opening.
    if (CanFocus() && !IsFocused())
        SetFocus();
    DropDown();
}

// ---------------------------------------------------------------- theming

void TQuarvelSearchComboBox::ApplyThemeColors()
{
    // The parts may already be gone while the control is being destroyed.
    if (IsDestroying())
        return;
    const TQuarvelSearchComboBoxStyles* Group = FStyleController ? FStyleController->SearchComboBoxStyles() : nullptr;
    if (GetThemeColors(this, FFollowStyle, FThemeBack, FThemeText)) {
        // A colour the controller sets wins over the theme; 0 means it sets none.
        if (!Group || Group->BackgroundColor() == 0)
            Fill()->SetColor(FThemeBack);
        // The border is the theme's text colour at about 25% opacity (64 of 255), which suits
        // light and dark backgrounds alike.
        if (!Group || Group->BorderColor() == 0)
            Stroke()->SetColor(ColorWithAlpha(FThemeText, 64));
    }
    // Runs whether or not theme colours were found, because FFollowStyle or the controller's
    // values may have changed what the getters answer.
    RecolourArrow();
    UpdateText();
    if (FDropped && FPanel) {
        FPanel->Fill()->SetColor(GetDropDownColor());
        FList->Repaint();
    }
}

void TQuarvelSearchComboBox::StyleChangedHandler(fw::TObject*, fw::TMessageBase* Message)
{
    // A loading control is skipped because Loaded applies the colours at its end.
    if (IsLoading() || IsDestroying() || !IsStyleChangeForControl(this, Message))
        return;
    ApplyThemeColors();
}

void TQuarvelSearchComboBox::StyleControllerChanged(fw::TObject*)
{
    if (IsDestroying())
        return;
    ApplyStyleGroup();
}

// A colour of 0 or a negative size in the group means not set and leaves the control's value
// alone. Values are copied, so one that later goes back to unset in the controller stays here as
// last copied.
void TQuarvelSearchComboBox::ApplyStyleGroup()
{
    if (!FStyleController)
        return;
    const TQuarvelSearchComboBoxStyles* G = FStyleController->SearchComboBoxStyles();
    if (G->BackgroundColor() != 0)
        Fill()->SetColor(G->BackgroundColor());
    if (G->BorderColor() != 0)
        Stroke()->SetColor(G->BorderColor());
    if (G->FocusBorderColor() != 0) {
        SetFocusBorderColor(G->FocusBorderColor());
        // The getters read the focus and selection colours only under bsCustomColour, so a colour
        // from the group would not show without this switch.
        FSelectedStyle = TQuarvelButtonStyle::bsCustomColour;
    }
    if (G->FontColor() != 0) {
        // Themed would otherwise hide the group's colour. The field is written directly because
        // SetFollowStyle would run ApplyThemeColors halfway through; it runs once at the end.
        FFollowStyle = false;
        SetFontColor(G->FontColor());
    }
    if (G->PlaceholderColor() != 0) {
        // This also turns the theme off for the entry text, which then uses FFontColor.
        FFollowStyle = false;
        SetPlaceholderColor(G->PlaceholderColor());
    }
    if (G->DropDownColor() != 0)
        FDropDownColor = G->DropDownColor();
    if (G->HighlightColor() != 0)
        FHighlightColor = G->HighlightColor();
    if (G->SelectedColor() != 0) {
        FSelectedColor = G->SelectedColor();
        FSelectedStyle = TQuarvelButtonStyle::bsCustomColour;
    }
    if (G->SelectedTextColor() != 0) {
        FSelectedTextColor = G->SelectedTextColor();
        FSelectedStyle = TQuarvelButtonStyle::bsCustomColour;
    }
    Repaint();
    // The setter still ignores heights below 16, so a group value of 10 changes nothing.
    if (G->ItemHeight() >= 0)
        SetItemHeight(G->ItemHeight());
    // A radius of 0 is a real value that gives square corners, which is why a negative one stands
    // for not set.
    if (G->CornerRadius() >= 0) {
        SetXRadius(G->CornerRadius());
        SetYRadius(G->CornerRadius());
    }
    FStyleController->ApplyFont(this);
    // Has to follow the radius change, as the button's corners are derived from XRadius.
    UpdateButton();
    ApplyThemeColors();
}

void RegisterSearchComboBoxClasses()
{
    // The static makes the registration run once, however often this is called. The event type
    // goes first, so that it is known when the class with its OnFilter property is registered.
    static const bool Done = [] {
        fw::RegisterEventType<TQuarvelSearchFilterEvent>();
        fw::RegisterClass<TQuarvelSearchComboBox>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.SearchComboBox.cpp"
