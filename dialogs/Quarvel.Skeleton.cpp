// The loading placeholder: settings, the bone layouts of the templates, covering the target,
// the closing fade on the animation timer, and the shimmer and pulse drawing.

#include "dialogs/Quarvel.Skeleton.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/Canvas.h"
#include "framework/FormStreams.h"
#include "framework/Messages.h"
#include "framework/Shapes.h"
#include "framework/SysUtils.h"
#include "framework/Timer.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

namespace {

// Draws grey placeholder shapes, called bones, in place of a target control while its content is
// pending, then cross-fades back to the target. Property changes lay the bones out into one list
// that painting reads; the custom template instead rebuilds that list from the child controls at
// each paint. Activation covers the target, keeping its opacity and visibility for later, and
// starts a clock; deactivation runs a fade that ends by restoring the target, hiding the skeleton
// and calling the hidden handler last. A single function decides from the current state whether
// the timer runs, so state changes have to reach it.
constexpr float LineHeight = 11;
// Milliseconds, about 30 ticks a second. Shimmer, pulse and fade take their progress from
// stopwatches, so this changes smoothness, not speed.
constexpr uint32_t TimerInterval = 33;
constexpr fw::TAlphaColor SkeletonDesignOutlineColor = 0x66808080;

} // namespace

// ---------------------------------------------------------------- construction

TQuarvelSkeleton::TQuarvelSkeleton(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , TQuarvelCSSClient(this, TQuarvelIndexWrite::iwGridRefresh)
    , FShineBrush(std::make_unique<fw::TBrush>(fw::TBrushKind::Gradient, 0))
    , FAnimationClock(fw::TStopwatch::StartNew())
{
    HearRemovalsOnly();
    // The handler holds a weak pointer, so a message that arrives once the skeleton is gone finds
    // null and does nothing.
    QPointer<TQuarvelSkeleton> Self(this);
    FStyleMessageId = fw::TMessageManager::DefaultManager().SubscribeToMessage(
        typeid(fw::TStyleChangedMessage), [Self](fw::TObject*, fw::TMessageBase* Message) {
            if (!Self || Self->IsLoading() || Self->IsDestroying())
                return;
            if (IsStyleChangeForControl(Self, Message))
                Self->ApplyThemeColors();
        });
    SetClipChildren(true);
    SetHitTest(true);
    SetSize(GetDefaultSize());
}

TQuarvelSkeleton::~TQuarvelSkeleton()
{
    fw::TMessageManager::DefaultManager().Unsubscribe(typeid(fw::TStyleChangedMessage), FStyleMessageId);
    if (FTarget) {
        RemoveFreeNotification(FTarget);
        // A target that outlives the skeleton gets its opacity and visibility back, or it would
        // stay invisible. One that is itself being destroyed is left alone.
        if (!FTarget->ComponentState().testFlag(fw::csDestroying))
            UncoverTarget();
        FTarget = nullptr;
    }
    FTimer.reset();
}

bool TQuarvelSkeleton::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

bool TQuarvelSkeleton::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

bool TQuarvelSkeleton::IsDesigning() const
{
    return ComponentState().testFlag(fw::csDesigning);
}

// ---------------------------------------------------------------- properties

void TQuarvelSkeleton::SetTemplate(TQuarvelSkeletonTemplate Value)
{
    if (FTemplate == Value)
        return;
    FTemplate = Value;
    LayoutBones();
}

void TQuarvelSkeleton::SetCount(int32_t Value)
{
    // Zero, which negative values become, means automatic: the layouts then compute how many rows,
    // cards or lines fill the height.
    FCount = std::max(0, Value);
    LayoutBones();
}

void TQuarvelSkeleton::SetAnimation(TQuarvelSkeletonAnimation Value)
{
    FAnimation = Value;
    UpdateTimer();
    Repaint();
}

void TQuarvelSkeleton::SetDuration(float Value)
{
    // Out-of-range values are ignored and the previous one stays, as in the size setters below.
    if (Value <= 0)
        return;
    FDuration = Value;
}

void TQuarvelSkeleton::SetRowHeight(float Value)
{
    if (Value < 16)
        return;
    FRowHeight = Value;
    LayoutBones();
}

void TQuarvelSkeleton::SetCardColumns(int32_t Value)
{
    FCardColumns = std::max(0, Value);
    LayoutBones();
}

void TQuarvelSkeleton::SetMinCardWidth(float Value)
{
    // The floor of 40, together with a spacing that cannot be negative, keeps the divisor in
    // LayoutCards above zero.
    if (Value < 40)
        return;
    FMinCardWidth = Value;
    LayoutBones();
}

void TQuarvelSkeleton::SetSpacing(float Value)
{
    if (Value < 0)
        return;
    FSpacing = Value;
    LayoutBones();
}

void TQuarvelSkeleton::SetCornerRadius(float Value)
{
    if (Value < 0)
        return;
    FCornerRadius = Value;
    LayoutBones();
}

void TQuarvelSkeleton::SetBoneColor(fw::TAlphaColor Value)
{
    // Zero means no colour of its own; EffectiveBoneColor then looks further.
    FBoneColor = Value;
    Repaint();
}

void TQuarvelSkeleton::SetShineColor(fw::TAlphaColor Value)
{
    FShineColor = Value;
    Repaint();
}

void TQuarvelSkeleton::SetFollowStyle(bool Value)
{
    if (FFollowStyle == Value)
        return;
    FFollowStyle = Value;
    ApplyThemeColors();
}

void TQuarvelSkeleton::SetStyleController(TQuarvelStyleController* Value)
{
    if (!FStyleController.Set(Value))
        return;
    // A repaint alone would not do: card bones store the corner radius, which the controller may
    // supply, at layout time.
    LayoutBones();
}

void TQuarvelSkeleton::ControllerChanged(fw::TObject*)
{
    if (IsDestroying())
        return;
    LayoutBones();
    ApplyThemeColors();
}

void TQuarvelSkeleton::ApplyThemeColors()
{
    if (IsDestroying())
        return;
    GetThemeColors(this, FFollowStyle, FThemeBackground, FThemeText);
    Repaint();
}

// ---------------------------------------------------------------- effective values

fw::TAlphaColor TQuarvelSkeleton::EffectiveBoneColor() const
{
    // The first colour that is set wins: the control's own, the controller's, the theme's text
    // colour at alpha 31 of 255, then a fixed light grey. Zero counts as unset at each step.
    if (FBoneColor != 0)
        return FBoneColor;
    if (FStyleController && FStyleController->SkeletonStyles()->BoneColor() != 0)
        return FStyleController->SkeletonStyles()->BoneColor();
    if (FFollowStyle && FThemeText != 0)
        return ColorWithAlpha(FThemeText, 31);
    return 0xFFE4E9EF;
}

fw::TAlphaColor TQuarvelSkeleton::EffectiveShineColor() const
{
    if (FShineColor != 0)
        return FShineColor;
    if (FStyleController && FStyleController->SkeletonStyles()->ShineColor() != 0)
        return FStyleController->SkeletonStyles()->ShineColor();
    // On a dark theme the white shine drops from alpha 0xB8 (184) to 0x1C (28), so that the band
    // does not glare.
    if (FFollowStyle && FThemeBackground != 0 && !IsLightColor(FThemeBackground))
        return 0x1CFFFFFF;
    return 0xB8FFFFFF;
}

float TQuarvelSkeleton::EffectiveCornerRadius() const
{
    // Here the controller comes before the control's own value, the reverse of the colours. Its
    // zero is a real setting, square corners; only a negative radius means unset.
    if (FStyleController && FStyleController->SkeletonStyles()->CornerRadius() >= 0)
        return FStyleController->SkeletonStyles()->CornerRadius();
    return FCornerRadius;
}

float TQuarvelSkeleton::VaryFraction(int32_t Row, int32_t Variant, float Lo, float Hi)
{
    // A fixed hash rather than a random number, so a row keeps its width across layouts and does
    // not jump on resize. The remainder 0..999 maps onto Lo..Hi: row 0, variant 1 gives 264, and
    // with 0.6 to 0.95 a fraction of about 0.69.
    const uint64_t R = (uint64_t(int64_t(Row) + 1) * 2654435761ull + uint64_t(int64_t(Variant)) * 40503ull) % 1000;
    return Lo + (Hi - Lo) * float(R) / 999.0f;
}

fw::TAlphaColor TQuarvelSkeleton::LerpColor(fw::TAlphaColor A, fw::TAlphaColor B, float T)
{
    const double F = std::clamp(double(T), 0.0, 1.0);
    fw::TAlphaColor Result = 0;
    // Blends the four bytes separately, alpha included, so a translucent colour also moves towards
    // the other's opacity.
    for (int Shift = 0; Shift <= 24; Shift += 8) {
        const double CA = (A >> Shift) & 0xFF;
        const double CB = (B >> Shift) & 0xFF;
        const auto C = uint32_t(std::clamp<int64_t>(fw::Round(CA + (CB - CA) * F), 0, 255));
        Result |= C << Shift;
    }
    return Result;
}

bool TQuarvelSkeleton::IsLightColor(fw::TAlphaColor Color)
{
    const double R = (Color >> 16) & 0xFF;
    const double G = (Color >> 8) & 0xFF;
    const double B = Color & 0xFF;
    // Weighted brightness from 0 to 255, alpha ignored. Middle grey 0x808080 gives 128 and so
    // counts as dark.
    return 0.299 * R + 0.587 * G + 0.114 * B > 140;
}

// ---------------------------------------------------------------- bones

void TQuarvelSkeleton::AddBone(const fw::TRectF& R, float Radius, bool Frame)
{
    // Drops empty and inverted rectangles, such as the text lines of a list too narrow for them.
    // PaintShimmer divides by the bone's width and relies on this.
    if (R.Width() > 0 && R.Height() > 0)
        FBones.append(TBone { R, Radius, Frame });
}

void TQuarvelSkeleton::LayoutBones()
{
    FBones.clear();
    const fw::TRectF& Pad = Padding()->Rect();
    const float X0 = Pad.Left;
    const float Y0 = Pad.Top;
    const float W = Width() - Pad.Left - Pad.Right;
    const float H = Height() - Pad.Top - Pad.Bottom;
    // With 4 units or less in either direction after padding, the list stays empty and Paint draws
    // no bones.
    if (W > 4 && H > 4) {
        switch (FTemplate) {
        case TQuarvelSkeletonTemplate::stList:
            LayoutList(X0, Y0, W, H);
            break;
        case TQuarvelSkeletonTemplate::stCard:
            LayoutCards(X0, Y0, W, H);
            break;
        case TQuarvelSkeletonTemplate::stProfile:
            LayoutProfile(X0, Y0, W, H);
            break;
        case TQuarvelSkeletonTemplate::stText:
            LayoutText(X0, Y0, W, H);
            break;
        case TQuarvelSkeletonTemplate::stCustom:
            break; // built from the children at each paint
        }
    }
    Repaint();
}

void TQuarvelSkeleton::LayoutList(float X0, float Y0, float W, float H)
{
    const float R = FRowHeight;
    const float S = FSpacing;
    const float L = LineHeight;
    // Rounds up so that a partly visible row closes the list. Height 230, rows of 56 and spacing
    // 12 give 242 / 68 = 3.56, so 4 rows; the last starts at 204 and Paint clips it at 230.
    const int32_t N = FCount > 0 ? FCount : std::max(1, int32_t(std::ceil((H + S) / (R + S))));
    // The avatar takes 62% of the row, 34.72 for a row of 56, and stops growing at 48.
    const float Avatar = std::min(R * 0.62f, 48.0f);
    const float TextLeft = X0 + Avatar + 12;
    const float Meta = std::min(48.0f, W * 0.18f);
    // Leaves 12 after the avatar and 16 before the short bone at the right edge. Clamped at zero,
    // since a negative width would put the line ends left of their start.
    const float TextWidth = std::max(0.0f, W - Avatar - 12 - Meta - 16);
    for (int32_t G = 0; G < N; ++G) {
        const float Y = Y0 + G * (R + S);
        // A fixed count may ask for more rows than fit; those starting below the area are not laid
        // out.
        if (Y > Y0 + H)
            break;
        const float Mid = Y + R / 2;
        AddBone({ X0, Y + (R - Avatar) / 2, X0 + Avatar, Y + (R + Avatar) / 2 }, Avatar / 2);
        // The two lines lie 4 above and 4 below the row's middle, so together they span Mid - 15
        // to Mid + 15.
        AddBone({ TextLeft, Mid - L - 4, TextLeft + TextWidth * VaryFraction(G, 1, 0.6f, 0.95f), Mid - 4 }, L / 2);
        AddBone({ TextLeft, Mid + 4, TextLeft + TextWidth * VaryFraction(G, 2, 0.4f, 0.7f), Mid + 4 + L }, L / 2);
        AddBone({ X0 + W - Meta, Mid - 6.5f, X0 + W, Mid + 6.5f }, 6.5f);
    }
}

void TQuarvelSkeleton::LayoutCards(float X0, float Y0, float W, float H)
{
    const float S = FSpacing;
    const float L = LineHeight;
    const float Radius = EffectiveCornerRadius() + 2;
    // n columns need n widths and n - 1 gaps, hence the spacing added on both sides of the
    // division. Width 500, minimum 160 and spacing 12 give 512 / 172 = 2.97, so 2 columns, each
    // then stretched to 244.
    const int32_t Columns = FCardColumns > 0 ? FCardColumns : std::max(1, int32_t((W + S) / (FMinCardWidth + S)));
    const float CardWidth = (W - (Columns - 1) * S) / Columns;
    const float ImageHeight = CardWidth * 9 / 16;
    // The terms follow the bones from top to bottom: image, gap, title, gap, line, gap, line,
    // bottom margin. They add 80 to the image height, so a card 244 wide is 137.25 + 80 = 217.25
    // high. Change them together with the offsets in the loop.
    const float CardHeight = ImageHeight + 12 + 14 + 9 + L + 9 + L + 14;
    const int32_t N = FCount > 0 ? FCount : Columns * std::max(1, int32_t(std::ceil((H + S) / (CardHeight + S))));
    const float TextWidth = CardWidth - 24;
    for (int32_t I = 0; I < N; ++I) {
        // Cards fill row by row: with 2 columns, index 3 lands in the second column of the second
        // row.
        const float X = X0 + (I % Columns) * (CardWidth + S);
        const float Y = Y0 + (I / Columns) * (CardHeight + S);
        if (Y > Y0 + H)
            break;
        // The frame is only outlined, and the shimmer skips it; the image bone fills its upper
        // part.
        AddBone({ X, Y, X + CardWidth, Y + CardHeight }, Radius, true);
        AddBone({ X, Y, X + CardWidth, Y + ImageHeight }, Radius);
        const float TitleTop = Y + ImageHeight + 12;
        AddBone({ X + 12, TitleTop, X + 12 + TextWidth * VaryFraction(I, 3, 0.5f, 0.75f), TitleTop + 14 }, 7);
        const float SecondTop = TitleTop + 14 + 9;
        AddBone({ X + 12, SecondTop, X + 12 + TextWidth * VaryFraction(I, 4, 0.85f, 1.0f), SecondTop + L }, L / 2);
        const float ThirdTop = SecondTop + L + 9;
        AddBone({ X + 12, ThirdTop, X + 12 + TextWidth * VaryFraction(I, 5, 0.6f, 0.85f), ThirdTop + L }, L / 2);
    }
}

void TQuarvelSkeleton::LayoutProfile(float X0, float Y0, float W, float H)
{
    const float S = FSpacing;
    const float L = LineHeight;
    const float D = std::min(80.0f, W * 0.3f);
    // The avatar, name and subtitle are placed without a check against the bottom; in a low
    // control Paint's clipping cuts them off.
    AddBone({ X0 + (W - D) / 2, Y0, X0 + (W + D) / 2, Y0 + D }, D / 2);
    float Y = Y0 + D + 16;
    AddBone({ X0 + W * 0.3f, Y, X0 + W * 0.7f, Y + 16 }, 8);
    Y += 16 + 10;
    AddBone({ X0 + W * 0.38f, Y, X0 + W * 0.62f, Y + L }, L / 2);
    Y += L + 24;
    // The estimate divides by the full spacing although the lines advance by three quarters of it;
    // the bottom check below still keeps every line inside.
    const int32_t N = FCount > 0 ? FCount : std::max(0, int32_t((Y0 + H - Y + S) / (L + S)));
    for (int32_t I = 0; I < N; ++I) {
        if (Y + L > Y0 + H)
            break;
        AddBone({ X0, Y, X0 + W * VaryFraction(I, 6, 0.8f, 1.0f), Y + L }, L / 2);
        Y += L + 0.75f * S;
    }
}

void TQuarvelSkeleton::LayoutText(float X0, float Y0, float W, float H)
{
    const float Step = LineHeight + 0.75f * FSpacing;
    // The last line needs no gap after it, so one gap is added to the height first. Height 100 and
    // spacing 12 give a step of 20 and 109 / 20 = 5.45, so 5 lines, the last ending at 91.
    const int32_t N = FCount > 0 ? FCount : std::max(1, int32_t((H + 0.75f * FSpacing) / Step));
    float Y = Y0;
    for (int32_t I = 0; I < N; ++I) {
        // Unlike list rows, a line must fit whole, so an area lower than one line gets no bone
        // although the count is at least 1.
        if (Y + LineHeight > Y0 + H)
            break;
        // Every fifth line ends a paragraph and stays short.
        const float Fraction = I % 5 == 4 ? VaryFraction(I, 7, 0.4f, 0.65f) : VaryFraction(I, 8, 0.88f, 1.0f);
        AddBone({ X0, Y, X0 + W * Fraction, Y + LineHeight }, LineHeight / 2);
        Y += Step;
    }
}

void TQuarvelSkeleton::BuildCustomBones()
{
    FBones.clear();
    for (fw::TControl* Child : Controls()) {
        if (!Child->Visible())
            continue;
        float Radius = EffectiveCornerRadius();
        // An ellipse becomes a box rounded by half its shorter side: a circle when square,
        // otherwise a capsule. Rectangles keep their own radius, other controls take the common
        // one.
        if (qobject_cast<fw::TEllipse*>(Child))
            Radius = std::min(Child->Width(), Child->Height()) / 2;
        else if (auto* Rect = qobject_cast<fw::TRectangle*>(Child))
            Radius = std::max(0.0f, Rect->XRadius());
        AddBone(Child->BoundsRect(), Radius);
    }
}

// ---------------------------------------------------------------- activation and the target

void TQuarvelSkeleton::SetActive(bool Value)
{
    // A repeated call changes nothing, so deactivating twice does not restart a running fade.
    if (FActive == Value)
        return;
    FActive = Value;
    // While loading only the flag is stored; Loaded acts on it.
    if (IsLoading())
        return;
    if (IsDesigning()) {
        Repaint();
        return;
    }
    if (Value) {
        // Reactivation may interrupt a fade, so the fade is cancelled and its partial opacity
        // reset. FCovering is still set then, and CoverTarget keeps the values saved at the first
        // covering.
        FFading = false;
        SetOpacity(1);
        SetVisible(true);
        CoverTarget();
        FAnimationClock.Restart();
    } else if (Visible()) {
        FFading = true;
        FFadeClock.Restart();
        if (FFadeDuration <= 0) {
            FinishFade();
            // FinishFade has already updated the timer, and its handler may have freed the
            // skeleton, so no member is touched after it.
            return;
        }
    } else {
        // A hidden skeleton has no fade to run; the target must not stay covered.
        UncoverTarget();
    }
    UpdateTimer();
}

void TQuarvelSkeleton::SetTarget(fw::TControl* Value)
{
    if (Value == FTarget || Value == this)
        return;
    if (FTarget) {
        // The old target is restored while its saved values still belong to it; afterwards
        // CoverTarget can save those of the new one.
        UncoverTarget();
        RemoveFreeNotification(FTarget);
    }
    FTarget = Value;
    if (!Value)
        return;
    FreeNotification(Value);
    if (FActive && Visible())
        CoverTarget();
}

void TQuarvelSkeleton::CoverTarget()
{
    if (!FTarget || IsDesigning() || IsLoading())
        return;
    // Bounds, alignment and stacking order only match the target's when both share a parent, so
    // the skeleton moves there first.
    if (FTarget->Parent() && FTarget->Parent() != Parent())
        SetParent(FTarget->Parent());
    SetAlign(FTarget->Align());
    SetAnchors(FTarget->Anchors());
    Margins()->Assign(FTarget->Margins());
    // For an aligned target only the size is copied, as the alignment determines the position.
    if (FTarget->Align() != fw::TAlignLayout::None)
        SetSize(FTarget->Width(), FTarget->Height());
    else
        SetBounds(FTarget->Position()->X(), FTarget->Position()->Y(), FTarget->Width(), FTarget->Height());
    BringToFront();
    // Saves only on the first covering. A second call would read back the 0 and false set below,
    // and the target could never be restored.
    if (!FCovering) {
        FSavedTargetOpacity = FTarget->Opacity();
        FSavedTargetVisible = FTarget->Visible();
        FCovering = true;
    }
    FTarget->SetOpacity(0);
    FTarget->SetVisible(false);
}

void TQuarvelSkeleton::UncoverTarget()
{
    if (FCovering && FTarget) {
        FTarget->SetOpacity(FSavedTargetOpacity);
        FTarget->SetVisible(FSavedTargetVisible);
    }
    // Cleared even without a target, so the call can be repeated and the next covering saves
    // afresh.
    FCovering = false;
}

// ---------------------------------------------------------------- the animation timer and the fade

void TQuarvelSkeleton::UpdateTimer()
{
    // A fade needs ticks even when the animation is saNone and FActive is already false.
    const bool Run = !IsDesigning() && !IsLoading() && !IsDestroying() && Visible()
        && ((FActive && FAnimation != TQuarvelSkeletonAnimation::saNone) || FFading);
    if (!FTimer) {
        if (!Run)
            return;
        // Created on first need and without an owner component, so FTimer alone frees it.
        FTimer = std::make_unique<fw::TTimer>(nullptr);
        FTimer->SetEnabled(false);
        FTimer->SetInterval(TimerInterval);
        FTimer->SetOnTimer(fw::TNotifyEvent(this, &TQuarvelSkeleton::AnimationTick));
    }
    FTimer->SetEnabled(Run);
}

void TQuarvelSkeleton::AnimationTick(fw::TObject*)
{
    if (FFading) {
        // The fade has two halves: the skeleton disappears first, then the target appears. With a
        // duration of 0.4 s, at 100 ms A is 0.25 and the skeleton has opacity 0.5; at 300 ms A is
        // 0.75 and the target has half its saved opacity.
        const double A = FFadeDuration <= 0
            ? 1.0
            : std::min(1.0, double(FFadeClock.ElapsedMilliseconds()) / (double(FFadeDuration) * 1000.0));
        SetOpacity(float(std::max(0.0, 1 - 2 * A)));
        if (FCovering && FTarget && A >= 0.5) {
            // A target that was hidden before covering stays hidden through the fade.
            if (FSavedTargetVisible && !FTarget->Visible())
                FTarget->SetVisible(true);
            FTarget->SetOpacity(float(FSavedTargetOpacity * std::max(0.0, 2 * A - 1)));
        }
        if (A >= 1) {
            // The OnHidden handler called by FinishFade may free the skeleton; the guard then
            // prevents the Repaint below.
            QPointer<TQuarvelSkeleton> Guard(this);
            FinishFade();
            if (!Guard)
                return;
        }
    }
    Repaint();
}

void TQuarvelSkeleton::FinishFade()
{
    // Cleared before SetVisible, because VisibleChanged calls FinishFade when it finds a hidden
    // skeleton still fading, and the handler would run twice.
    FFading = false;
    UncoverTarget();
    SetVisible(false);
    SetOpacity(1);
    UpdateTimer();
    // Last, with the state already settled, so the handler may activate the skeleton again or free
    // it.
    if (FOnHidden)
        FOnHidden(this);
}

// ---------------------------------------------------------------- framework hooks

void TQuarvelSkeleton::Loaded()
{
    fw::TControl::Loaded();
    ApplyThemeColors();
    LayoutBones();
    // Catches up on an activation stored while loading. At run time an inactive skeleton hides
    // instead; in the designer it stays visible.
    if (FActive)
        CoverTarget();
    else if (!IsDesigning())
        SetVisible(false);
    UpdateTimer();
}

void TQuarvelSkeleton::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TControl::Notification(AComponent, Operation);
    if (Operation != fw::TOperation::opRemove)
        return;
    FStyleController.Removed(AComponent, Operation);
    if (AComponent == FTarget) {
        // The target is going away, so it is forgotten without being restored, and the flag is
        // cleared so that a later target has its own values saved.
        FTarget = nullptr;
        FCovering = false;
    }
}

void TQuarvelSkeleton::ParentChanged()
{
    fw::TControl::ParentChanged();
    if (IsLoading())
        return;
    ApplyThemeColors();
    UpdateTimer();
}

void TQuarvelSkeleton::DoAddObject(fw::TFmxObject* AObject)
{
    fw::TControl::DoAddObject(AObject);
    if (FTemplate == TQuarvelSkeletonTemplate::stCustom)
        LayoutBones();
}

void TQuarvelSkeleton::DoRemoveObject(fw::TFmxObject* AObject)
{
    fw::TControl::DoRemoveObject(AObject);
    if (FTemplate == TQuarvelSkeletonTemplate::stCustom && !IsDestroying())
        LayoutBones();
}

void TQuarvelSkeleton::PaintChildren(fw::TCanvas* ACanvas, const fw::TMatrix& AMatrix)
{
    // The children of a custom skeleton only give the bones their shape.
    if (FTemplate == TQuarvelSkeletonTemplate::stCustom)
        return;
    fw::TControl::PaintChildren(ACanvas, AMatrix);
}

void TQuarvelSkeleton::Resize()
{
    const fw::TLiveGuard<TQuarvelSkeleton> Alive(this);
    fw::TControl::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    LayoutBones();
}

void TQuarvelSkeleton::VisibleChanged()
{
    fw::TControl::VisibleChanged();
    // Hidden in the middle of the fade, the timer stops: end the fade now so the target does not
    // stay covered.
    if (!Visible() && FFading && !IsDestroying()) {
        FinishFade();
        return;
    }
    UpdateTimer();
}

// ---------------------------------------------------------------- painting

void TQuarvelSkeleton::Paint()
{
    fw::TCanvas* ACanvas = Canvas();
    if (!ACanvas)
        return;
    // Restores the canvas state at the end of the scope, including the clipping set below.
    fw::TCanvasSaveState Saved(ACanvas);
    const bool Designing = IsDesigning();
    if (Designing) {
        fw::TStrokeBrush* Stroke = ACanvas->Stroke();
        Stroke->SetKind(fw::TBrushKind::Solid);
        Stroke->SetColor(SkeletonDesignOutlineColor);
        Stroke->SetThickness(1);
        Stroke->SetDash(fw::TStrokeDash::Dash);
        ACanvas->DrawRect(LocalRect(), 1);
    }
    if (FTemplate == TQuarvelSkeletonTemplate::stCustom)
        BuildCustomBones();
    if (FBones.isEmpty())
        return;
    // The last row or card may start inside and end below the bottom, as a list cut off by its
    // view; the skeleton stands in for its target's area and must not cover what lies below.
    ACanvas->IntersectClipRect(LocalRect());
    // The duration is in seconds; periods below 0.2 s are raised to that.
    const double Period = std::max(0.2, double(FDuration)) * 1000.0;
    // The designer shows a still picture at this phase, as the timer does not run there. Otherwise
    // the phase is the fraction of the current cycle: 2000 ms at a period of 1500 gives 0.33.
    double Phase = 0.35;
    if (!Designing) {
        const double Cycles = double(FAnimationClock.ElapsedMilliseconds()) / Period;
        Phase = Cycles - std::floor(Cycles);
    }
    PaintBones(ACanvas, float(Phase));
    if (FAnimation == TQuarvelSkeletonAnimation::saShimmer)
        PaintShimmer(ACanvas, float(Phase));
}

void TQuarvelSkeleton::PaintBones(fw::TCanvas* ACanvas, float Phase)
{
    const fw::TAlphaColor Bone = EffectiveBoneColor();
    fw::TAlphaColor Fill = Bone;
    if (FAnimation == TQuarvelSkeletonAnimation::saPulse && !IsDesigning()) {
        // The peak lies 35% of the way to the shine colour, which is made opaque first so that its
        // low alpha does not thin out the bones.
        const fw::TAlphaColor Peak = LerpColor(Bone, EffectiveShineColor() | 0xFF000000u, 0.35f);
        // The cosine runs 0, 1, 0 over a cycle, so the colour does not jump when the phase wraps.
        Fill = LerpColor(Bone, Peak, float((1 - std::cos(2 * M_PI * Phase)) / 2));
    }
    fw::TStrokeBrush* Stroke = ACanvas->Stroke();
    Stroke->SetKind(fw::TBrushKind::Solid);
    Stroke->SetColor(Bone);
    Stroke->SetThickness(1);
    Stroke->SetDash(fw::TStrokeDash::Solid);
    ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
    ACanvas->Fill()->SetColor(Fill);
    for (const TBone& B : FBones) {
        if (B.Frame)
            ACanvas->DrawRect(B.R, B.Radius, B.Radius, fw::AllCorners, 1);
        else
            ACanvas->FillRect(B.R, B.Radius, B.Radius, fw::AllCorners, 1);
    }
}

void TQuarvelSkeleton::PaintShimmer(fw::TCanvas* ACanvas, float Phase)
{
    const fw::TAlphaColor Shine = EffectiveShineColor();
    if (FShineBrushColor != Shine || FShineBrush->Gradient()->Count() != 3) {
        // The band's ends keep the shine's colour at alpha 0, so only the opacity changes across
        // the gradient.
        const fw::TAlphaColor Clear = ColorWithAlpha(Shine, 0);
        FShineBrush->Gradient()->SetPoints({ { Clear, 0 }, { Shine, 0.5f }, { Clear, 1 } });
        FShineBrushColor = Shine;
    }
    const float W = Width();
    const float Band = std::max(80.0f, W * 0.35f);
    // The centre travels from one band width left of the control to one right of it, so the band
    // is outside at both ends and the wrap is not seen. Width 400 gives a band of 140 and a centre
    // from -140 to 540.
    const float Centre = Phase * (W + 2 * Band) - Band;
    const float BandLeft = Centre - Band / 2;
    const float BandRight = Centre + Band / 2;
    ACanvas->SetFill(FShineBrush.get());
    fw::TGradient* Gradient = ACanvas->Fill()->Gradient();
    for (const TBone& B : FBones) {
        if (B.Frame || BandLeft > B.R.Right || B.R.Left > BandRight)
            continue;
        const float BoneWidth = B.R.Width();
        // Gradient positions are fractions of the bone's width and may lie outside 0..1, which
        // makes one band appear to cross all bones together. A band from 100 to 240 over a bone at
        // 50, 200 wide, gives 0.25 and 0.95.
        Gradient->SetStartPosition({ (BandLeft - B.R.Left) / BoneWidth, 0.5f });
        Gradient->SetStopPosition({ (BandRight - B.R.Left) / BoneWidth, 0.5f });
        ACanvas->FillRect(B.R, B.Radius, B.Radius, fw::AllCorners, 1);
    }
    ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
}

void RegisterSkeletonClasses()
{
    // The static's initializer runs once, so repeated calls register the class a single time.
    static const bool Done = [] {
        fw::RegisterClass<TQuarvelSkeleton>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.Skeleton.cpp"
