// The letter selector: its scroll box, inner grid and 37 buttons, the strip's size for either
// orientation, selection and scrolling, clicks, and theming from a style controller.

#include "input/Quarvel.LetterSelector.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Canvas.h"
#include "framework/FormStreams.h"
#include "framework/Messages.h"
#include "framework/Reflection.h"
#include "framework/ScrollBox.h"

namespace Quarvel {

namespace {

// Cross size of the strip: the grid's height in a horizontal strip and its width in a vertical
// one. A default button of 40 with its 2.5 of margin on either side takes 45 of it.
constexpr float StripThickness = 50;
// How far a letter scrolled into view stays from the strip's start.
constexpr float ScrollLead = 10;

// Accepts exactly the characters that CreateButtons gives a button. A lower-case 'a', an accented
// letter or the null character is refused, so callers that allow those deal with them first.
bool IsSelectableLetter(QChar C)
{
    return (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9');
}

} // namespace

TQuarvelLetterSelector::TQuarvelLetterSelector(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , TQuarvelCSSClient(this)
{
    // The returned ID is kept because the destructor needs it to unsubscribe.
    FStyleChangedID = fw::TMessageManager::DefaultManager().SubscribeToMessage(typeid(fw::TStyleChangedMessage),
        fw::TMessageListenerMethod(this, &TQuarvelLetterSelector::StyleChangedHandler));

    FScrollBox = new fw::TScrollBox(this);
    // The scroll box is a part that this constructor makes anew each time, so it is kept out of
    // the stored form; the grid and the buttons are marked the same way.
    FScrollBox->SetSubComponent(true);
    FScrollBox->SetStored(false);
    FScrollBox->SetParent(this);
    FScrollBox->SetAlign(fw::TAlignLayout::Client);
    FScrollBox->Margins()->SetRect(fw::TRectF());
    FScrollBox->SetShowScrollBars(FShowScrollBar);
    fw::TScrollCalculations* Touch = FScrollBox->AniCalculations();
    // Both directions are allowed only until SetupOrientation or UpdateStripSize narrows the
    // tracking to the strip's own direction.
    Touch->SetTouchTracking(fw::TTouchTracking(fw::ttVertical) | fw::ttHorizontal);
    Touch->SetBoundsAnimation(true);
    Touch->SetAutoShowing(true);

    FGrid = new TQuarvelLayout(this);
    FGrid->SetSubComponent(true);
    FGrid->SetStored(false);
    FGrid->SetParent(FScrollBox);
    // The grid takes no alignment because UpdateStripSize sets its length itself, and a strip
    // longer than the scroll box is what makes it scroll.
    FGrid->SetAlign(fw::TAlignLayout::None);
    FGrid->SetAutoHeight(false);
    FGrid->Margins()->SetRect(fw::TRectF(2, 2, 2, 2));
    FGrid->Stroke()->SetKind(fw::TBrushKind::None);
    FGrid->Fill()->SetKind(fw::TBrushKind::Solid);
    FGrid->Fill()->SetColor(FBackgroundColor);
    // The grid takes no mouse input itself; the buttons on it turn their own hit test on.
    FGrid->SetHitTest(false);
    // Room for every button in one grid row: with the usual 12 columns a horizontal strip would
    // break into rows of 12.
    FGrid->SetGridColumns(ButtonCount);
    // Each button's "m-1" gives it half the spacing on either side, so the grid's cells are the
    // button size plus the spacing that the strip's length counts.
    FGrid->SetSpacingUnit(FButtonSpacing / 2);

    // The buttons are parented to FGrid, so the grid has to exist and be set up before this call.
    CreateButtons();
    // A grid made in code refuses refreshes until its loading has completed, as a form read would.
    fw::LoadComponentTree(FGrid);
}

TQuarvelLetterSelector::~TQuarvelLetterSelector()
{
    // The style message goes first, so no style change can call into the selector while its parts
    // are being freed.
    fw::TMessageManager::DefaultManager().Unsubscribe(typeid(fw::TStyleChangedMessage), FStyleChangedID);
    if (FStyleController) {
        // The handler is built from the same object and method that SetStyleController subscribed,
        // which is how the controller finds the entry to drop.
        FStyleController->Unsubscribe(fw::TNotifyEvent(this, &TQuarvelLetterSelector::StyleControllerChanged));
        FStyleController = nullptr;
    }
    FHoveredButton = nullptr;
    for (TQuarvelAdvancedButton*& Button : FButtons)
        fw::FreeAndNil(Button);
}

bool TQuarvelLetterSelector::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

bool TQuarvelLetterSelector::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

// ---------------------------------------------------------------- buttons

TQuarvelAdvancedButton* TQuarvelLetterSelector::CreateButton(const QString& Caption, int32_t Tag)
{
    auto* Button = fw::Create<TQuarvelAdvancedButton>(this);
    Button->SetSubComponent(true);
    Button->SetStored(false);
    Button->SetParent(FGrid);
    Button->SetMaintainIntrinsicHeight(false);
    Button->SetSize(FButtonSize, FButtonSize);
    Button->SetText(Caption);
    Button->SetButtonStyle(FButtonStyle);
    Button->SetHitTest(true);
    Button->SetCursor(fw::crHandPoint);
    // Automatic width keeps the button's own size; a button without a column class would span
    // the whole grid row.
    Button->QuarvelCSS()->SetCSSClasses(QStringLiteral("col-auto m-1"));
    Button->SetKeepGroupTogether(false);
    if (FOrientation == TLetterOrientation::loVertical)
        Button->QuarvelCSS()->SetBeginNewRow(TQuarvelBreakpoint::bpAlways);
    // The tag carries the character code, 65 for "A" and 48 for "0", with 0 for "ALL".
    // RefreshButtonStyles, ScrollToLetter and ButtonClick all turn it back into a character, so a
    // button's tag must not be used for anything else.
    Button->SetTag(Tag);
    Button->SetOnClick(fw::TNotifyEvent(this, &TQuarvelLetterSelector::ButtonClick));
    Button->SetOnMouseEnter(fw::TNotifyEvent(this, &TQuarvelLetterSelector::ButtonMouseEnter));
    Button->SetOnMouseLeave(fw::TNotifyEvent(this, &TQuarvelLetterSelector::ButtonMouseLeave));
    return Button;
}

void TQuarvelLetterSelector::CreateButtons()
{
    // The letters start as bsPrimary, beside which "ALL" stands apart in bsSecondary until the
    // first refresh gives it the letters' style.
    TQuarvelAdvancedButton* All = CreateButton(QStringLiteral("ALL"), 0);
    All->SetButtonStyle(TQuarvelButtonStyle::bsSecondary);
    FButtons[ClearButtonIndex] = All;
    size_t Index = 1;
    // Index is captured by reference and moves on with each call, so the order of the two loops
    // below fixes the array: "A" lands at 1, "Z" at 26, "0" at 27 and "9" at 36. The shared group
    // name and staying down make the letters a one-of-many choice, which "ALL" is not part of.
    const auto AddLetter = [&](char16_t C) {
        TQuarvelAdvancedButton* Button = CreateButton(QString(QChar(C)), int32_t(C));
        Button->SetGroupName(QStringLiteral("LetterSelector"));
        Button->SetStaysDown(true);
        FButtons[Index++] = Button;
    };
    for (char16_t C = u'A'; C <= u'Z'; ++C)
        AddLetter(C);
    for (char16_t C = u'0'; C <= u'9'; ++C)
        AddLetter(C);
}

// Gives null for an index outside 0 to 36, so callers have to check the result.
TQuarvelAdvancedButton* TQuarvelLetterSelector::Button(int32_t Index) const
{
    return Index >= 0 && Index < ButtonCount ? FButtons[size_t(Index)] : nullptr;
}

void TQuarvelLetterSelector::RefreshButtonStyles()
{
    // While a form is loading the properties are only stored; Loaded calls this method again once
    // they are all in.
    if (IsLoading())
        return;
    // A controller overrides ButtonStyle without changing FButtonStyle, so the stored style comes
    // back when the controller is taken away.
    const TQuarvelButtonStyle Style = FStyleController ? TQuarvelButtonStyle::bsColorScheme : FButtonStyle;
    for (size_t I = 0; I < FButtons.size(); ++I) {
        TQuarvelAdvancedButton* Button = FButtons[I];
        Button->SetButtonStyle(Style);
        Button->SetSize(FButtonSize, FButtonSize);
        // The "ALL" button shows no selection of its own.
        if (I != ClearButtonIndex)
            Button->SetIsSelected(QChar(char16_t(Button->Tag())) == FSelectedLetter);
    }
}

// ---------------------------------------------------------------- the strip

void TQuarvelLetterSelector::UpdateScrollBars()
{
    FScrollBox->SetShowScrollBars(FShowScrollBar);
}

// Gives the grid a provisional length, that of the scroll box. Both callers run UpdateStripSize
// right after it, which replaces that length with the one the buttons need.
void TQuarvelLetterSelector::SetupOrientation()
{
    if (FOrientation == TLetterOrientation::loVertical) {
        FGrid->SetWidth(StripThickness);
        FGrid->SetHeight(FScrollBox->Height());
        FScrollBox->AniCalculations()->SetTouchTracking(fw::ttVertical);
    } else {
        FGrid->SetHeight(StripThickness);
        FGrid->SetWidth(FScrollBox->Width());
        FScrollBox->AniCalculations()->SetTouchTracking(fw::ttHorizontal);
    }
    UpdateScrollBars();
}

void TQuarvelLetterSelector::UpdateStripSize()
{
    // FGrid is null until the constructor has made it, and a loading selector gets its size from
    // Loaded.
    if (IsLoading() || !FGrid)
        return;
    const bool Vertical = FOrientation == TLetterOrientation::loVertical;
    {
        fw::TUpdateScope<TQuarvelLayout> Update(FGrid);
        float Length = 0;
        for (TQuarvelAdvancedButton* Button : FButtons) {
            Button->SetSize(FButtonSize, FButtonSize);
            // In a column every button starts a new grid row. A row needs bpNever set explicitly,
            // because the buttons may still carry bpAlways from an earlier vertical layout.
            Button->QuarvelCSS()->SetBeginNewRow(Vertical ? TQuarvelBreakpoint::bpAlways : TQuarvelBreakpoint::bpNever);
            // With the defaults each button adds 40 + 5, so 37 buttons make 1665. The extra
            // spacing and the grid margins added below bring the strip to 1665 + 5 + 2 + 2 = 1674.
            Length += (Vertical ? Button->Height() : Button->Width()) + FButtonSpacing;
        }
        FGrid->Redraw();
        const fw::TRectF& Margins = FGrid->Margins()->Rect();
        if (Vertical) {
            FGrid->SetWidth(StripThickness);
            FGrid->SetHeight(Length + FButtonSpacing + Margins.Top + Margins.Bottom);
            FScrollBox->AniCalculations()->SetTouchTracking(fw::ttVertical);
        } else {
            FGrid->SetWidth(Length + FButtonSpacing + Margins.Left + Margins.Right);
            FGrid->SetHeight(StripThickness);
            FScrollBox->AniCalculations()->SetTouchTracking(fw::ttHorizontal);
        }
    }
    UpdateScrollBars();
}

// Finds the button by its tag and moves the viewport along the strip's direction only. A letter at
// X = 137 in a horizontal strip puts the viewport at 127, so the end of the letter before it stays
// in view. The null character would match "ALL", whose tag is 0; SetSelectedLetter doesn't pass
// it.
void TQuarvelLetterSelector::ScrollToLetter(QChar Letter)
{
    for (TQuarvelAdvancedButton* Button : FButtons) {
        if (Button->Tag() != Letter.unicode())
            continue;
        const fw::TPointF Pos = Button->Position()->Point();
        FScrollBox->SetViewportPosition(FOrientation == TLetterOrientation::loVertical
                ? fw::TPointF(0, Pos.Y - ScrollLead)
                : fw::TPointF(Pos.X - ScrollLead, 0));
        return;
    }
}

// ---------------------------------------------------------------- selection and input

void TQuarvelLetterSelector::SetSelectedLetter(QChar Value)
{
    // The null character is let through on its own because it means no selection, though
    // IsSelectableLetter refuses it. Setting the letter already selected returns here, so it
    // doesn't scroll the strip back to it.
    if (FSelectedLetter == Value || (Value != QChar() && !IsSelectableLetter(Value)))
        return;
    // This path doesn't raise OnLetterClick itself; that event comes from ButtonClick alone.
    FSelectedLetter = Value;
    RefreshButtonStyles();
    if (Value != QChar())
        ScrollToLetter(Value);
}

QString TQuarvelLetterSelector::SelectedLetterText() const
{
    return FSelectedLetter == QChar() ? QString() : QString(FSelectedLetter);
}

void TQuarvelLetterSelector::SetSelectedLetterText(const QString& Value)
{
    // An empty string clears the selection, and a string of two or more characters is ignored
    // rather than cut to its first.
    if (Value.size() <= 1)
        SetSelectedLetter(Value.isEmpty() ? QChar() : Value.at(0));
}

void TQuarvelLetterSelector::SelectLetter(QChar ALetter)
{
    // For example 'c' is 99, and 99 - 97 + 65 gives 67, which is 'C'. The null character fails the
    // test below, so this method can't clear a selection.
    if (ALetter >= u'a' && ALetter <= u'z')
        ALetter = QChar(char16_t(ALetter.unicode() - u'a' + u'A'));
    if (IsSelectableLetter(ALetter))
        SetSelectedLetter(ALetter);
}

void TQuarvelLetterSelector::ButtonClick(fw::TObject* Sender)
{
    auto* Clicked = dynamic_cast<TQuarvelAdvancedButton*>(Sender);
    if (!Clicked)
        return;
    QChar Letter;
    if (Clicked == FButtons[ClearButtonIndex]) {
        // The field is written directly, and the loop starts at 1 to leave "ALL" itself alone.
        // Letter stays null, which is what the event reports for "ALL".
        FSelectedLetter = QChar();
        for (size_t I = 1; I < FButtons.size(); ++I)
            FButtons[I]->SetIsSelected(false);
    } else {
        // The buttons' own group logic shows the selection; nothing is refreshed or scrolled.
        Letter = QChar(char16_t(Clicked->Tag()));
        FSelectedLetter = Letter;
    }
    // Raised last, when FSelectedLetter already holds the new state, so a handler that reads the
    // selection gets the clicked letter.
    if (FOnLetterClick)
        FOnLetterClick(this, Letter);
}

void TQuarvelLetterSelector::ButtonMouseEnter(fw::TObject* Sender)
{
    if (FHoverEnabled)
        FHoveredButton = dynamic_cast<TQuarvelAdvancedButton*>(Sender);
}

void TQuarvelLetterSelector::ButtonMouseLeave(fw::TObject* Sender)
{
    // Only the recorded button may clear the record. If the next button's enter comes before this
    // one's leave, the newer record survives.
    if (FHoveredButton == Sender)
        FHoveredButton = nullptr;
}

// ---------------------------------------------------------------- settings

void TQuarvelLetterSelector::SetOrientation(TLetterOrientation Value)
{
    if (FOrientation == Value)
        return;
    FOrientation = Value;
    // During loading only the field is set; Loaded lays the strip out from it.
    if (IsLoading())
        return;
    SetupOrientation();
    UpdateStripSize();
}

void TQuarvelLetterSelector::SetButtonSize(float Value)
{
    // This limit also applies to a controller: its size of 8 passes the test in
    // ApplyStyleControllerSettings but is refused here.
    if (Value <= 10 || FButtonSize == Value)
        return;
    FButtonSize = Value;
    UpdateStripSize();
    RefreshButtonStyles();
}

void TQuarvelLetterSelector::SetButtonSpacing(float Value)
{
    if (FButtonSpacing == Value)
        return;
    FButtonSpacing = Value;
    // The grid's unit and each button's margins have to be renewed before the strip is measured. A
    // spacing of 8 gives a unit of 4 and, with buttons of 40, a length of 37 * 48 + 8 + 4 = 1788.
    FGrid->SetSpacingUnit(FButtonSpacing / 2);
    for (TQuarvelAdvancedButton* Button : FButtons)
        FGrid->ApplyQuarvelToControl(Button);
    UpdateStripSize();
}

void TQuarvelLetterSelector::SetButtonStyle(TQuarvelButtonStyle Value)
{
    if (FButtonStyle == Value)
        return;
    FButtonStyle = Value;
    RefreshButtonStyles();
}

void TQuarvelLetterSelector::SetShowScrollBar(bool Value)
{
    if (FShowScrollBar == Value)
        return;
    FShowScrollBar = Value;
    if (!IsLoading())
        UpdateScrollBars();
}

void TQuarvelLetterSelector::SetBackgroundColor(fw::TAlphaColor Value)
{
    if (FBackgroundColor == Value)
        return;
    FBackgroundColor = Value;
    FGrid->Fill()->SetColor(Value);
    Repaint();
}

// ---------------------------------------------------------------- framework hooks

void TQuarvelLetterSelector::Loaded()
{
    // The inherited call comes first because UpdateStripSize and RefreshButtonStyles return at
    // once while the loading state is set.
    fw::TControl::Loaded();
    SetupOrientation();
    UpdateStripSize();
    RefreshButtonStyles();
    if (FStyleController)
        StyleControllerChanged(FStyleController);
}

void TQuarvelLetterSelector::Resize()
{
    const fw::TLiveGuard<TQuarvelLetterSelector> Alive(this);
    fw::TControl::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    UpdateStripSize();
}

void TQuarvelLetterSelector::DoRootChanged()
{
    DoStyleChanged();
}

void TQuarvelLetterSelector::DoStyleChanged()
{
    if (FOnStyleChanged)
        FOnStyleChanged(this);
}

void TQuarvelLetterSelector::StyleChangedHandler(fw::TObject*, fw::TMessageBase*)
{
    if (IsLoading() || IsDestroying())
        return;
    DoStyleChanged();
}

// ---------------------------------------------------------------- style controller

void TQuarvelLetterSelector::SetStyleController(TQuarvelStyleController* Value)
{
    // Setting the same controller again must not subscribe the handler a second time.
    if (FStyleController == Value)
        return;
    // No free notification: the controller clears this property on its subscribers before it
    // goes.
    const fw::TNotifyEvent Handler(this, &TQuarvelLetterSelector::StyleControllerChanged);
    if (FStyleController)
        FStyleController->Unsubscribe(Handler);
    FStyleController = Value;
    ApplyStyleControllerSettings();
    if (Value)
        Value->Subscribe(Handler);
    FGrid->SetStyleController(Value);
    for (TQuarvelAdvancedButton* Button : FButtons)
        Button->SetStyleController(Value);
    // Runs for null too: the buttons then return to FButtonStyle, and OnStyleChanged is raised
    // either way.
    StyleControllerChanged(Value);
}

// Copies the group's values into the selector's own properties. A colour of 0, a negative size or
// spacing and sbNotSet each mean that the group leaves the property alone. Copied values stay when
// the controller is removed.
void TQuarvelLetterSelector::ApplyStyleControllerSettings()
{
    if (!FStyleController)
        return;
    const TQuarvelLetterSelectorStyles* Group = FStyleController->LetterSelectorStyles();
    if (Group->BackgroundColor() != 0)
        SetBackgroundColor(Group->BackgroundColor());
    if (Group->ButtonSize() >= 0)
        SetButtonSize(Group->ButtonSize());
    if (Group->ButtonSpacing() >= 0)
        SetButtonSpacing(Group->ButtonSpacing());
    if (Group->HoverEnabled() != TQuarvelStyleBoolean::sbNotSet)
        SetHoverEnabled(Group->HoverEnabled() == TQuarvelStyleBoolean::sbTrue);
}

void TQuarvelLetterSelector::StyleControllerChanged(fw::TObject*)
{
    ApplyStyleControllerSettings();
    if (IsDestroying())
        return;
    // The standard colour goes into the fill only. FBackgroundColor stays 0, so a later controller
    // change can still replace the fill with a new standard colour.
    if (FStyleController && FBackgroundColor == 0) {
        const fw::TAlphaColor Standard = FStyleController->GetEffectiveLayoutStandardColor();
        if (Standard != 0)
            FGrid->Fill()->SetColor(Standard);
    }
    // A loading selector skips this, and Loaded calls the method again when a controller is set.
    if (!IsLoading()) {
        for (TQuarvelAdvancedButton* Button : FButtons)
            Button->SetStyleController(FStyleController);
        RefreshButtonStyles();
    }
    DoStyleChanged();
}

// ---------------------------------------------------------------- class strings

void TQuarvelLetterSelector::SafeRedrawLayout()
{
    RequestLayoutRedraw(this);
}

void RegisterLetterSelectorClasses()
{
    // The static is initialised on the first call only, so repeated calls register nothing twice.
    // The event type comes before the class that has a property of it.
    static const bool Done = [] {
        fw::RegisterEventType<TLetterClickEvent>();
        fw::RegisterClass<TQuarvelLetterSelector>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.LetterSelector.cpp"
