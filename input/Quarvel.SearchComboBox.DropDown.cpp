// The search combo box open: the overlay over the host form with its dimming layer and panel,
// the placement under or above the box or as a bottom sheet, the keys while open, the virtual
// keyboard, and the list control that paints only the rows in view.

#include "input/Quarvel.SearchComboBox.h"

#include "core/Quarvel.Layout.h"

#include "framework/Animations.h"
#include "framework/Edit.h"
#include "framework/Effects.h"
#include "framework/Forms.h"
#include "framework/Messages.h"
#include "framework/ScrollBox.h"
#include "framework/Strings.h"

#include <cmath>

namespace Quarvel {

namespace {

// Title and search box must each add up to ChromeRow, which PlaceDropDown adds per visible part:
// the title is 44 high, the search box 36 plus margins of 4 above and below. Change these heights
// together, or the panel cuts off rows or leaves a gap.
constexpr float SearchComboBoxTitleHeight = 44;
constexpr float SearchHeight = 36;
constexpr float ChromeRow = 44;
// A wider overlay centres the sheet: at a width of 1000 it gets 640 and starts at X 180.
constexpr float SheetMaxWidth = 640;
constexpr float ListMinWidth = 160;

// The rectangle is not stored, so it stays out of the form's stream. Passing nullptr as AOwner
// leaves it to its parent alone.
fw::TRectangle* NewPlainRectangle(fw::TComponent* AOwner, fw::TFmxObject* AParent)
{
    auto* R = fw::Create<fw::TRectangle>(AOwner);
    R->SetStored(false);
    R->SetParent(AParent);
    R->Stroke()->SetKind(fw::TBrushKind::None);
    return R;
}

} // namespace

// ---------------------------------------------------------------- building

void TQuarvelSearchComboBox::BuildDropDown(fw::TFmxObject* AForm)
{
    // The overlay is the combo's (its removal clears the links below); the parts inside it have
    // no owner and go with it.
    FOverlay = NewPlainRectangle(this, AForm);
    FOverlay->SetAlign(fw::TAlignLayout::Contents);
    FOverlay->Fill()->SetKind(fw::TBrushKind::None);
    // The overlay paints nothing but still takes the mouse, so a click anywhere outside the panel
    // reaches OverlayMouseDown and closes the drop-down.
    FOverlay->SetHitTest(true);
    FOverlay->SetVisible(false);
    FOverlay->SetOnMouseDown(fw::TMouseEvent(this, &TQuarvelSearchComboBox::OverlayMouseDown));
    FOverlay->SetOnResize(fw::TNotifyEvent(this, &TQuarvelSearchComboBox::OverlayResized));

    FDim = NewPlainRectangle(nullptr, FOverlay);
    FDim->SetAlign(fw::TAlignLayout::Contents);
    // Alpha 0x66 is 102 of 255, a black of 40 percent.
    FDim->Fill()->SetColor(0x66000000);
    // The dimming layer lies over the overlay; were it to take hits, clicks beside the sheet would
    // no longer close it.
    FDim->SetHitTest(false);

    FPanel = NewPlainRectangle(nullptr, FOverlay);
    // The panel takes its own hits, so that a click on its padding or title does not fall through
    // to the overlay and close it.
    FPanel->SetHitTest(true);
    // Brings back the stroke that NewPlainRectangle switched off; DropDown sets its colour at each
    // opening.
    FPanel->Stroke()->SetKind(fw::TBrushKind::Solid);
    // The 4 above and 4 below are the constant 8 in PlaceDropDown's Chrome.
    FPanel->Padding()->SetRect(fw::TRectF { 4, 4, 4, 4 });
    auto* Shadow = fw::Create<fw::TShadowEffect>(FPanel);
    Shadow->SetParent(FPanel);
    Shadow->SetDistance(2);
    Shadow->SetSoftness(0.3f);
    Shadow->SetOpacity(0.25f);
    Shadow->SetDirection(90);

    FTitle = fw::Create<fw::TText>(nullptr);
    FTitle->SetParent(FPanel);
    FTitle->SetAlign(fw::TAlignLayout::Top);
    FTitle->SetHeight(SearchComboBoxTitleHeight);
    FTitle->SetHitTest(false);
    FTitle->SetHorzTextAlign(fw::TTextAlign::Center);

    FSearch = fw::Create<fw::TEdit>(nullptr);
    FSearch->SetParent(FPanel);
    FSearch->SetAlign(fw::TAlignLayout::Top);
    FSearch->SetHeight(SearchHeight);
    FSearch->Margins()->SetRect(fw::TRectF { 4, 4, 4, 4 });
    // The combo's family applies, so the style must not decide it.
    FSearch->SetStyledSettings(FSearch->StyledSettings() & ~fw::TStyledSettings(fw::TStyledSetting::Family));
    FSearch->SetOnChangeTracking(fw::TNotifyEvent(this, &TQuarvelSearchComboBox::SearchChanged));
    FSearch->SetOnKeyDown(fw::TKeyEvent(this, &TQuarvelSearchComboBox::SearchKeyDown));

    FScroll = fw::Create<fw::TVertScrollBox>(nullptr);
    FScroll->SetParent(FPanel);
    FScroll->SetAlign(fw::TAlignLayout::Client);
    FScroll->SetShowScrollBars(true);

    FList = fw::Create<TSearchComboList>(nullptr, this);
    FList->SetParent(FScroll);
    FList->SetAlign(fw::TAlignLayout::Top);
    FList->SetHitTest(true);

    FEmpty = fw::Create<fw::TText>(nullptr);
    FEmpty->SetParent(FScroll);
    FEmpty->SetAlign(fw::TAlignLayout::Top);
    FEmpty->SetHitTest(false);
    FEmpty->SetHorzTextAlign(fw::TTextAlign::Center);
}

// Only drops the links and deletes nothing. With FOverlay null the next DropDown builds everything
// anew, and with FDropped false CloseUp and PlaceDropDown return at once.
void TQuarvelSearchComboBox::ForgetDropDown()
{
    FOverlay = nullptr;
    FDim = nullptr;
    FPanel = nullptr;
    FTitle = nullptr;
    FSearch = nullptr;
    FScroll = nullptr;
    FList = nullptr;
    FEmpty = nullptr;
    FDropped = false;
}

// ---------------------------------------------------------------- opening and closing

void TQuarvelSearchComboBox::DropDown()
{
    if (FDropped || ComponentState().testFlag(fw::csDesigning) || !Enabled())
        return;
    // The overlay needs a form to lie on; a combo without one stays closed, and no event is
    // raised.
    fw::IRoot* HostRoot = Root();
    auto* Form = HostRoot ? dynamic_cast<fw::TCommonCustomForm*>(HostRoot->GetObject()) : nullptr;
    if (!Form)
        return;
    // Built at the first opening and kept for later ones; if the combo has moved to another form
    // since, the overlay follows it there.
    if (!FOverlay)
        BuildDropDown(Form);
    else if (FOverlay->Parent() != Form)
        FOverlay->SetParent(Form);
    // Placement, keyboard handling and the opening animation go by FSheet, not by the mode
    // property.
    FSheet = FDropDownMode == TQuarvelDropDownMode::ddmSheet;

    // Colours, fonts and texts are copied again at each opening, since the parts outlive a closing
    // and the properties may have changed meanwhile.
    FPanel->Fill()->SetColor(GetDropDownColor());
    FPanel->Stroke()->SetColor(Themed() ? ColorWithAlpha(FThemeText, 51) : 0xFFDEE2E6);
    FDim->SetVisible(FSheet);
    FTitle->SetVisible(FSheet && !FSheetTitle.isEmpty());
    FTitle->SetText(FSheetTitle);
    FTitle->SetFontColor(GetTextColor());
    FTitle->Font()->SetFamily(FFont->Family());
    FTitle->Font()->SetStyle(fw::TFontStyles(fw::TFontStyle::fsBold));
    FSearch->SetVisible(HasSearchBox());
    FSearch->SetTextPrompt(FSearchPlaceholder);
    FSearch->Font()->SetFamily(FFont->Family());
    // Must come before RunFilter, so that the list does not open narrowed by the previous search.
    FSearch->SetText(QString());
    FEmpty->SetText(FNoMatchesText);
    FEmpty->SetFontColor(GetPlaceholderColor());
    FEmpty->SetFont(FFont.get());
    FEmpty->SetHeight(FItemHeight);
    // Both rows are aligned to the top; the title gets Y 0 and the search box 45, so the title
    // stands first.
    FTitle->Position()->SetY(0);
    FSearch->Position()->SetY(SearchComboBoxTitleHeight + 1);
    if (FSheet) {
        // The sheet stands on the bottom edge of the overlay, so only its upper corners are
        // rounded.
        FPanel->SetCorners(fw::TCorners(fw::TCorner::TopLeft) | fw::TCorner::TopRight);
        FPanel->SetXRadius(16);
        FPanel->SetYRadius(16);
    } else {
        FPanel->SetCorners(fw::AllCorners);
        FPanel->SetXRadius(8);
        FPanel->SetYRadius(8);
    }

    // The filter runs before the placement, which takes the panel's height from the number of
    // filtered rows.
    RunFilter();
    // FHighlight is a row of the filtered list, FItemIndex an entry of Items. With FFiltered {2,
    // 5, 7} and entry 5 chosen the highlight is row 1; an entry that is not listed gives -1.
    FHighlight = int32_t(FFiltered.indexOf(FItemIndex));
    // Set before PlaceDropDown, which does nothing while the drop-down counts as closed.
    FDropped = true;
    // A negative height makes PlaceDropDown work out the sheet's height afresh.
    FSheetHeight = -1;
    FOverlay->SetVisible(true);
    FOverlay->BringToFront();
    PlaceDropDown(TSideChoice::Decide);
    // Starts from the top, so that ScrollHighlightIntoView scrolls no further than the chosen row
    // needs.
    FScroll->SetViewportPosition({ 0, 0 });
    ScrollHighlightIntoView();
    FArrow->SetRotationAngle(180);
    RecolourArrow();
    Repaint();

    if (FSheet) {
        // PlaceDropDown has already put the sheet at its final place. That Y is kept as the target
        // before the panel is moved below the overlay's edge, from where it slides up.
        const float Target = FPanel->Position()->Y();
        FPanel->Position()->SetY(FOverlay->Height());
        FDim->SetOpacity(0);
        fw::TAnimator::AnimateFloat(FDim, QStringLiteral("Opacity"), 1, 0.2f);
        fw::TAnimator::AnimateFloat(FPanel, QStringLiteral("Position.Y"), Target, 0.25f, fw::TAnimationType::Out,
            fw::TInterpolationType::Cubic);
    } else if (FSearch->Visible()) {
        FSearch->SetFocus();
    }
    if (FOnDropDown)
        FOnDropDown(this);
}

// FDropped is cleared first, so a nested call, say from a focus change or a handler, returns at
// once and OnCloseUp is raised once per opening.
void TQuarvelSearchComboBox::CloseUp()
{
    if (!FDropped)
        return;
    FDropped = false;
    if (FOverlay) {
        // A sheet closed while still sliding in would otherwise go on being moved by its
        // animation.
        fw::TAnimator::StopPropertyAnimation(FPanel, QStringLiteral("Position.Y"));
        fw::TAnimator::StopPropertyAnimation(FDim, QStringLiteral("Opacity"));
        FOverlay->SetVisible(false);
    }
    FArrow->SetRotationAngle(0);
    RecolourArrow();
    Repaint();
    // Takes the focus back from the search box, which has just been hidden.
    if (CanFocus() && !IsDestroying() && Visible())
        SetFocus();
    if (FOnCloseUp)
        FOnCloseUp(this);
}

// ---------------------------------------------------------------- placement

void TQuarvelSearchComboBox::PlaceDropDown(TSideChoice Side)
{
    if (!FDropped || !FPanel)
        return;
    // Everything in the panel except the rows: with a search box and no title it is 8 + 44 = 52.
    const float Chrome = 8 + (FSearch->Visible() ? ChromeRow : 0) + (FTitle->Visible() ? ChromeRow : 0);
    const float OverlayWidth = FOverlay->Width();
    const float OverlayHeight = FOverlay->Height();
    if (FSheet) {
        // The height is worked out once and kept until something resets it to -1 or replaces it.
        if (FSheetHeight < 0) {
            // Every entry counts here, so the sheet does not shrink while the user searches.
            const float Rows = float(std::max(1, FItems->Count()));
            // Overlay 800 high, chrome 96, 5 entries of 40: 96 + 200 + 16 = 312, under the limit
            // of 560. With 20 entries the limit applies and the rest scrolls.
            FSheetHeight = std::min(0.7f * OverlayHeight, Chrome + Rows * FItemHeight + 16);
        }
        const float W = std::min(OverlayWidth, SheetMaxWidth);
        // Stands on the bottom edge, or on top of the virtual keyboard while that is shown.
        FPanel->SetBounds((OverlayWidth - W) / 2, OverlayHeight - FSheetHeight - FKeyboardHeight, W, FSheetHeight);
        return;
    }
    // The box's upper left and lower right corners in overlay coordinates; going through absolute
    // ones works however deep the combo is nested.
    const fw::TPointF T = FOverlay->AbsoluteToLocal(LocalToAbsolute(fw::TPointF { 0, 0 }));
    const fw::TPointF B = FOverlay->AbsoluteToLocal(LocalToAbsolute(fw::TPointF { Width(), Height() }));
    // At least one row, which leaves room for the no-matches text. The clamp requires
    // FDropDownCount to be 1 or more.
    const int32_t Rows = std::clamp(int32_t(FFiltered.size()), 1, FDropDownCount);
    const float Wanted = Chrome + float(Rows) * FItemHeight;
    // The 8 is a gap of 4 to the box and 4 to the overlay's edge; Above reckons the same way.
    const float Below = OverlayHeight - B.Y - 8;
    const float Above = T.Y - 8;
    // Goes above only if the list does not fit below and there is more room above: wanted 332,
    // below 200, above 400 opens above. Other calls keep the side, so the list does not jump while
    // the user types.
    if (Side == TSideChoice::Decide)
        FOpenAbove = Wanted > Below && Above > Below;
    const float W = std::max(B.X - T.X, ListMinWidth);
    // Keeps 4 free on both sides: overlay 400, list 200, box at 250 gives X 196. The inner max
    // keeps the upper bound from falling below the lower one on a narrow overlay, which std::clamp
    // does not allow.
    const float X = std::clamp(T.X, 4.0f, std::max(4.0f, OverlayWidth - W - 4));
    if (FOpenAbove) {
        // The lower edge stays 4 above the box, so a list that shrinks during a search stays next
        // to it.
        const float H = std::min(Wanted, Above);
        FPanel->SetBounds(X, T.Y - 4 - H, W, H);
    } else {
        FPanel->SetBounds(X, B.Y + 4, W, std::min(Wanted, Below));
    }
}

void TQuarvelSearchComboBox::OverlayResized(fw::TObject*)
{
    if (!FDropped)
        return;
    // The sheet's height depends on the overlay's, so the kept value no longer holds.
    FSheetHeight = -1;
    PlaceDropDown();
}

void TQuarvelSearchComboBox::KeyboardChanged(fw::TObject*, fw::TMessageBase* Message)
{
    const auto* State = dynamic_cast<const fw::TVKStateChangeMessage*>(Message);
    if (!State)
        return;
    // Remembered even while closed, so that a sheet opened later already stands above the
    // keyboard.
    FKeyboardHeight = State->KeyboardVisible() ? float(State->KeyboardBounds().Height()) : 0;
    if (!FDropped || !FSheet)
        return;
    if (FOverlay) {
        // A keyboard taller than the overlay less 40 would give a negative height: the sheet then
        // shrinks to nothing instead.
        const float OverlayHeight = FOverlay->Height();
        // Overlay 800, keyboard 300: the smaller of 560 and 460, so the sheet is 460 high and its
        // top is at 40.
        FSheetHeight = std::max(0.0f, std::min(0.7f * OverlayHeight, OverlayHeight - FKeyboardHeight - 40));
    }
    PlaceDropDown();
}

void TQuarvelSearchComboBox::OverlayMouseDown(fw::TObject*, fw::TMouseButton, fw::TShiftState, float, float)
{
    CloseUp();
}

// ---------------------------------------------------------------- search, keys and rows

void TQuarvelSearchComboBox::SearchChanged(fw::TObject*)
{
    RunFilter();
    // The first match is highlighted, so Return picks it straight away.
    FHighlight = FFiltered.isEmpty() ? -1 : 0;
    if (FScroll)
        FScroll->SetViewportPosition({ 0, 0 });
    // Fits the list's height to the matches. While DropDown empties the search text, FDropped is
    // still false and this does nothing.
    PlaceDropDown();
}

void TQuarvelSearchComboBox::SearchKeyDown(fw::TObject*, uint16_t& Key, QChar&, fw::TShiftState Shift)
{
    if (Key != 0)
        HandleOpenKey(Key, Shift);
}

// Returns true for a key that is used up, and sets Key to 0 so the caller's reference shows it as
// handled. Tab closes but keeps its Key.
bool TQuarvelSearchComboBox::HandleOpenKey(uint16_t& Key, fw::TShiftState)
{
    switch (Key) {
    case fw::vkTab:
        CloseUp();
        return false; // the focus moves on as usual
    case fw::vkReturn:
        Key = 0;
        // Without a highlight, as after a search with no match, Return just closes and the choice
        // stays.
        if (FHighlight >= 0)
            PickRow(FHighlight);
        else
            CloseUp();
        return true;
    case fw::vkEscape:
        Key = 0;
        CloseUp();
        return true;
    case fw::vkPrior:
    case fw::vkNext:
    case fw::vkUp:
    case fw::vkDown: {
        const int32_t Page = FDropDownCount;
        // Read from Key before the next line clears it.
        const int32_t Delta = Key == fw::vkPrior ? -Page : Key == fw::vkNext ? Page : Key == fw::vkUp ? -1 : 1;
        Key = 0;
        MoveHighlight(Delta);
        return true;
    }
    default:
        return false;
    }
}

// Stops at the ends and does not wrap: row 8 of 10 moved by 5 ends on row 9. Without a highlight,
// moving up starts at the last row and moving down at the first.
void TQuarvelSearchComboBox::MoveHighlight(int32_t ADelta)
{
    const int32_t Count = int32_t(FFiltered.size());
    if (Count == 0)
        return;
    if (FHighlight >= 0)
        FHighlight = std::clamp(FHighlight + ADelta, 0, Count - 1);
    else
        FHighlight = ADelta <= 0 ? Count - 1 : 0;
    ScrollHighlightIntoView();
    if (FList)
        FList->Repaint();
}

void TQuarvelSearchComboBox::ScrollHighlightIntoView()
{
    if (FHighlight < 0 || !FScroll)
        return;
    // Rows may just have been filtered or placed, so the scroll box lays out its content before
    // its position and height are used.
    FScroll->RealignContent();
    const float Top = float(FHighlight) * FItemHeight;
    const float Bottom = Top + FItemHeight;
    fw::TPointF Viewport = FScroll->ViewportPosition();
    // Scrolls just as far as needed: row 6 of height 40 spans 240 to 280, so a view 200 high at 0
    // moves to 80. A row already in view leaves the position as it is.
    if (Viewport.Y > Top)
        Viewport.Y = Top;
    else if (Bottom > Viewport.Y + FScroll->Height())
        Viewport.Y = Bottom - FScroll->Height();
    FScroll->SetViewportPosition(Viewport);
}

// ARow is a filtered row and is turned into an entry: row 1 of {2, 5, 7} selects entry 5.
void TQuarvelSearchComboBox::PickRow(int32_t ARow)
{
    if (ARow < 0 || ARow >= FFiltered.size())
        return;
    // If the combo is deleted during SetItemIndex, the guard turns null and CloseUp is not called
    // on a dead object.
    QPointer<TQuarvelSearchComboBox> Guard(this);
    SetItemIndex(FFiltered[ARow]);
    if (Guard)
        CloseUp();
}

// ---------------------------------------------------------------- the list control

TSearchComboList::TSearchComboList(fw::TComponent* AOwner, TQuarvelSearchComboBox* ACombo)
    : fw::TControl(AOwner)
    , FCombo(ACombo)
{
}

// Y counts from the top of the whole list, not of the view: 95 at a row height of 40 is row 2.
// Negative values are caught first, as the cast rounds towards zero and would make -10 row 0.
// Below the last row the result is -1.
int32_t TSearchComboList::RowAt(float Y) const
{
    if (Y < 0)
        return -1;
    const int32_t Row = int32_t(Y / FCombo->FItemHeight);
    return Row < FCombo->FFiltered.size() ? Row : -1;
}

// Both ends are inclusive and take in rows partly in view: scrolled to 100 in a view of 200 with
// rows of 40, rows 2 to 7. With no rows Last is -1, so a loop does not run.
void TSearchComboList::VisibleRows(int32_t& First, int32_t& Last) const
{
    const float RowHeight = FCombo->FItemHeight;
    const float Top = FCombo->FScroll ? FCombo->FScroll->ViewportPosition().Y : 0;
    const float Seen = FCombo->FScroll ? FCombo->FScroll->Height() : Height();
    First = std::max(0, int32_t(Top / RowHeight));
    Last = std::min(int32_t(FCombo->FFiltered.size()) - 1, int32_t((Top + Seen) / RowHeight));
}

void TSearchComboList::Paint()
{
    fw::TCanvas* C = Canvas();
    if (!C || FCombo->FFiltered.isEmpty())
        return;
    int32_t First = 0;
    int32_t Last = -1;
    VisibleRows(First, Last);
    // Everything the rows share is worked out once per paint, not per row.
    const float RowHeight = FCombo->FItemHeight;
    const float W = Width();
    const float Opacity = AbsoluteOpacity();
    const int32_t Selected = FCombo->FItemIndex;
    const int32_t Highlight = FCombo->FHighlight;
    const fw::TAlphaColor SelectedFill = FCombo->GetSelectedFillColor();
    const fw::TAlphaColor HighlightFill = FCombo->GetHighlightColor();
    const fw::TAlphaColor SelectedText = FCombo->GetSelectedTextColor();
    const fw::TAlphaColor Text = FCombo->GetTextColor();
    const fw::TStrings* Items = FCombo->Items();
    C->SetFont(FCombo->Font());
    C->Fill()->SetKind(fw::TBrushKind::Solid);
    for (int32_t Row = First; Row <= Last; ++Row) {
        const int32_t Entry = FCombo->FFiltered[Row];
        const float Top = float(Row) * RowHeight;
        // Compares entries, while the highlight below compares rows; mixing the two goes wrong as
        // soon as a search leaves entries out.
        const bool IsSelected = Entry == Selected;
        // A row both chosen and highlighted gets the chosen colour.
        if (IsSelected || Row == Highlight) {
            C->Fill()->SetColor(IsSelected ? SelectedFill : HighlightFill);
            C->FillRect({ 2, Top + 1, W - 2, Top + RowHeight - 1 }, 4, 4, fw::AllCorners, Opacity);
        }
        // The text is drawn with the same fill, so its colour is set after the background.
        C->Fill()->SetColor(IsSelected ? SelectedText : Text);
        // The text ends at W - 32, clear of the check mark, which takes W - 30 to W - 8.
        C->FillText({ 12, Top, W - 32, Top + RowHeight }, Items->Strings(Entry), false, Opacity, {},
            fw::TTextAlign::Leading, fw::TTextAlign::Center);
        if (IsSelected)
            C->FillText({ W - 30, Top, W - 8, Top + RowHeight }, QStringLiteral("\u2713"), false, Opacity, {},
                fw::TTextAlign::Center, fw::TTextAlign::Center);
    }
}

void TSearchComboList::MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseDown(Button, Shift, X, Y);
    // A press of another button also clears the flag, so only the left button can pick.
    FDown = Button == fw::TMouseButton::mbLeft;
    FDownY = Y;
}

void TSearchComboList::MouseMove(fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseMove(Shift, X, Y);
    if (FDown)
        return; // a drag scrolls the list
    const int32_t Row = RowAt(Y);
    // Repaints only when the pointer reaches another row; beside the rows the last highlight
    // stays.
    if (Row < 0 || Row == FCombo->FHighlight)
        return;
    FCombo->FHighlight = Row;
    Repaint();
}

void TSearchComboList::MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y)
{
    fw::TControl::MouseUp(Button, Shift, X, Y);
    // A vertical move of 8 or more counts as scrolling and picks nothing. Read before FDown is
    // cleared.
    const bool Tap = FDown && std::fabs(Y - FDownY) < 8;
    FDown = false;
    const int32_t Row = RowAt(Y);
    // Comes last, because picking can end in the combo's deletion and this list goes with it.
    if (Tap && Row >= 0)
        FCombo->PickRow(Row);
}

// The list keeps no class names itself; this and the class methods below hand it to the shared
// layout helpers.
void TSearchComboList::AddCSSClass(const QString& CSSClass)
{
    AddLayoutCSSClass(this, CSSClass);
}

void TSearchComboList::RemoveCSSClass(const QString& CSSClass)
{
    RemoveLayoutCSSClass(this, CSSClass);
}

void TSearchComboList::ToggleCSSClass(const QString& CSSClass)
{
    ToggleLayoutCSSClass(this, CSSClass);
}

bool TSearchComboList::HasCSSClass(const QString& CSSClass)
{
    return HasLayoutCSSClass(this, CSSClass);
}

void TSearchComboList::ReplaceCSSClass(const QString& OldClass, const QString& NewClass)
{
    ReplaceLayoutCSSClass(this, OldClass, NewClass);
}

QStringList TSearchComboList::GetCSSClasses()
{
    return GetLayoutCSSClassList(this);
}

void TSearchComboList::SafeRedrawLayout()
{
    RequestLayoutRedraw(this);
}

} // namespace Quarvel
