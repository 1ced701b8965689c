/*
 * Shows a borrowed control in a card above a dimmed overlay, animates it in and out, and puts the
 * control back where it was. ShowPopup works in a fixed order: take the request, build the card,
 * create the animations, place the card, then swap its content for a snapshot and start moving.
 * Closing runs through StartClose to the out animations, whose end calls CompleteClose to restore
 * the control, release the overlay and report the result. FClosing marks a popup on its way out,
 * FCloseCompleted a finished one. One popup is current, though an older one may still be animating
 * out.
 */
#include "dialogs/Quarvel.Popup.Frame.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.SafeArea.h"
#include "core/Quarvel.Types.h"
#include "dialogs/Quarvel.DialogOverlay.h"

#include "framework/Animations.h"
#include "framework/Bitmap.h"
#include "framework/Forms.h"
#include "framework/ScrollBox.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Quarvel {

namespace {

constexpr float KPadding = 20;
constexpr float KPopupButtonRowHeight = 60;
constexpr float KButtonRowTopMargin = 10;
constexpr float KButtonTop = 10;
constexpr float KButtonHeight = 40;
constexpr float KPopupButtonSpacing = 10;
constexpr float KMinButtonWidth = 80;
constexpr float KMaxButtonWidth = 150;
// The card's room around its control: padding, and the button row with its margin when shown.
constexpr float KChromeHeight = 2 * KPadding;
// Comes to 70: with the padding of 40, a control 250 high needs a card of 360 when buttons show
// and of 290 when none do.
constexpr float KButtonChromeHeight = KPopupButtonRowHeight + KButtonRowTopMargin;
// Placement always keeps room for a button row, whatever the set.
constexpr float KPlacementChromeHeight = KChromeHeight + KButtonChromeHeight;
// A card edge this close to a side counts as touching it.
constexpr float KTouchTolerance = 0.5f;
// How far beyond the overlay's edge a sliding card starts.
constexpr float KSlideOvershoot = 10;

using P = TQuarvelPopupPlacement;
using D = TQuarvelPopupDirection;

bool IsLeftPlacement(P Placement)
{
    return Placement == P::ppTopLeft || Placement == P::ppCenterLeft || Placement == P::ppBottomLeft;
}

bool IsRightPlacement(P Placement)
{
    return Placement == P::ppTopRight || Placement == P::ppCenterRight || Placement == P::ppBottomRight;
}

bool IsTopPlacement(P Placement)
{
    return Placement == P::ppTopLeft || Placement == P::ppTopCenter || Placement == P::ppTopRight;
}

bool IsBottomPlacement(P Placement)
{
    return Placement == P::ppBottomLeft || Placement == P::ppBottomCenter || Placement == P::ppBottomRight;
}

/// The card's top-left corner in the space for the placement.
fw::TPointF RestingPoint(P Placement, const fw::TRectF& Space, float W, float H, float EdgeMargin)
{
    // Centred unless the placement names a side. In a space from 0 to 400 a card 300 wide rests at
    // 50; with an edge margin of 20 it rests at 20 on the left and at 400 - 300 - 20 = 80 on the
    // right.
    float X = Space.Left + (Space.Width() - W) / 2;
    if (IsLeftPlacement(Placement))
        X = Space.Left + EdgeMargin;
    else if (IsRightPlacement(Placement))
        X = Space.Right - W - EdgeMargin;
    float Y = Space.Top + (Space.Height() - H) / 2;
    if (IsTopPlacement(Placement))
        Y = Space.Top + EdgeMargin;
    else if (IsBottomPlacement(Placement))
        Y = Space.Bottom - H - EdgeMargin;
    return { X, Y };
}

/// Of each side of Inner that touches the same side of Outer, the inset of that side; 0 for the
/// sides that do not touch.
fw::TRectF TouchingInsets(const fw::TRectF& Inner, const fw::TRectF& Outer, const fw::TRectF& Insets)
{
    // Edges up to 0.5 apart still count as touching, so a small rounding difference in the layout
    // does not lose the contact.
    const auto Touches = [](float A, float B) { return std::abs(A - B) <= KTouchTolerance; };
    return { Touches(Inner.Left, Outer.Left) ? Insets.Left : 0, Touches(Inner.Top, Outer.Top) ? Insets.Top : 0,
        Touches(Inner.Right, Outer.Right) ? Insets.Right : 0, Touches(Inner.Bottom, Outer.Bottom) ? Insets.Bottom : 0 };
}

// Gives the offset from the resting point to a place just outside the overlay. With an overlay 800
// high, a card resting at top 500 and coming from the bottom gets 800 - 500 + 10 = 310, so it
// starts at 810. From the left or the top the distance is negative.
fw::TPointF SlideDistanceOf(D Direction, const fw::TSizeF& Overlay, const fw::TRectF& Card)
{
    switch (Direction) {
    case D::pdFromBottom:
        return { 0, Overlay.Height - Card.Top + KSlideOvershoot };
    case D::pdFromTop:
        return { 0, -(Card.Top + Card.Height() + KSlideOvershoot) };
    case D::pdFromLeft:
        return { -(Card.Left + Card.Width() + KSlideOvershoot), 0 };
    case D::pdFromRight:
        return { Overlay.Width - Card.Left + KSlideOvershoot, 0 };
    case D::pdNone:
        break;
    }
    return {};
}

/// The corners left rounded: a card against one side of the overlay squares the corners on that
/// side; one that spans it from side to side, or covers it whole, keeps them as the rule says.
fw::TCorners RoundedCorners(const fw::TRectF& Card, const fw::TSizeF& Overlay)
{
    const bool Left = Card.Left <= KTouchTolerance;
    const bool Right = Card.Right >= Overlay.Width - KTouchTolerance;
    const bool Top = Card.Top <= KTouchTolerance;
    const bool Bottom = Card.Bottom >= Overlay.Height - KTouchTolerance;
    if (Left && Right && Top && Bottom)
        return {};
    using C = fw::TCorner;
    // Each test below needs the opposite side free. In an overlay of 400 by 800, a card from 0 to
    // 400 across and 500 to 800 down touches left, right and bottom; only the bottom test holds,
    // and the two upper corners stay round.
    fw::TCorners Corners = fw::AllCorners;
    if (Left && !Right)
        Corners &= ~fw::TCorners(C::TopLeft | C::BottomLeft);
    if (Right && !Left)
        Corners &= ~fw::TCorners(C::TopRight | C::BottomRight);
    if (Top && !Bottom)
        Corners &= ~fw::TCorners(C::TopLeft | C::TopRight);
    if (Bottom && !Top)
        Corners &= ~fw::TCorners(C::BottomLeft | C::BottomRight);
    return Corners;
}

// Gives nullptr for mrNone and also for a button whose configuration the request left null;
// MakeButtons then falls back to the standard caption.
TQuarvelDialogButtonConfig* PopupConfigFor(const TQuarvelPopupConfigs& Configs, TQuarvelMessageResult Result)
{
    using R = TQuarvelMessageResult;
    switch (Result) {
    case R::mrOK:
        return Configs.OK;
    case R::mrCancel:
        return Configs.Cancel;
    case R::mrYes:
        return Configs.Yes;
    case R::mrNo:
        return Configs.No;
    case R::mrAbort:
        return Configs.Abort;
    case R::mrRetry:
        return Configs.Retry;
    case R::mrIgnore:
        return Configs.Ignore;
    case R::mrCustom:
        return Configs.Custom;
    case R::mrNone:
        break;
    }
    return nullptr;
}

/// The popup that hosts AControl, searched upward from its parent, or nullptr.
TQuarvelPopupFrame* HostingFrameOf(fw::TControl* AControl)
{
    // The frame must host this very control. One that merely sits deeper inside a hosted control
    // fails the comparison, and the search goes on upward.
    for (fw::TFmxObject* P = AControl->Parent(); P; P = P->Parent())
        if (auto* Frame = qobject_cast<TQuarvelPopupFrame*>(P); Frame && Frame->HostedControl() == AControl)
            return Frame;
    return nullptr;
}

// The target is both owner and parent of the animation. The property is given as text, so the
// compiler does not notice when it is renamed.
fw::TFloatAnimation* MakeAnimation(fw::TFmxObject* Target, const char* Property, float Duration)
{
    auto* Animation = new fw::TFloatAnimation(Target);
    Animation->SetParent(Target);
    Animation->SetPropertyName(QString::fromLatin1(Property));
    Animation->SetDuration(Duration);
    return Animation;
}

} // namespace

QPointer<TQuarvelPopupFrame> TQuarvelPopupFrame::FCurrent;
bool TQuarvelPopupFrame::FLastWasCancelled = false;

TQuarvelPopupFrame::TQuarvelPopupFrame(fw::TComponent* AOwner)
    : fw::TLayout(AOwner)
{
    SetSize(400, 300);
    // The frame itself takes no clicks; the card's background does.
    SetHitTest(false);
}

TQuarvelPopupFrame::~TQuarvelPopupFrame() = default;

// ---------------------------------------------------------------- class methods

TQuarvelPopupFrame* TQuarvelPopupFrame::Current()
{
    return FCurrent.data();
}

bool TQuarvelPopupFrame::IsPopupShowing()
{
    return FCurrent != nullptr;
}

bool TQuarvelPopupFrame::GetWasCancelled()
{
    // While a popup is current its own state answers, even before it has finished closing.
    // Afterwards the value that CompleteClose stored is given.
    if (!FCurrent)
        return FLastWasCancelled;
    return FCurrent->FSilentClose || FCurrent->FResult == TQuarvelMessageResult::mrCancel;
}

void TQuarvelPopupFrame::ClosePopup()
{
    // This is only a request: CanClose may refuse it, and a popup that agrees stays current until
    // its way out has finished.
    if (FCurrent)
        FCurrent->AskClose(TQuarvelMessageResult::mrCancel);
}

void TQuarvelPopupFrame::ClosePopupSilent()
{
    if (FCurrent)
        FCurrent->CloseSilent();
}

TQuarvelPopupFrame* TQuarvelPopupFrame::ShowPopup(const TQuarvelPopupRequest& ARequest)
{
    // The new popup shows whether or not the current one agrees to close.
    ClosePopup();
    // A request without a control, or one made while no form is visible, shows nothing, yet the
    // current popup has been asked to close by then.
    fw::TControl* Control = ARequest.Control;
    if (!Control)
        return nullptr;
    fw::TCommonCustomForm* Form = FindVisibleForm();
    if (!Form)
        return nullptr;
    // The control's own popup may have refused to close. It is then returned as it stands, and the
    // rest of the request, such as its size and callbacks, is not applied. A host already on its
    // way out does not count: the new popup takes the control from it in SaveControlState.
    if (TQuarvelPopupFrame* Host = HostingFrameOf(Control); Host && !Host->FClosing) {
        if (!FCurrent || FCurrent->FClosing)
            FCurrent = Host;
        return Host;
    }

    const auto [Overlay, Dim] = CreateDialogOverlay(Form, ARequest.BackgroundColor, TDimHitTest::Yes);
    Overlay->SetClipChildren(true);
    auto* Frame = new TQuarvelPopupFrame(Overlay);
    Frame->SetParent(Overlay);
    // Key events go to the focused control, so FrameKeyUp needs a frame that can hold the focus.
    Frame->SetCanFocus(true);
    Frame->SetTabStop(true);
    Frame->TakeRequest(ARequest, Dim);
    Frame->BuildCard();
    // Without a direction the whole overlay fades, card included. With one only the dim fades, and
    // the card stays opaque while it slides.
    Frame->CreateAnimations(ARequest.Direction == D::pdNone ? static_cast<fw::TControl*>(Overlay) : Dim);
    // Called directly the first time, as OnResize is set only afterwards; the overlay is passed as
    // the Sender that PlacePopup measures.
    Frame->PlacePopup(Overlay);
    Frame->BringToFront();
    Overlay->SetOnResize(fw::TNotifyEvent(Frame, &TQuarvelPopupFrame::PlacePopup));
    if (Frame->FCloseOnBackgroundClick)
        Dim->SetOnClick(fw::TNotifyEvent(Frame, &TQuarvelPopupFrame::BackgroundClick));

    // Needs the card at its final size, so it follows PlacePopup. From here until EndShow a
    // picture moves instead of the live content.
    Frame->TakeSnapshot();
    Frame->StartShowAnimations();
    Frame->SetOnKeyUp(fw::TKeyEvent(Frame, &TQuarvelPopupFrame::FrameKeyUp));
    HoldDialogKeys(Frame);
    FCurrent = Frame;
    return Frame;
}

void TQuarvelPopupFrame::TakeRequest(const TQuarvelPopupRequest& ARequest, fw::TRectangle* ADim)
{
    FDim = ADim;
    FOnClose = ARequest.OnClose;
    FCanClose = ARequest.CanClose;
    FDirection = ARequest.Direction;
    FPlacement = ARequest.Placement;
    FEdgeMargin = std::max(0.0f, ARequest.EdgeMargin);
    FMaxWidth = std::max(0.0f, ARequest.MaxWidth);
    FRespectSafeArea = ARequest.RespectSafeArea;
    // The card starts fully out: the first PlacePopup already puts it beyond the edge, so it is
    // not seen at its resting place before the slide begins.
    if (FDirection != D::pdNone)
        FSlideOffset = 1;

    FRequestedWidth = ARequest.PopupWidth;
    FRequestedHeight = ARequest.PopupHeight;
    if (fw::Screen) {
        // A width of zero or less means as wide as possible: on a screen 1000 wide with an edge
        // margin of 20 it becomes 960. The height is only capped here; one too small for the
        // control is raised in BuildCard and PlacePopup.
        const float ScreenWidth = fw::Screen->Width() - 2 * FEdgeMargin;
        const float ScreenHeight = fw::Screen->Height() - 2 * FEdgeMargin;
        if (FRequestedWidth <= 0 || FRequestedWidth > ScreenWidth)
            FRequestedWidth = ScreenWidth;
        FRequestedHeight = std::min(FRequestedHeight, ScreenHeight);
    }
    FCornerRadius = ARequest.CornerRadius;
    FPopupBackgroundColor = ARequest.PopupBackgroundColor;
    FCloseOnBackgroundClick = ARequest.CloseOnBackgroundClick;
    FButtonType = ARequest.ButtonType;
    FControl = ARequest.Control;
    FConfigs = ARequest.Configs;
}

// ---------------------------------------------------------------- building the card

void TQuarvelPopupFrame::BuildCard()
{
    // The order matters: the state must be saved before HostControl changes the control's parent,
    // alignment and visibility, and the parts must exist before the buttons and the control go
    // into them.
    SaveControlState();
    BuildParts();
    MakeButtons();
    HostControl();
    SizeContent();
    const float Needed = FControl->Height() + KChromeHeight + (FButtons.isEmpty() ? 0 : KButtonChromeHeight);
    if (Needed > FRequestedHeight) {
        // Raising the request itself keeps a later PlacePopup from going back to the smaller
        // height.
        FRequestedHeight = Needed;
        SetHeight(Needed);
    }
}

void TQuarvelPopupFrame::SaveControlState()
{
    // A control still in a popup that is animating out keeps the state it had before that popup,
    // and that popup no longer puts it back.
    if (TQuarvelPopupFrame* Older = HostingFrameOf(FControl)) {
        FSaved = Older->FSaved;
        Older->FHostsControl = false;
    } else {
        FSaved.Parent = FControl->Parent();
        FSaved.Align = FControl->Align();
        FSaved.Position = FControl->Position()->Point();
        FSaved.Visible = FControl->Visible();
        // The size is saved as well, since Top alignment stretches the control to the width of the
        // content layout.
        FSaved.Width = FControl->Width();
        FSaved.Height = FControl->Height();
    }
    FHostsControl = true;
}

void TQuarvelPopupFrame::BuildParts()
{
    FShadowRect = new fw::TRectangle(this);
    FShadowRect->SetParent(this);
    FShadowRect->SetAlign(fw::TAlignLayout::Client);
    // Inset by 1 so that the rectangle itself stays hidden behind the background, which is added
    // after it, and only its shadow shows.
    FShadowRect->Margins()->SetRect({ 1, 1, 1, 1 });
    FShadowRect->Fill()->SetColor(FPopupBackgroundColor);
    FShadowRect->Stroke()->SetKind(fw::TBrushKind::None);
    FShadowRect->SetXRadius(FCornerRadius);
    FShadowRect->SetYRadius(FCornerRadius);
    FShadowRect->SetHitTest(false);
    AddCardShadow(FShadowRect);

    FPopupBackground = new fw::TRectangle(this);
    FPopupBackground->SetParent(this);
    FPopupBackground->SetAlign(fw::TAlignLayout::Client);
    FPopupBackground->Fill()->SetColor(FPopupBackgroundColor);
    FPopupBackground->Stroke()->SetKind(fw::TBrushKind::None);
    FPopupBackground->SetXRadius(FCornerRadius);
    FPopupBackground->SetYRadius(FCornerRadius);
    // Clicks on the card end here; otherwise they would fall through to the dim and could close
    // the popup as background clicks.
    FPopupBackground->SetHitTest(true);
    FPopupBackground->SetClipChildren(true);

    FPopupLayout = new fw::TLayout(FPopupBackground);
    FPopupLayout->SetParent(FPopupBackground);
    FPopupLayout->SetAlign(fw::TAlignLayout::Client);
    FPopupLayout->SetHitTest(false);
    FPopupLayout->SetClipChildren(true);
    FPopupLayout->Padding()->SetRect({ KPadding, KPadding, KPadding, KPadding });

    FContentScrollBox = new fw::TVertScrollBox(FPopupLayout);
    FContentScrollBox->SetParent(FPopupLayout);
    FContentScrollBox->SetAlign(fw::TAlignLayout::Client);
    FContentScrollBox->SetShowScrollBars(true);
    FContentScrollBox->SetHitTest(true);
    FContentScrollBox->SetClipChildren(true);
    FContentScrollBox->AniCalculations()->SetTouchTracking(fw::TTouchTracking(fw::ttVertical));

    FContentLayout = new fw::TLayout(FContentScrollBox);
    FContentLayout->SetParent(FContentScrollBox);
    // Top alignment leaves the height free, so SizeContent can make this layout taller than the
    // scroll box.
    FContentLayout->SetAlign(fw::TAlignLayout::Top);
    FContentLayout->SetHitTest(false);
    FContentLayout->SetClipChildren(true);

    FButtonRow = new fw::TLayout(FPopupLayout);
    FButtonRow->SetParent(FPopupLayout);
    FButtonRow->SetAlign(fw::TAlignLayout::Bottom);
    FButtonRow->SetHitTest(false);
    // Without buttons the row gives up its height and margin and the scroll box gets the room.
    // This matches BuildCard, which then adds no button height.
    if (GetMessageButtonDefs(FButtonType).isEmpty()) {
        FButtonRow->SetHeight(0);
        FButtonRow->Margins()->SetTop(0);
        FButtonRow->SetVisible(false);
    } else {
        FButtonRow->SetHeight(KPopupButtonRowHeight);
        FButtonRow->Margins()->SetTop(KButtonRowTopMargin);
    }
}

void TQuarvelPopupFrame::MakeButtons()
{
    FButtons.clear();
    for (const TQuarvelMessageButtonDef& Def : GetMessageButtonDefs(FButtonType)) {
        auto* Button = new TQuarvelAdvancedButton(FButtonRow);
        TQuarvelDialogButtonConfig* Config = PopupConfigFor(FConfigs, Def.Result);
        // The result travels with the button as a number: ButtonClick reads it from Tag and looks
        // for the configuration in TagObject.
        ApplyDialogButtonConfig(Button, Config, int64_t(Def.Result), TApplyButtonSize::Yes);
        if (!Config || Config->Text().isEmpty())
            Button->SetText(Def.Caption);
        // Set after the configuration has been applied, so the click comes to ButtonClick, which
        // calls the configuration's own handler itself.
        Button->SetOnClick(fw::TNotifyEvent(this, &TQuarvelPopupFrame::ButtonClick));
        Button->SetParent(FButtonRow);
        FButtons.append(Button);
    }
}

void TQuarvelPopupFrame::HostControl()
{
    FControl->SetParent(FContentLayout);
    FControl->SetAlign(fw::TAlignLayout::Top);
    FControl->SetVisible(true);
}

void TQuarvelPopupFrame::SizeContent()
{
    const float BoxHeight = FContentScrollBox->Height();
    FContentLayout->SetWidth(std::max(0.0f, FContentScrollBox->Width()));
    // The content fills at least the box: in a box 200 high a control of 120 gives 200, and one of
    // 500 gives 500 and scrolls.
    FContentLayout->SetHeight(FControl ? std::max(FControl->Height(), BoxHeight) : BoxHeight);
    FContentScrollBox->RealignContent();
    // Each call returns the view to the top, also when it comes from a resize of the overlay.
    FContentScrollBox->SetViewportPosition({ FContentScrollBox->ViewportPosition().X, 0 });
}

void TQuarvelPopupFrame::LayoutButtons()
{
    const qsizetype N = FButtons.size();
    if (N == 0)
        return; // mbNone: an empty, hidden row
    const float RowWidth = FButtonRow->Width();
    const float Gaps = float(N - 1) * KPopupButtonSpacing;
    // In a row 360 wide, three buttons get (360 - 40 - 20) / 3 = 100 each and start at 20. Two
    // would get 155, are held to 150, and start at (360 - 310) / 2 = 25.
    const float W = std::clamp((RowWidth - 2 * KPadding - Gaps) / float(N), KMinButtonWidth, KMaxButtonWidth);
    float X = (RowWidth - (float(N) * W + Gaps)) / 2;
    for (TQuarvelAdvancedButton* Button : FButtons) {
        Button->SetBounds(X, KButtonTop, W, KButtonHeight);
        X += W + KPopupButtonSpacing;
    }
}

// ---------------------------------------------------------------- placement

void TQuarvelPopupFrame::PlacePopup(fw::TObject* Sender)
{
    auto* Overlay = qobject_cast<fw::TLayout*>(Sender);
    if (!Overlay)
        return;
    // The request only grows here. A control 250 high asks for 360 even without buttons, since the
    // constant includes the button row.
    if (FControl && FControl->Height() + KPlacementChromeHeight > FRequestedHeight)
        FRequestedHeight = FControl->Height() + KPlacementChromeHeight;

    const fw::TRectF Insets = FRespectSafeArea ? GetControlSafeAreaInsets(Overlay) : fw::TRectF();
    const fw::TSizeF OverlaySize(Overlay->Width(), Overlay->Height());
    const fw::TRectF Space(
        Insets.Left, Insets.Top, OverlaySize.Width - Insets.Right, OverlaySize.Height - Insets.Bottom);
    float W = FRequestedWidth;
    if (W <= 0 || W > Space.Width() - 2 * FEdgeMargin)
        W = Space.Width() - 2 * FEdgeMargin;
    if (FMaxWidth > 0 && W > FMaxWidth)
        W = FMaxWidth;
    // A card taller than the space is cut to it, and the control scrolls inside.
    const float H = std::min(FRequestedHeight, Space.Height() - 2 * FEdgeMargin);
    const fw::TPointF Rest = RestingPoint(FPlacement, Space, W, H, FEdgeMargin);

    // A card against a side reaches under that side's system bar; its content stays clear of it.
    const fw::TRectF Extension = TouchingInsets(fw::TRectF(Rest, W, H), Space, Insets);
    // Take an overlay 800 high with a bottom inset of 30, no edge margin and a card 300 high at
    // the bottom. It rests at 770 - 300 = 470, touches the lower edge of the space and grows by
    // 30, so it covers 470 to 800 while the extra padding keeps its content above 770.
    FTargetPosition = { Rest.X - Extension.Left, Rest.Y - Extension.Top };
    FPopupLayout->Padding()->SetRect({ KPadding + Extension.Left, KPadding + Extension.Top, KPadding + Extension.Right,
        KPadding + Extension.Bottom });
    SetSize(std::max(0.0f, W + Extension.Left + Extension.Right), std::max(0.0f, H + Extension.Top + Extension.Bottom));

    // The snapshot stands where the popup layout would be; a size change makes it stale.
    if (FSnapshot
        && (std::abs(FSnapshot->Width() - FPopupBackground->Width()) >= 0.5f
            || std::abs(FSnapshot->Height() - FPopupBackground->Height()) >= 0.5f))
        DropSnapshot();
    SizeContent();

    // Built from the size just set, because the slide distance and the corners depend on the
    // extended card and not on W and H.
    const fw::TRectF Card(FTargetPosition, Width(), Height());
    FSlideDistance = SlideDistanceOf(FDirection, OverlaySize, Card);
    SetCardCorners(RoundedCorners(Card, OverlaySize));
    // The offset stays while the distance is new, so a resize in the middle of a slide moves the
    // card to the matching point of the new path.
    SetSlideOffset(FSlideOffset);
    LayoutButtons();
}

void TQuarvelPopupFrame::SetCardCorners(fw::TCorners Corners)
{
    FPopupBackground->SetCorners(Corners);
    FShadowRect->SetCorners(Corners);
}

void TQuarvelPopupFrame::SetSlideOffset(float Value)
{
    // 0 is the resting place and 1 lies beyond the edge. With a target of 500 and a distance of
    // 310, a value of 0.5 gives 655.
    FSlideOffset = Value;
    Position()->SetPoint(
        { FTargetPosition.X + FSlideDistance.X * Value, FTargetPosition.Y + FSlideDistance.Y * Value });
}

// ---------------------------------------------------------------- animations and snapshot

void TQuarvelPopupFrame::CreateAnimations(fw::TControl* FadeTarget)
{
    const bool Slides = FDirection != D::pdNone;
    FadeTarget->SetOpacity(0);
    FFadeIn = MakeAnimation(FadeTarget, "Opacity", Slides ? 0.25f : 0.2f);
    FFadeIn->SetStartValue(0);
    FFadeIn->SetStopValue(1);
    FFadeOut = MakeAnimation(FadeTarget, "Opacity", Slides ? 0.2f : 0.1f);
    FFadeOut->SetStartValue(1);
    FFadeOut->SetStopValue(0);
    if (!Slides) {
        // One animation in each direction carries the finish handler, the fade here and the slide
        // below, so a fade and a slide running together do not both report the end.
        FFadeIn->SetOnFinish(fw::TNotifyEvent(this, &TQuarvelPopupFrame::EndShow));
        FFadeOut->SetOnFinish(fw::TNotifyEvent(this, &TQuarvelPopupFrame::CompleteClose));
        return;
    }
    FSlideIn = MakeAnimation(this, "SlideOffset", 0.25f);
    FSlideIn->SetStartValue(1);
    FSlideIn->SetStopValue(0);
    FSlideIn->SetInterpolation(fw::TInterpolationType::Cubic);
    FSlideIn->SetAnimationType(fw::TAnimationType::Out);
    FSlideIn->SetOnFinish(fw::TNotifyEvent(this, &TQuarvelPopupFrame::EndShow));
    FSlideOut = MakeAnimation(this, "SlideOffset", 0.2f);
    // The start value is left to StartOutAnimations, which takes it from the place the card has
    // reached.
    FSlideOut->SetStopValue(1);
    FSlideOut->SetInterpolation(fw::TInterpolationType::Cubic);
    FSlideOut->SetAnimationType(fw::TAnimationType::In);
    FSlideOut->SetOnFinish(fw::TNotifyEvent(this, &TQuarvelPopupFrame::CompleteClose));
}

void TQuarvelPopupFrame::StartShowAnimations()
{
    FFadeIn->Start();
    if (FSlideIn)
        FSlideIn->Start();
}

void TQuarvelPopupFrame::StartOutAnimations()
{
    if (FSlideOut) {
        FSlideOut->SetStartValue(FSlideOffset);
        FSlideOut->Start();
    }
    FFadeOut->SetStartValue(FSlideOut ? FDim->Opacity() : 1);
    FFadeOut->Start();
}

void TQuarvelPopupFrame::EndShow(fw::TObject*)
{
    // A popup already closing needs its snapshot for the way out, so a late finish of the way in
    // must not drop it.
    if (FClosing)
        return;
    DropSnapshot();
    FShadowRect->UpdateEffects();
}

void TQuarvelPopupFrame::TakeSnapshot()
{
    // A snapshot still there from the way in is reused for the way out. When the layout is less
    // than 1 wide or high no picture is taken and the live layout stays visible.
    if (FSnapshot || FPopupLayout->Width() < 1 || FPopupLayout->Height() < 1)
        return;
    // The picture must show the card as it looks at rest, whatever the overlay's fade.
    auto* Overlay = qobject_cast<fw::TControl*>(Parent());
    const float SavedOpacity = Overlay ? Overlay->Opacity() : 1;
    std::unique_ptr<fw::TBitmap> Picture;
    {
        // Puts the opacity back when the block ends, also if MakeScreenshot throws, so the overlay
        // does not stay at 1 in the middle of a fade.
        struct TOpacityRestorer {
            fw::TControl* Control;
            float Opacity;
            ~TOpacityRestorer()
            {
                if (Control)
                    Control->SetOpacity(Opacity);
            }
        } Restorer { Overlay, SavedOpacity };
        if (Overlay)
            Overlay->SetOpacity(1);
        Picture.reset(FPopupLayout->MakeScreenshot());
    }
    FSnapshot = new fw::TImage(FPopupBackground);
    FSnapshot->SetParent(FPopupBackground);
    FSnapshot->SetWrapMode(fw::TImageWrapMode::Stretch);
    FSnapshot->SetHitTest(false);
    FSnapshot->SetBitmap(Picture.get());
    FSnapshot->SetBoundsRect(FPopupLayout->BoundsRect());
    // Hidden only after the picture is taken and the bounds are read; from here the image alone
    // stands for the content.
    FPopupLayout->SetVisible(false);
}

void TQuarvelPopupFrame::DropSnapshot()
{
    if (!FSnapshot)
        return;
    FPopupLayout->SetVisible(true);
    fw::TImage* Picture = FSnapshot;
    // Cleared before the image is freed, so no other method meets a pointer to it during or after
    // Free.
    FSnapshot = nullptr;
    Picture->Free();
    // Hidden, the popup layout missed the card's size changes; its content catches up now.
    SizeContent();
    LayoutButtons();
}

// ---------------------------------------------------------------- clicks, keys and closing

void TQuarvelPopupFrame::ButtonClick(fw::TObject* Sender)
{
    auto* Button = qobject_cast<TQuarvelAdvancedButton*>(Sender);
    if (FSilentClose || !Button)
        return;
    FResult = TQuarvelMessageResult(Button->Tag());
    if (auto* Config = qobject_cast<TQuarvelDialogButtonConfig*>(Button->TagObject()); Config && Config->OnClick()) {
        // Called through a copy, as the handler may close the popup or replace the configuration's
        // OnClick while it runs.
        const fw::TNotifyEvent ConfigClick = Config->OnClick();
        ConfigClick(Button); // the popup stays open; the handler closes it when it wants
        return;
    }
    AskClose(FResult);
}

void TQuarvelPopupFrame::BackgroundClick(fw::TObject*)
{
    if (FSilentClose)
        return;
    AskClose(TQuarvelMessageResult::mrCancel);
}

void TQuarvelPopupFrame::FrameKeyUp(fw::TObject*, uint16_t& Key, QChar&, fw::TShiftState)
{
    if (FSilentClose)
        return;
    if (IsDefaultKey(Key)) {
        // Enter answers as the first button would; a popup without buttons has no default.
        if (FButtons.isEmpty())
            return;
        // Marks the key as used, so the same Enter does not act a second time elsewhere.
        Key = 0;
        ButtonClick(FButtons.first());
        return;
    }
    if (IsDismissKey(Key))
        AskClose(TQuarvelMessageResult::mrCancel);
}

void TQuarvelPopupFrame::AskClose(TQuarvelMessageResult AResult)
{
    if (FCloseCompleted)
        return;
    // Once the close is silent the question is not asked, and FResult keeps the mrCancel from
    // CloseSilent.
    if (!FSilentClose) {
        FResult = AResult;
        if (FCanClose) {
            // CanClose is the caller's code: it may free the popup, which the guard notices, or
            // replace FCanClose, which the local copy survives.
            QPointer<TQuarvelPopupFrame> Guard(this);
            const TQuarvelPopupCanCloseFunc CanClose = FCanClose;
            const bool Allowed = CanClose(AResult);
            if (!Guard || !Allowed)
                return;
        }
    }
    StartClose();
}

void TQuarvelPopupFrame::CloseSilent()
{
    if (FCloseCompleted)
        return;
    // From here on clicks, keys and CanClose are bypassed, and CompleteClose leaves the callback
    // out. This also silences a close that was already under way.
    FSilentClose = true;
    FResult = TQuarvelMessageResult::mrCancel;
    StartClose();
}

void TQuarvelPopupFrame::StartClose()
{
    if (FCloseCompleted)
        return;
    if (!FClosing) {
        TakeSnapshot();
        // Set before the animations are stopped, so an EndShow that arrives from then on returns
        // at once and leaves the snapshot in place.
        FClosing = true;
        // Stopped where they stand, so the way out starts from where the card is.
        if (FSlideIn)
            FSlideIn->StopAtCurrent();
        FFadeIn->StopAtCurrent();
    }
    // Also reached when a close is asked for again during the way out; a slide then starts anew
    // from its current offset.
    StartOutAnimations();
}

void TQuarvelPopupFrame::CompleteClose(fw::TObject*)
{
    if (FCloseCompleted)
        return;
    FCloseCompleted = true;
    // The callback and the result go into locals, so the call at the end does not depend on the
    // members any more.
    const TQuarvelMessageResultProc Callback = std::move(FOnClose);
    FOnClose = nullptr;
    FCanClose = nullptr;
    const TQuarvelMessageResult Result = FResult;
    const bool Silent = FSilentClose;
    // Comes before the callback, which then finds the control back under its own parent, and
    // before the overlay is released.
    RestoreControl();
    // The animation that finished is still running inside the overlay.
    ReleaseOverlayDeferred(qobject_cast<fw::TControl*>(Parent()));
    // A popup shown while this one animated out is current now and stays so.
    if (FCurrent == this) {
        // Cleared before the callback runs, so the callback sees no popup showing and can open the
        // next one.
        FCurrent = nullptr;
        FLastWasCancelled = Silent || Result == TQuarvelMessageResult::mrCancel;
    }
    if (!Silent && Callback)
        Callback(Result);
}

void TQuarvelPopupFrame::RestoreControl()
{
    // FHostsControl is false when a newer popup has taken the control over; putting it back then
    // would pull it out of that popup.
    if (!FHostsControl || !FControl || !FSaved.Parent)
        return;
    FHostsControl = false;
    fw::TControl* Control = FControl;
    // Moved while hidden, so the steps between are not drawn; the saved visibility is set last.
    Control->SetVisible(false);
    Control->SetParent(FSaved.Parent);
    Control->SetAlign(FSaved.Align);
    Control->SetSize(FSaved.Width, FSaved.Height);
    // An aligned control is positioned by its parent's layout, so the saved point matters only
    // without alignment.
    if (FSaved.Align == fw::TAlignLayout::None)
        Control->Position()->SetPoint(FSaved.Position);
    Control->SetVisible(FSaved.Visible);
}

} // namespace Quarvel

#include "moc_Quarvel.Popup.Frame.cpp"
