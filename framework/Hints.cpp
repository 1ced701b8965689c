/*
 * Finds which control's hint applies under the pointer, waits out a pause, then draws that hint
 * over the form as a box cloned from the style. PointerMoved drives it: a change of control or
 * text drops the old box and timer, then either shows the new hint at once or starts the pause.
 * Show builds and places the box and reuses the same timer to hide it again. The box is not one of
 * the form's controls, so showing and hiding mark its rectangle for repainting and Paint draws it.
 */
#include "framework/Hints.h"

#include "framework/Forms.h"
#include "framework/Shapes.h"
#include "framework/StyleParts.h"
#include "framework/Styles.h"

#include <algorithm>

namespace fw {

namespace {

// A small dark box with rounded corners and light text in both looks; in the dark one a frame
// keeps it apart from the dark form behind it.
TFmxObject* BuildHintStyle(const TStylePalette& P)
{
    const bool Dark = P.Look == TStyleLook::Dark;
    auto* Box = NewRect(
        nullptr, QString(), TAlignLayout::None, Dark ? 0xFF3A3F44 : 0xFF212529, Dark ? P.ControlStroke : 0, 4);
    Box->Padding()->SetRect(TRectF(8, 4, 8, 4));
    // BuildBox looks this part up by the name "text"; a style without it shows no hint.
    auto* Text = NewPart<TText>(Box, QStringLiteral("text"), TAlignLayout::Client);
    Text->SetFontColor(0xFFFFFFFF);
    Text->Font()->SetSize(12);
    Text->SetWordWrap(false);
    Text->SetTrimming(TTextTrimming::Character);
    return Box;
}

void RegisterHintStyle()
{
    // The initialiser of a local static runs once, so further displays do not register the style
    // again.
    static const bool Done = [] {
        RegisterStyleResource(QStringLiteral("hintstyle"), &BuildHintStyle);
        return true;
    }();
    (void)Done;
}

} // namespace

TControl* HintControlOf(TControl* AControl)
{
    // Along a run of controls that take their parent's ShowHint, the first one above the run
    // that has its own decides for all of them.
    TControl* RunStart = AControl;
    // With a button taking its parent's ShowHint and a panel whose own is true, the button is
    // returned. Were the panel's false, the search would restart at the panel's parent.
    for (TControl* C = AControl; C; C = C->ParentControl()) {
        if (C->ComponentState().testFlag(csDesigning))
            return nullptr;
        if (C->ParentShowHint())
            continue;
        if (C->ShowHint())
            return RunStart;
        RunStart = C->ParentControl();
    }
    return nullptr;
}

QString HintTextOf(const TControl* AControl)
{
    for (const TControl* C = AControl; C; C = C->ParentControl())
        if (!C->Hint().isEmpty())
            return C->Hint();
    return {};
}

// ---------------------------------------------------------------- THintDisplay

THintDisplay::THintDisplay(TCommonCustomForm& AForm)
    : FForm(AForm)
{
    RegisterHintStyle();
}

THintDisplay::~THintDisplay()
{
    // The pending callback holds this, so it must not outlive the display. The box is freed
    // directly, as Hide would also ask the form for a repaint.
    StopTimer();
    if (FBox)
        FBox->Free();
}

void THintDisplay::PointerMoved(TControl* Hovered, const TPointF& P)
{
    // Stored even when the hint stays the same, so a waiting hint appears at the latest position.
    // The pause itself is not restarted by such moves.
    FPoint = P;
    TControl* C = HintControlOf(Hovered);
    const QString Text = C ? HintTextOf(C) : QString();
    if (C == FControl.data() && Text == FText)
        return; // the same hint: it keeps waiting, showing or away
    // Read before Hide, which clears the box that Showing tests.
    const bool WasShowing = Showing();
    Hide();
    StopTimer();
    FControl = C;
    FText = Text;
    if (!C || Text.isEmpty())
        return;
    if (WasShowing) {
        Show();
        return;
    }
    FTimer = TClock::ScheduleAfter(HintPause, [this] {
        // Cleared before Show, which stores the hiding timer in the same field.
        FTimer = 0;
        Show();
    });
}

void THintDisplay::Cancel()
{
    // FControl and FText stay, so PointerMoved takes further moves over the same hint for no
    // change.
    Hide();
    StopTimer();
}

void THintDisplay::Reset()
{
    Cancel();
    // Forgetting the control lets the same hint start a new pause when the pointer comes back.
    FControl = nullptr;
    FText.clear();
}

void THintDisplay::Paint(TCanvas* ACanvas) const
{
    if (FBox && ACanvas)
        FBox->PaintTo(ACanvas, FBounds);
}

void THintDisplay::Show()
{
    if (!FControl || !BuildBox())
        return;
    FBounds = PlaceBox(TSizeF(FBox->Width(), FBox->Height()));
    FForm.AddUpdateRect(FBounds);
    FTimer = TClock::ScheduleAfter(HintHidePause, [this] {
        FTimer = 0;
        Hide();
    });
}

void THintDisplay::Hide()
{
    if (!FBox)
        return;
    FBox->Free();
    FBox = nullptr;
    // The old area is marked for repainting before FBounds is emptied.
    FForm.AddUpdateRect(FBounds);
    FBounds = TRectF();
}

void THintDisplay::StopTimer()
{
    if (FTimer)
        TClock::Cancel(FTimer);
    FTimer = 0;
}

bool THintDisplay::BuildBox()
{
    TFmxObject* Resource = TStyleManager::FindStyleResource(&FForm, QStringLiteral("hintstyle"));
    TFmxObject* Copy = CloneStyleObject(Resource);
    auto* Box = dynamic_cast<TControl*>(Copy);
    auto* Text = Box ? dynamic_cast<TText*>(Box->FindStyleResource(QStringLiteral("text"))) : nullptr;
    if (!Text) {
        // A clone without a usable text part belongs to nobody else, so it is freed here.
        if (Copy)
            Copy->Free();
        return false;
    }
    Text->SetText(FText);
    const TSizeF TextSize = Text->TextSize();
    const TRectF Pad = Box->Padding()->Rect();
    const TRectF Margins = Text->Margins()->Rect();
    // Rounded up so the text keeps its full room: 50.3 wide with 8 of padding on both sides gives
    // 67.
    const float Width = std::ceil(TextSize.Width + Pad.Left + Pad.Right + Margins.Left + Margins.Right);
    const float Height = std::ceil(TextSize.Height + Pad.Top + Pad.Bottom + Margins.Top + Margins.Bottom);
    // A text wider than the form is cut to fit it.
    Box->SetSize(std::min(Width, FForm.ClientWidth()), Height);
    FBox = Box;
    return true;
}

TRectF THintDisplay::PlaceBox(const TSizeF& ASize) const
{
    float Top = FPoint.Y + PointerOffset;
    // On a form 300 high, a box 24 high with the pointer at 290 would end at 334, so it goes to
    // 264 instead.
    if (Top + ASize.Height > FForm.ClientHeight())
        Top = FPoint.Y - ASize.Height - 2; // no room below: above the pointer
    Top = std::max(0.0f, Top);
    // The outer max wins, so a box as wide as the form starts at 0.
    const float Left = std::max(0.0f, std::min(FPoint.X, FForm.ClientWidth() - ASize.Width));
    return TRectF(Left, Top, Left + ASize.Width, Top + ASize.Height);
}

} // namespace fw
