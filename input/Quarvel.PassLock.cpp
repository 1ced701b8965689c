// The pass-code lock: building the dots and keypad, key presses and the code check, the dots'
// colours, sizing the inner box and fitting the key fonts, and theming from a style controller.

#include "input/Quarvel.PassLock.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/FocusRing.h"
#include "framework/FormStreams.h"
#include "framework/GridPanelLayout.h"
#include "framework/Reflection.h"
#include "framework/Shapes.h"

#include <QPointer>

#include <algorithm>

namespace Quarvel {

namespace {

// Applied to all four sides of a key in CreateKey. KeyCellInset must stay twice this value, or
// FitKeyFonts sizes the captions for the wrong cell.
constexpr float KeyMargin = 4;
// The key cells lose this much to the keys' margins on each axis.
constexpr float KeyCellInset = 8;

// The position here is the key's index throughout: its slot in FButtons, its Tag and its grid
// cell. Indexes 0 to 8 carry the digits 1 to 9, so reordering the captions also breaks the
// arithmetic in DigitKey and PressKey.
const char* const KeyCaptions[TQuarvelPassLock::KeyCount]
    = { "1", "2", "3", "4", "5", "6", "7", "8", "9", "CE", "0", "OK" };

/// The key of a digit character, -1 for anything else.
int32_t DigitKey(QChar C)
{
    // Compares plain character codes, so digits of other scripts are refused as well.
    if (C < u'0' || C > u'9')
        return -1;
    // '7' gives 6, the index of the key captioned 7. Zero needs its own case because its key comes
    // after the nine others and CE.
    return C == u'0' ? TQuarvelPassLock::ZeroKey : C.unicode() - u'1';
}

// Keeps a built-in part out of saved streams, since the constructor builds it anew, and lets the
// mouse pass through it. CreateKey repeats the first two settings by hand but leaves hit testing
// alone, as keys must receive clicks.
void MarkInnerPart(fw::TControl* Part)
{
    Part->SetSubComponent(true);
    Part->SetStored(false);
    Part->SetHitTest(false);
}

// Makes the collection hold exactly one percent cell per share, trimming from the end or adding as
// needed and then overwriting them all. Calling it again with the same shares gives the same grid,
// which HandleResize relies on.
void SetPercentCells(fw::TGridCellCollection* Cells, std::initializer_list<double> Shares)
{
    fw::TUpdateScope<fw::TGridCellCollection> Update(Cells);
    while (Cells->Count() > int32_t(Shares.size()))
        Cells->Delete(Cells->Count() - 1);
    while (Cells->Count() < int32_t(Shares.size()))
        Cells->Add();
    int32_t I = 0;
    for (const double Share : Shares) {
        fw::TGridCellItem* Cell = Cells->Items(I++);
        Cell->SetSizeStyle(fw::TGridSizeStyle::Percent);
        Cell->SetValue(Share);
    }
}

} // namespace

// The size is set before BuildControls has made any part, so a resize arriving that early finds
// nothing to lay out and HandleResize returns at its null check. BuildControls makes up for it by
// calling HandleResize at its end.
TQuarvelPassLock::TQuarvelPassLock(fw::TComponent* AOwner)
    : fw::TPanel(AOwner)
    , TQuarvelCSSClient(this)
{
    HearRemovalsOnly();
    SetSize(320, 480);
    SetClipChildren(false);
    SetHitTest(true);
    SetCanFocus(true);
    SetTabStop(true);
    BuildControls();
}

TQuarvelPassLock::~TQuarvelPassLock()
{
    // Unhooked first, so that a resize of the layout during teardown no longer reaches
    // HandleResize.
    FLayout1->SetOnResize(fw::TNotifyEvent());
    // The loop takes each slot by reference, so freeing a key also nulls its entry in FButtons and
    // FitKeyFonts skips it from then on.
    for (TQuarvelAdvancedButton*& Button : FButtons)
        fw::FreeAndNil(Button);
}

// ---------------------------------------------------------------- building

void TQuarvelPassLock::BuildControls()
{
    // The parts nest as follows: FLayout1 fills the lock, FLoPassLock is the centred box inside
    // it, and that box holds a 60-pixel strip of dots above the key grid, which takes the
    // remaining height.
    FLayout1 = new fw::TLayout(this);
    MarkInnerPart(FLayout1);
    FLayout1->SetParent(this);
    FLayout1->SetAlign(fw::TAlignLayout::Contents);
    FLayout1->SetOnResize(fw::TNotifyEvent(this, &TQuarvelPassLock::Layout1Resize));

    FLoPassLock = new fw::TLayout(this);
    MarkInnerPart(FLoPassLock);
    FLoPassLock->SetParent(FLayout1);
    FLoPassLock->SetBounds(10, 10, 300, 460);

    FLayout3 = new fw::TLayout(this);
    MarkInnerPart(FLayout3);
    FLayout3->SetParent(FLoPassLock);
    FLayout3->SetAlign(fw::TAlignLayout::Top);
    FLayout3->SetHeight(60);

    FGpCodes = new fw::TGridPanelLayout(this);
    MarkInnerPart(FGpCodes);
    FGpCodes->SetParent(FLayout3);
    FGpCodes->SetAlign(fw::TAlignLayout::Client);
    FGpCodes->Margins()->SetRect(fw::TRectF(40, 10, 40, 10));
    SetPercentCells(FGpCodes->RowCollection(), { 100 });
    SetPercentCells(FGpCodes->ColumnCollection(), { 25, 25, 25, 25 });
    for (size_t I = 0; I < FDots.size(); ++I) {
        auto* Dot = new fw::TCircle(this);
        MarkInnerPart(Dot);
        Dot->SetSize(20, 20);
        Dot->SetAlign(fw::TAlignLayout::Center);
        Dot->SetParent(FGpCodes);
        FGpCodes->ControlCollection()->AddControl(Dot, int32_t(I), 0);
        FDots[I] = Dot;
    }

    FGrdPassLock = new fw::TGridPanelLayout(this);
    MarkInnerPart(FGrdPassLock);
    FGrdPassLock->SetParent(FLoPassLock);
    FGrdPassLock->SetAlign(fw::TAlignLayout::Client);
    FGrdPassLock->Margins()->SetRect(fw::TRectF(10, 10, 10, 10));
    SetPercentCells(FGrdPassLock->RowCollection(), { 25, 25, 25, 25 });
    SetPercentCells(FGrdPassLock->ColumnCollection(), { 33.33333, 33.33333, 33.33334 });
    for (int32_t I = 0; I < KeyCount; ++I) {
        TQuarvelAdvancedButton* Key = CreateKey(I, QString::fromLatin1(KeyCaptions[I]));
        // Column first, then row: index 10, the zero key, lands in column 1 of row 3, the middle
        // of the bottom row.
        FGrdPassLock->ControlCollection()->AddControl(Key, I % 3, I / 3);
        FButtons[size_t(I)] = Key;
    }
    // The dots get their colours only here, once all of them exist.
    ResetDotColors();
    HandleResize();
}

TQuarvelAdvancedButton* TQuarvelPassLock::CreateKey(int32_t Index, const QString& Caption)
{
    auto* Key = fw::Create<TQuarvelAdvancedButton>(this);
    Key->SetSubComponent(true);
    Key->SetStored(false);
    Key->SetText(Caption);
    // HandleKeyClick reads the index back from the Tag, so one handler serves all keys.
    Key->SetTag(Index);
    Key->SetButtonStyle(FButtonStyle);
    Key->SetMaintainIntrinsicHeight(false);
    if (FStyleController)
        Key->SetStyleController(FStyleController);
    // With automatic sizing on, the size is left to FitKeyFonts, which needs the grid's final
    // dimensions.
    if (!FAutoSizeButtonFont)
        Key->Font()->SetSize(FButtonFontSize);
    Key->Margins()->SetRect(fw::TRectF(KeyMargin, KeyMargin, KeyMargin, KeyMargin));
    Key->SetAlign(fw::TAlignLayout::Client);
    Key->SetParent(FGrdPassLock);
    Key->SetOnClick(fw::TNotifyEvent(this, &TQuarvelPassLock::HandleKeyClick));
    return Key;
}

fw::TControl* TQuarvelPassLock::InnerBox() const
{
    return FLoPassLock;
}

TQuarvelAdvancedButton* TQuarvelPassLock::Key(int32_t Index) const
{
    return Index >= 0 && Index < KeyCount ? FButtons[size_t(Index)] : nullptr;
}

fw::TCircle* TQuarvelPassLock::Dot(int32_t Index) const
{
    return Index >= 0 && Index < int32_t(FDots.size()) ? FDots[size_t(Index)] : nullptr;
}

void TQuarvelPassLock::Loaded()
{
    fw::TPanel::Loaded();
    // Both grids are realigned before FitKeyFonts, because the font size is derived from the key
    // grid's width and height.
    FGpCodes->Realign();
    FGrdPassLock->Realign();
    ResetDotColors();
    if (FAutoSizeButtonFont)
        FitKeyFonts();
    if (!FStyleController)
        return;
    for (TQuarvelAdvancedButton* Key : FButtons)
        Key->SetStyleController(FStyleController);
    RestyleKeys();
    ResetDotColors();
}

// ---------------------------------------------------------------- entry

void TQuarvelPassLock::InitPassCodes(const QString& RealCode, const QString& FakeCode)
{
    FRealPassCode = RealCode;
    FFakePassCode = FakeCode;
    Reset();
    if (CanFocus())
        SetFocus();
}

// Empties the entry and the dots without raising an event; the stored codes stay as they are.
void TQuarvelPassLock::Reset()
{
    FEnteredCode.clear();
    for (size_t I = 0; I < FDots.size(); ++I)
        ClearDot(int32_t(I));
}

// Feeds a character in as if its key were pressed. Backspace (8) acts as CE, so on an empty entry
// it cancels; characters other than digits are ignored.
void TQuarvelPassLock::SendKey(QChar aKey)
{
    if (aKey == QChar(8)) {
        PressKey(ClearKey);
        return;
    }
    const int32_t Index = DigitKey(aKey);
    if (Index >= 0)
        PressKey(Index);
}

void TQuarvelPassLock::KeyDown(uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift)
{
    QPointer<TQuarvelPassLock> Guard(this);
    fw::TPanel::KeyDown(Key, KeyChar, Shift);
    if (!Guard)
        return; // an OnKeyDown handler freed the lock
    // Read after the inherited call, so a handler that changes Key or KeyChar decides what the
    // lock sees.
    const int32_t Index = DigitKey(KeyChar);
    if (Index >= 0)
        PressKey(Index);
    else if (Key == fw::vkBack)
        PressKey(ClearKey);
}

void TQuarvelPassLock::HandleKeyClick(fw::TObject* Sender)
{
    if (auto* Key = dynamic_cast<TQuarvelAdvancedButton*>(Sender))
        PressKey(Key->Tag());
}

// The single entry point for clicks, typed keys and SendKey. CE removes the last digit, or cancels
// when there is none. OK checks an entry that is long enough and cancels a shorter one: with the
// real code 1234, OK after 12 raises OnCancel. Digits beyond FMaxCodeLength are dropped silently.
void TQuarvelPassLock::PressKey(int32_t Index)
{
    if (Index == ClearKey) {
        if (FEnteredCode.isEmpty()) {
            RaiseCancel();
            return;
        }
        FEnteredCode.chop(1);
        UpdateDots();
        return;
    }
    if (Index == OKKey) {
        if (FEnteredCode.size() >= FRealPassCode.size())
            CheckCode();
        else
            RaiseCancel();
        return;
    }
    if (Index < 0 || Index >= KeyCount || FEnteredCode.size() >= FMaxCodeLength)
        return;
    // The inverse of DigitKey: index 6 becomes '7'.
    FEnteredCode += Index == ZeroKey ? QChar(u'0') : QChar(u'1' + Index);
    // Checked after every digit, so a code of the right length is judged at once, without OK.
    CheckCode();
}

void TQuarvelPassLock::RaiseCancel()
{
    if (FOnCancel)
        FOnCancel(this);
}

// Refreshes the dots, then does nothing until the entry is as long as the real code. A valid entry
// is kept and its dots stay filled; a wrong one is cleared after its event.
void TQuarvelPassLock::CheckCode()
{
    UpdateDots();
    if (FEnteredCode.size() < FRealPassCode.size())
        return;
    // Learning never judges the entry. With a maximum of 4 and no real code, the first three
    // digits pass quietly and the fourth reports the whole entry, which is not cleared afterwards.
    if (FLearningMode) {
        if (FEnteredCode.size() >= FMaxCodeLength && FOnLearnCode)
            FOnLearnCode(this, FEnteredCode);
        return;
    }
    // An empty real code means the lock is not configured yet: no entry, the empty one included,
    // may open it, and no handler may decide otherwise.
    bool IsValid = false;
    if (!FRealPassCode.isEmpty()) {
        IsValid = FEnteredCode.compare(FRealPassCode, Qt::CaseInsensitive) == 0;
        if (FOnPasswordCheck)
            FOnPasswordCheck(this, FEnteredCode, IsValid);
    }
    QPointer<TQuarvelPassLock> Guard(this);
    if (IsValid) {
        if (FOnValidPassword)
            FOnValidPassword(this);
        return;
    }
    if (FOnInvalidPassword)
        FOnInvalidPassword(this);
    // The handler may have freed the lock, and Reset touches its members.
    if (Guard)
        Reset();
}

// ---------------------------------------------------------------- dots

fw::TAlphaColor TQuarvelPassLock::GetAccentColor() const
{
    constexpr fw::TAlphaColor NoAccent = 0xFF808080;
    using enum TQuarvelButtonStyle;
    // Link and custom colour styles fall back to grey, as does the colour scheme style without a
    // controller. The remaining styles use their own button colour.
    switch (FButtonStyle) {
    case bsColorScheme:
        return FStyleController ? FStyleController->GetEffectiveButtonBackgroundColor() : NoAccent;
    case bsLink:
    case bsCustomColour:
        return NoAccent;
    default:
        return GetButtonStyleColor(FButtonStyle, nullptr, 0);
    }
}

void TQuarvelPassLock::UpdateDot(int32_t Index, bool Filled)
{
    fw::TCircle* D = Dot(Index);
    if (!D)
        return;
    const fw::TAlphaColor Accent = GetAccentColor();
    // Colour 0 has zero alpha, so an empty dot shows only its outline in the accent colour.
    D->Fill()->SetColor(Filled ? Accent : 0);
    D->Stroke()->SetColor(Accent);
}

void TQuarvelPassLock::ClearDot(int32_t Index)
{
    UpdateDot(Index, false);
}

void TQuarvelPassLock::UpdateDots()
{
    for (size_t I = 0; I < FDots.size(); ++I)
        UpdateDot(int32_t(I), FEnteredCode.size() > qsizetype(I));
}

void TQuarvelPassLock::ResetDotColors()
{
    for (size_t I = 0; I < FDots.size(); ++I)
        ClearDot(int32_t(I));
}

void TQuarvelPassLock::RestyleKeys()
{
    for (TQuarvelAdvancedButton* Key : FButtons)
        Key->SetButtonStyle(FButtonStyle);
    ResetDotColors();
    // ResetDotColors has just emptied every dot; this fills those of the digits already entered,
    // so a style change does not hide a partial entry.
    UpdateDots();
}

// ---------------------------------------------------------------- size and fonts

void TQuarvelPassLock::Resize()
{
    const fw::TLiveGuard<TQuarvelPassLock> Alive(this);
    fw::TPanel::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    HandleResize();
}

void TQuarvelPassLock::Layout1Resize(fw::TObject*)
{
    HandleResize();
}

void TQuarvelPassLock::HandleResize()
{
    // Resizes can arrive while BuildControls is still running. FGpCodes needs no test of its own,
    // because it is created before FGrdPassLock.
    if (!FLoPassLock || !FGrdPassLock)
        return;
    // A lock narrower or lower than its 10-pixel frame gets an empty box, not a negative one.
    const float InnerWidth = std::min(std::max(0.0f, Width() - 20), float(FMaxWidth));
    const float InnerHeight = std::min(std::max(0.0f, Height() - 20), float(FMaxHeight));
    // Centres the box: at a width of 400 with FMaxWidth at 300, it is 300 wide and starts at 50.
    FLoPassLock->SetBounds((Width() - InnerWidth) / 2, (Height() - InnerHeight) / 2, InnerWidth, InnerHeight);
    SetPercentCells(FGrdPassLock->RowCollection(), { 25, 25, 25, 25 });
    SetPercentCells(FGpCodes->ColumnCollection(), { 25, 25, 25, 25 });
    SetPercentCells(FGrdPassLock->ColumnCollection(), { 33.333333, 33.333333, 33.333333 });
    if (FAutoSizeButtonFont)
        FitKeyFonts();
}

// Halves the range 10 to 100 until it is at most 1 wide, keeping the largest size found to fit:
// the text within 70% of the cell's width, the size within half its height. For a height of 87 the
// limit is 43.5, and if the width allows it the search ends near 43.05. If nothing fits the result
// is 10, and it never exceeds 72.
float TQuarvelPassLock::FitFontSize(float CellWidth, float CellHeight, const QString& Text)
{
    // Measuring needs no open scene, so the search runs to its end on any canvas.
    fw::TBitmap Bitmap(1, 1);
    fw::TCanvas* Canvas = Bitmap.Canvas();
    float Low = 10;
    float High = 100;
    while (High - Low > 1) {
        const float Mid = (Low + High) / 2;
        Canvas->Font()->SetSize(Mid);
        const bool Fits = Canvas->TextWidth(Text) <= CellWidth * 0.7f && Mid <= CellHeight / 2;
        if (Fits)
            Low = Mid;
        else
            High = Mid;
    }
    return std::clamp(Low, 10.0f, 72.0f);
}

void TQuarvelPassLock::FitKeyFonts()
{
    if (!FAutoSizeButtonFont || !FGrdPassLock)
        return;
    // The divisors are the grid's three columns and four rows, and must change along with them.
    const float CellWidth = FGrdPassLock->Width() / 3 - KeyCellInset;
    const float CellHeight = FGrdPassLock->Height() / 4 - KeyCellInset;
    for (TQuarvelAdvancedButton* Key : FButtons)
        if (Key)
            Key->Font()->SetSize(FitFontSize(CellWidth, CellHeight, Key->Text()));
}

void TQuarvelPassLock::ApplyKeyFontSize(float Size)
{
    for (TQuarvelAdvancedButton* Key : FButtons)
        Key->Font()->SetSize(Size);
}

// ---------------------------------------------------------------- settings

void TQuarvelPassLock::SetMaxCodeLength(int32_t Value)
{
    // Values outside 1 to 10 are ignored. An entry already longer than the new limit is not cut;
    // PressKey merely accepts no more digits.
    if (Value < 1 || Value > 10)
        return;
    FMaxCodeLength = Value;
}

void TQuarvelPassLock::SetMaxWidth(int32_t Value)
{
    if (Value <= 0 || FMaxWidth == Value)
        return;
    FMaxWidth = Value;
    HandleResize();
}

void TQuarvelPassLock::SetMaxHeight(int32_t Value)
{
    if (Value <= 0 || FMaxHeight == Value)
        return;
    FMaxHeight = Value;
    HandleResize();
}

void TQuarvelPassLock::SetButtonStyle(TQuarvelButtonStyle Value)
{
    if (FButtonStyle == Value)
        return;
    FButtonStyle = Value;
    RestyleKeys();
}

void TQuarvelPassLock::SetButtonFontSize(float Value)
{
    if (FButtonFontSize == Value)
        return;
    // Stored even while automatic sizing is on, so that SetAutoSizeButtonFont can apply it when
    // that is turned off.
    FButtonFontSize = Value;
    if (!FAutoSizeButtonFont)
        ApplyKeyFontSize(Value);
}

void TQuarvelPassLock::SetAutoSizeButtonFont(bool Value)
{
    if (FAutoSizeButtonFont == Value)
        return;
    FAutoSizeButtonFont = Value;
    if (Value)
        FitKeyFonts();
    else
        ApplyKeyFontSize(FButtonFontSize);
}

// ---------------------------------------------------------------- style controller

void TQuarvelPassLock::SetStyleController(TQuarvelStyleController* Value)
{
    if (!FStyleController.Set(Value))
        return;
    ApplyStyleController();
    // Attaching a controller switches the style to the colour scheme, and RestyleKeys below passes
    // that on. Detaching leaves the style alone, so after a removal the dots turn grey through
    // GetAccentColor.
    if (Value)
        FButtonStyle = TQuarvelButtonStyle::bsColorScheme;
    for (TQuarvelAdvancedButton* Key : FButtons)
        Key->SetStyleController(Value);
    RestyleKeys();
}

void TQuarvelPassLock::ApplyStyleController()
{
    if (!FStyleController)
        return;
    const TQuarvelPassLockStyles* Group = FStyleController->PassLockStyles();
    // A negative size means the group does not set one. The size goes first: if the group asks for
    // 20 and turns automatic sizing off, the 20 is already stored when the second setter applies
    // it.
    if (Group->ButtonFontSize() >= 0)
        SetButtonFontSize(Group->ButtonFontSize());
    if (Group->AutoSizeButtonFont() != TQuarvelStyleBoolean::sbNotSet)
        SetAutoSizeButtonFont(Group->AutoSizeButtonFont() == TQuarvelStyleBoolean::sbTrue);
}

void TQuarvelPassLock::HandleStyleControllerChange(fw::TObject*)
{
    // RestyleKeys uses every key without a null check, and the destructor empties those slots.
    if (ComponentState().testFlag(fw::csDestroying))
        return;
    ApplyStyleController();
    // Unlike SetStyleController, this keeps FButtonStyle, so a style chosen after attaching
    // survives later changes of the controller.
    if (FStyleController)
        RestyleKeys();
}

void TQuarvelPassLock::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TPanel::Notification(AComponent, Operation);
    FStyleController.Removed(AComponent, Operation);
}

void RegisterPassLockClasses()
{
    // The static initialiser runs once, so repeated calls register nothing twice.
    static const bool Done = [] {
        fw::RegisterEventType<TPasswordCheckEvent>();
        fw::RegisterEventType<TLearningModeEvent>();
        fw::RegisterClass<TQuarvelPassLock>();
        return true;
    }();
    (void)Done;
}

// ---------------------------------------------------------------- focus

void TQuarvelPassLock::AfterPaint()
{
    fw::TPanel::AfterPaint();
    if (IsFocused())
        fw::DrawFocusRing(Canvas(), LocalRect(), 0, fw::FocusRingColor(this));
}

void TQuarvelPassLock::DoEnter()
{
    fw::TPanel::DoEnter();
    // The ring is drawn only while painting, so gaining or losing the focus has to ask for a
    // repaint.
    Repaint();
}

void TQuarvelPassLock::DoExit()
{
    fw::TPanel::DoExit();
    Repaint();
}

fw::TRectF TQuarvelPassLock::DrawingRect() const
{
    // Must cover the ring that AfterPaint draws around LocalRect.
    return fw::FocusRingArea(LocalRect());
}

} // namespace Quarvel

#include "moc_Quarvel.PassLock.cpp"
