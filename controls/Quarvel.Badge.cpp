// The badge: measuring, classes, the style controller, floating over a target, the pulse, hiding
// while empty, painting and the legacy "Padding" value of older form streams.

#include "controls/Quarvel.Badge.h"

#include "controls/Quarvel.AdvancedButton.Internal.h"
#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"
#include "core/Quarvel.Types.h"

#include "framework/Animations.h"
#include "framework/Canvas.h"
#include "framework/FormStreams.h"
#include "framework/Reflection.h"
#include "framework/TextLayout.h"

namespace Quarvel {

using ButtonInternal::SameSingle;

namespace {

// One pulse fades from full opacity down to this value. ConfigurePulseAnimation turns auto-reverse
// on and looping off, so a repeat comes from PulseFinished starting the animation again.
constexpr float PulseLowOpacity = 0.3f;
constexpr float PulseDuration = 0.5f;

// Name has to be lower case: ApplyBadgeClasses lower-cases every word of the class string before
// comparing, so an entry with a capital letter could not match.
struct TBadgeClass {
    const char* Name;
    fw::TAlphaColor BadgeColor; // 0: unchanged
    fw::TAlphaColor TextColor;
};

// The colour classes a badge reads from its class string, in no particular order.
constexpr TBadgeClass BadgeColorClasses[] = {
    { "badge-primary", 0xFF0000FF, 0xFFFFFFFF },
    { "badge-secondary", 0xFF808080, 0xFFFFFFFF },
    { "badge-success", 0xFF008000, 0xFFFFFFFF },
    { "badge-danger", 0xFFFF0000, 0xFFFFFFFF },
    { "badge-warning", 0xFFFFA500, 0xFF000000 },
    { "badge-info", 0xFF00FFFF, 0xFFFFFFFF },
    { "badge-light", 0xFFD3D3D3, 0xFF000000 },
    { "badge-dark", 0xFF000000, 0xFFFFFFFF },
};

/// The reader's error hook while a badge reads its properties: older streams stored the text
/// padding as a plain number under "Padding", which is now the control's padding object.
void ReadLegacyPadding(TQuarvelBadge* Badge, fw::TReader* Reader, bool& Handled)
{
    // A property with another name leaves Handled as it was, so the hook that was installed before
    // this one still gets its turn in ReadState.
    if (Reader->PropName().compare(QStringLiteral("Padding"), Qt::CaseInsensitive) != 0)
        return;
    // The kind of the value is looked at before anything is read. Whole and floating numbers are
    // both taken, as an old padding may have been stored either way; a value of another kind stays
    // unread and unhandled.
    switch (Reader->NextValue()) {
    case fw::vaInt8:
    case fw::vaInt16:
    case fw::vaInt32:
    case fw::vaInt64:
    case fw::vaExtended:
    case fw::vaDouble:
        Badge->SetTextPadding(float(Reader->ReadFloat()));
        Handled = true;
        break;
    default:
        break;
    }
}

} // namespace

TQuarvelBadge::TQuarvelBadge(fw::TComponent* AOwner)
    : fw::TRectangle(AOwner)
    , TQuarvelCSSClient(this)
{
    HearRemovalsOnly();
    // The animation is built anew by this constructor, so it is marked as not stored and
    // GetChildren skips it too. Writing it to a form stream would give a loaded badge a second
    // one.
    FPulseAnimation = fw::Create<fw::TFloatAnimation>(this);
    FPulseAnimation->SetStored(false);
    FPulseAnimation->SetParent(this);
    ConfigurePulseAnimation();
    FPulseAnimation->SetOnFinish(fw::TNotifyEvent(this, &TQuarvelBadge::PulseFinished));

    SetSize(50, FDefaultHeight);
    Fill()->SetColor(FBadgeColor);
    Stroke()->SetKind(fw::TBrushKind::None);
    SetXRadius(FBorderRadius);
    SetYRadius(FBorderRadius);
}

TQuarvelBadge::~TQuarvelBadge()
{
    // The flag goes down before the animation is stopped, because PulseFinished starts another
    // pulse for as long as it is set.
    FPulsateEnabled = false;
    FPulseStarting = false;
    if (FPulseAnimation) {
        // The finish handler is taken off before the stop, so that stopping cannot call back into
        // a badge that is half destroyed. Exceptions end here, since one that left a destructor
        // would terminate the program.
        try {
            FPulseAnimation->SetOnFinish(fw::TNotifyEvent());
            FPulseAnimation->SetEnabled(false);
            FPulseAnimation->Stop();
            FPulseAnimation->SetParent(nullptr);
        } catch (const std::exception&) {
        }
        fw::FreeAndNil(FPulseAnimation);
    }
    // A floating badge would go back to its home parent here; as it is being freed that move
    // would change nothing anyone can see, and the home parent may itself be going, so it is only
    // forgotten.
    FHomeParent = nullptr;
}

// ---------------------------------------------------------------- state helpers

bool TQuarvelBadge::IsDesigning() const
{
    return ComponentState().testFlag(fw::csDesigning);
}

bool TQuarvelBadge::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

bool TQuarvelBadge::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

// ---------------------------------------------------------------- properties

void TQuarvelBadge::SetText(const QString& Value)
{
    if (IsDestroying())
        return;
    try {
        if (IsDesigning()) {
            // The designer re-measures on every set, so that a badge always shows what it holds.
            FText = Value;
            if (FAutoSize)
                UpdateAutoSize();
            if (IsFloatingWithTarget())
                UpdateFloatingPosition();
            if (FHideIfEmpty)
                Repaint();
            return;
        }
        // At run time an unchanged text does nothing at all: no measuring, no repaint and no
        // OnTextChange.
        if (FText == Value)
            return;
        FText = Value;
        // The width is brought up to date at once, so code that reads it after setting the text
        // sees the new size. The flag asks Paint to measure once more.
        if (FAutoSize) {
            UpdateAutoSize();
            if (!IsLoading())
                FMeasureOnNextPaint = true;
        }
        if (IsFloatingWithTarget())
            UpdateFloatingPosition();
        // Visibility is settled before the event, so a handler already finds the badge shown or
        // hidden according to the new text.
        UpdateEmptyVisibility();
        // The handler may free the badge. Guard then turns null, and the method must leave without
        // touching a member, the repaint included.
        QPointer<TQuarvelBadge> Guard(this);
        if (FOnTextChange)
            FOnTextChange(this);
        if (!Guard)
            return;
        Repaint();
    } catch (const std::exception&) {
    }
}

void TQuarvelBadge::SetHideIfEmpty(bool Value)
{
    if (FHideIfEmpty == Value)
        return;
    FHideIfEmpty = Value;
    // This works in both directions: switching the option off brings back a badge that had hidden
    // itself, because UpdateEmptyVisibility finds FHiddenAsEmpty still set.
    UpdateEmptyVisibility();
}

void TQuarvelBadge::SetBadgeColor(fw::TAlphaColor Value)
{
    if (FBadgeColor == Value)
        return;
    FBadgeColor = Value;
    ApplyBadgeAppearance();
}

void TQuarvelBadge::SetTextColor(fw::TAlphaColor Value)
{
    if (FTextColor == Value)
        return;
    FTextColor = Value;
    Repaint();
}

// A null is ignored, so assigning one does not clear the classes. During loading the value is only
// taken over, and Loaded applies the classes once the other properties are in.
void TQuarvelBadge::SetQuarvelCSS(TQuarvelCSS* Value)
{
    if (!Value)
        return;
    FQuarvelCSS.Assign(Value);
    if (IsLoading())
        return;
    ApplyBadgeClasses();
    ApplyBadgeAppearance();
}

void TQuarvelBadge::SetAutoSize(bool Value)
{
    if (FAutoSize == Value)
        return;
    FAutoSize = Value;
    if (Value)
        UpdateAutoSize();
}

void TQuarvelBadge::SetAutoRadius(bool Value)
{
    if (FAutoRadius == Value)
        return;
    FAutoRadius = Value;
    if (Value) {
        UpdateAutoSize();
        return;
    }
    // The radius that was in use stays: UpdateAutoSize has written half the height into
    // FBorderRadius, so a badge 20 high keeps a radius of 10 and does not return to the one it had
    // before.
    SetXRadius(FBorderRadius);
    SetYRadius(FBorderRadius);
}

void TQuarvelBadge::SetTextPadding(float Value)
{
    if (SameSingle(FTextPadding, Value))
        return;
    FTextPadding = Value;
    if (FAutoSize)
        UpdateAutoSize();
    Repaint();
}

// With FAutoRadius on, the value given here lasts only until the next measuring, which replaces it
// with half the height.
void TQuarvelBadge::SetBorderRadius(float Value)
{
    if (SameSingle(FBorderRadius, Value))
        return;
    FBorderRadius = Value;
    SetXRadius(Value);
    SetYRadius(Value);
    Repaint();
}

void TQuarvelBadge::SetFontSize(float Value)
{
    if (SameSingle(FFontSize, Value))
        return;
    FFontSize = Value;
    if (FAutoSize)
        UpdateAutoSize();
    Repaint();
}

// Without a target only the flag is kept, as AttachToTarget returns early. SetTargetControl raises
// the flag itself when a target arrives.
void TQuarvelBadge::SetFloatingMode(bool Value)
{
    if (FFloatingMode == Value)
        return;
    FFloatingMode = Value;
    if (Value)
        AttachToTarget();
    else
        DetachFromTarget();
}

void TQuarvelBadge::SetTargetControl(fw::TControl* Value)
{
    if (FTargetControl == Value)
        return;
    try {
        if (FTargetControl)
            RemoveFreeNotification(FTargetControl);
        FTargetControl = Value;
        fw::NoteLayoutStructureChange(); // a targeted badge takes no place in its grid
        if (Value)
            FreeNotification(Value);
        // In the designer the badge stays where the designer put it; the form stream re-parents
        // it when the form is opened at run time.
        if (!IsDesigning() || IsLoading()) {
            if (Value) {
                if (Parent() != Value) {
                    // The home parent is recorded only when none is held. A badge that moves from
                    // form F to target A and then to target B therefore still has F as its home,
                    // not A.
                    if (!FHomeParent)
                        FHomeParent = Parent();
                    SetParent(Value);
                }
                BringToFront();
                SetHitTest(false);
            } else {
                if (FHomeParent) {
                    SetParent(FHomeParent);
                    FHomeParent = nullptr;
                }
                SetHitTest(true);
            }
        }
        // The flag is set directly and not through SetFloatingMode, since the attaching has been
        // done above and would otherwise run a second time.
        if (Value)
            FFloatingMode = true;
        if (IsFloatingWithTarget())
            UpdateFloatingPosition();
    } catch (const std::exception&) {
    }
}

void TQuarvelBadge::SetBadgePosition(TBadgePosition Value)
{
    if (FBadgePosition == Value)
        return;
    FBadgePosition = Value;
    if (FFloatingMode)
        UpdateFloatingPosition();
}

void TQuarvelBadge::SetOffsetX(float Value)
{
    if (SameSingle(FOffsetX, Value))
        return;
    FOffsetX = Value;
    if (FFloatingMode)
        UpdateFloatingPosition();
}

void TQuarvelBadge::SetOffsetY(float Value)
{
    if (SameSingle(FOffsetY, Value))
        return;
    FOffsetY = Value;
    if (FFloatingMode)
        UpdateFloatingPosition();
}

void TQuarvelBadge::SetPulsateEnabled(bool Value)
{
    if (FPulsateEnabled == Value)
        return;
    FPulsateEnabled = Value;
    // In the designer and while loading the value is only kept: Loaded starts the pulse at run
    // time.
    if (IsDesigning() || IsDestroying() || IsLoading())
        return;
    if (Value)
        StartPulsate();
    else
        StopPulsate();
}

void TQuarvelBadge::SetPulsateCount(int32_t Value)
{
    if (FPulsateCount == Value)
        return;
    FPulsateCount = Value;
    if (IsDesigning() || IsDestroying() || !FPulsateEnabled)
        return;
    // The stop has to come first, because StartPulsate returns when the animation is running. The
    // pair also sets the count of finished pulses back to 0, so the new limit applies from the
    // beginning.
    StopPulsate();
    StartPulsate();
}

void TQuarvelBadge::SetStyleController(TQuarvelStyleController* Value)
{
    if (!FStyleController.Set(Value))
        return;
    // Clearing the controller restores nothing: its values were written into the badge's own
    // fields, and they stay there.
    if (!Value)
        return;
    StyleControllerChanged(Value);
}

float TQuarvelBadge::GetDefaultHeight() const
{
    return FDefaultHeight;
}

// ---------------------------------------------------------------- measuring and looks

void TQuarvelBadge::UpdateAutoSize()
{
    // FMeasuring blocks re-entry: setting the width below can run Resize, which would call this
    // method again. An empty text keeps the current width, and while loading the work is left to
    // Loaded.
    if (!FAutoSize || FText.isEmpty() || FMeasuring || IsLoading() || IsDestroying())
        return;
    FMeasuring = true;
    try {
        fw::TTextLayout Layout;
        Layout.BeginUpdate();
        Layout.Font()->SetSize(FFontSize);
        // Without wrapping and with a very large limit the text is measured on one line at its
        // natural width, whatever width the badge has now.
        Layout.SetWordWrap(false);
        Layout.SetMaxSize({ 10000, 10000 });
        Layout.SetText(FText);
        Layout.EndUpdate();
        // The height is the lower limit, so a short text gives a square and not a sliver. With
        // height 20 and padding 6, a text 12 wide gives 24; one 4 wide would give 16 and is raised
        // to 20, which an automatic radius of 10 turns into a circle.
        const float NewWidth = std::max(Layout.TextWidth() + 2 * FTextPadding, Height());
        SetWidth(NewWidth);
        if (FAutoRadius) {
            FBorderRadius = Height() / 2;
            SetXRadius(FBorderRadius);
            SetYRadius(FBorderRadius);
        }
        // A new width shifts every position that is counted from the target's right edge or its
        // centre, so a floating badge is placed again.
        if (IsFloatingWithTarget() && !IsLoading())
            UpdateFloatingPosition();
    } catch (const std::exception&) {
    }
    // Reached after a caught exception too; a flag left set would switch off measuring for the
    // rest of the badge's life.
    FMeasuring = false;
}

void TQuarvelBadge::ApplyBadgeAppearance()
{
    Fill()->SetColor(FBadgeColor);
    SetXRadius(FBorderRadius);
    SetYRadius(FBorderRadius);
    if (!IsLoading() && !IsDestroying())
        Repaint();
}

// Goes through the words from left to right and lets the later one win: "badge-danger
// badge-primary" ends up in the primary colours. Unknown words are skipped. Nothing is reset
// first, so taking a class away leaves the colours or radius it had set.
void TQuarvelBadge::ApplyBadgeClasses()
{
    if (!FQuarvelCSS)
        return;
    const QStringList Parts = FQuarvelCSS->GetEffectiveCSS().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& Part : Parts) {
        const QString Class = Part.toLower();
        bool Matched = false;
        for (const TBadgeClass& Entry : BadgeColorClasses) {
            if (Class == QLatin1String(Entry.Name)) {
                FBadgeColor = Entry.BadgeColor;
                FTextColor = Entry.TextColor;
                Matched = true;
                break;
            }
        }
        if (Matched)
            continue;
        // The marker for "not a radius class" is negative because 0 is a real radius, the one of
        // badge-square. badge-pill takes half the height of this moment, so 20 gives 10, and a
        // later change of height is not followed until the classes run again.
        float Radius = -1;
        if (Class == QLatin1String("badge-pill"))
            Radius = Height() / 2;
        else if (Class == QLatin1String("badge-rounded"))
            Radius = 8;
        else if (Class == QLatin1String("badge-square"))
            Radius = 0;
        if (Radius < 0)
            continue;
        // The automatic radius has to go off, or the next UpdateAutoSize would replace the radius
        // of the class with half the height.
        FAutoRadius = false;
        FBorderRadius = Radius;
        SetXRadius(Radius);
        SetYRadius(Radius);
    }
    ApplyBadgeAppearance();
}

// Copies only what the style group has set and leaves the rest of the badge alone. For colours 0
// means not set, for sizes a negative number does, so a border radius of 0 is taken over. Only
// fields change here; the caller passes them on to the shape with ApplyBadgeAppearance.
void TQuarvelBadge::ApplyControllerBadgeStyles()
{
    if (!FStyleController)
        return;
    const TQuarvelBadgeStyles* Styles = FStyleController->BadgeStyles();
    if (!Styles)
        return;
    if (Styles->BadgeColor() != 0)
        FBadgeColor = Styles->BadgeColor();
    if (Styles->TextColor() != 0)
        FTextColor = Styles->TextColor();
    if (Styles->FontSize() >= 0)
        FFontSize = Styles->FontSize();
    if (Styles->AutoRadius() != TQuarvelStyleBoolean::sbNotSet)
        FAutoRadius = Styles->AutoRadius() == TQuarvelStyleBoolean::sbTrue;
    if (Styles->BorderRadius() >= 0)
        FBorderRadius = Styles->BorderRadius();
}

void TQuarvelBadge::CSSChanged(fw::TObject*)
{
    if (IsLoading())
        return;
    ApplyBadgeClasses();
    ApplyBadgeAppearance();
    if (FAutoSize)
        UpdateAutoSize();
}

void TQuarvelBadge::StyleControllerChanged(fw::TObject*)
{
    // This runs even during loading, so the controller's values are already in the fields when
    // Loaded applies the classes over them.
    ApplyControllerBadgeStyles();
    if (IsLoading())
        return;
    // The classes run after the controller, so a badge colour class wins over the controller.
    ApplyBadgeClasses();
    ApplyBadgeAppearance();
    if (FAutoSize)
        UpdateAutoSize();
}

void TQuarvelBadge::ConnectCSSHandler()
{
    if (FQuarvelCSS)
        FQuarvelCSS->SetOnChange(fw::TNotifyEvent(this, &TQuarvelBadge::CSSChanged));
}

// ---------------------------------------------------------------- floating

void TQuarvelBadge::RefreshFloatingPosition()
{
    if (!FFloatingMode)
        return;
    AttachToTarget();
    UpdateFloatingPosition();
}

// Shows the badge even when its text is empty. With FHideIfEmpty on, the next
// UpdateEmptyVisibility hides it again.
void TQuarvelBadge::ForceToFront()
{
    BringToFront();
    SetVisible(true);
}

void TQuarvelBadge::AttachToTarget()
{
    if (IsDestroying() || !FTargetControl)
        return;
    try {
        if (Parent() != FTargetControl) {
            if (!FHomeParent)
                FHomeParent = Parent();
            SetParent(FTargetControl);
        }
        // Without hit testing the clicks go through the badge to the target beneath it.
        SetHitTest(false);
        BringToFront();
        if (!IsLoading())
            UpdateFloatingPosition();
    } catch (const std::exception&) {
    }
}

void TQuarvelBadge::DetachFromTarget()
{
    // A badge that has no recorded home parent, because it was a child of its target from the
    // start, stays where it is.
    if (!FHomeParent)
        return;
    try {
        SetParent(FHomeParent);
        SetHitTest(true);
        SetAnchors(fw::AnchorAlignNone);
        // The home is forgotten only after the move has succeeded, so that the next attaching
        // records the parent afresh.
        FHomeParent = nullptr;
    } catch (const std::exception&) {
    }
}

void TQuarvelBadge::UpdateFloatingPosition()
{
    if (IsDestroying() || !FFloatingMode || !FTargetControl || !FTargetControl->Parent() || IsLoading())
        return;
    try {
        // The old anchors come off before the badge is moved and the new ones go on afterwards, so
        // they hold the final place when the target is resized.
        SetAnchors({});
        const float TW = FTargetControl->Width(), TH = FTargetControl->Height();
        const float W = Width(), H = Height();
        float X = 0, Y = 0;
        fw::TAnchors Anchors;
        switch (FBadgePosition) {
        case TBadgePosition::bpTopLeft:
            X = FOffsetX;
            Y = FOffsetY;
            Anchors = fw::TAnchors(fw::akLeft) | fw::akTop;
            break;
        case TBadgePosition::bpTopRight:
            // Offsets are added in every position, so a positive one moves right or down and may
            // push the badge over the edge. With a target 100 wide, a badge 20 wide and an offset
            // of 5, X is 85 and the badge sticks out by 5.
            X = TW - W + FOffsetX;
            Y = FOffsetY;
            Anchors = fw::TAnchors(fw::akTop) | fw::akRight;
            break;
        case TBadgePosition::bpBottomLeft:
            X = FOffsetX;
            Y = TH - H + FOffsetY;
            Anchors = fw::TAnchors(fw::akLeft) | fw::akBottom;
            break;
        case TBadgePosition::bpBottomRight:
            X = TW - W + FOffsetX;
            Y = TH - H + FOffsetY;
            Anchors = fw::TAnchors(fw::akRight) | fw::akBottom;
            break;
        case TBadgePosition::bpTopCenter:
            X = (TW - W) / 2 + FOffsetX;
            Y = FOffsetY;
            Anchors = fw::akTop;
            break;
        case TBadgePosition::bpBottomCenter:
            X = (TW - W) / 2 + FOffsetX;
            Y = TH - H + FOffsetY;
            Anchors = fw::akBottom;
            break;
        case TBadgePosition::bpLeftCenter:
            X = FOffsetX;
            Y = (TH - H) / 2 + FOffsetY;
            Anchors = fw::akLeft;
            break;
        case TBadgePosition::bpRightCenter:
            X = TW - W + FOffsetX;
            Y = (TH - H) / 2 + FOffsetY;
            Anchors = fw::akRight;
            break;
        // Anchors stays empty here, which ties the centred badge to no edge.
        case TBadgePosition::bpCenter:
            X = (TW - W) / 2 + FOffsetX;
            Y = (TH - H) / 2 + FOffsetY;
            break;
        }
        SetBounds(X, Y, W, H);
        SetAnchors(Anchors);
        BringToFront();
    } catch (const std::exception&) {
    }
}

// ---------------------------------------------------------------- pulse

void TQuarvelBadge::ConfigurePulseAnimation()
{
    FPulseAnimation->SetPropertyName(QStringLiteral("Opacity"));
    FPulseAnimation->SetStartValue(1);
    FPulseAnimation->SetStopValue(PulseLowOpacity);
    FPulseAnimation->SetDuration(PulseDuration);
    FPulseAnimation->SetAutoReverse(true);
    // Looping must stay off: the finish event after a single run is what PulseFinished counts.
    FPulseAnimation->SetLoop(false);
}

void TQuarvelBadge::StartPulsate()
{
    if (FPulseStarting || IsDesigning() || IsDestroying() || !FPulseAnimation)
        return;
    if (Owner() && Owner()->ComponentState().testFlag(fw::csDestroying))
        return;
    // A pulse under way is left alone, so calling this twice does not set its count back.
    if (FPulseAnimation->Running())
        return;
    // While this is set, PulseFinished ignores a finish event that comes up during the start, and
    // a nested call returns at once.
    FPulseStarting = true;
    try {
        FPulsesDone = 0;
        FPulsateEnabled = true;
        ConfigurePulseAnimation();
        FPulseAnimation->SetEnabled(true);
        // Enabling an animation can start it by itself, so Start is called only if that did not
        // happen.
        if (!FPulseAnimation->Running())
            FPulseAnimation->Start();
    } catch (const std::exception&) {
        FPulsateEnabled = false;
    }
    FPulseStarting = false;
}

void TQuarvelBadge::StopPulsate()
{
    // Cleared before the stop, because stopping can raise the finish event, and PulseFinished
    // would answer it with a new pulse while the flag is set.
    FPulsateEnabled = false;
    FPulsesDone = 0;
    if (FPulseAnimation) {
        FPulseAnimation->SetEnabled(false);
        FPulseAnimation->Stop();
    }
    // The animation may have been stopped in the middle of a fade, which would leave the badge
    // half transparent.
    if (!IsDestroying())
        SetOpacity(1);
}

void TQuarvelBadge::PulseFinished(fw::TObject*)
{
    if (FPulseStarting || !FPulseAnimation || IsDesigning() || IsDestroying() || !FPulsateEnabled)
        return;
    if (Owner() && Owner()->ComponentState().testFlag(fw::csDestroying))
        return;
    ++FPulsesDone;
    // A count of 0 pulses without end. With a count of 3 the first two finishes start the
    // animation again and the third stops it. StopPulsate also clears FPulsateEnabled, so the
    // property reads false once the count is used up.
    if (FPulsateCount != 0 && FPulsesDone >= FPulsateCount) {
        StopPulsate();
        return;
    }
    try {
        FPulseAnimation->Start();
    } catch (const std::exception&) {
        FPulsateEnabled = false;
    }
}

// ---------------------------------------------------------------- empty text

bool TQuarvelBadge::IsTextEmpty() const
{
    const QString Trimmed = FText.trimmed();
    // A counter at zero is treated like no text. Blanks around it do not matter, so " 0 " is empty
    // as well, but "00" is not.
    return Trimmed.isEmpty() || Trimmed == QLatin1String("0");
}

void TQuarvelBadge::UpdateEmptyVisibility()
{
    // In the designer the badge is not really hidden, or it could no longer be selected there;
    // Paint leaves it blank instead.
    if (IsDesigning()) {
        Repaint();
        return;
    }
    if (IsLoading() || IsDestroying() || FIsLayoutIndicator)
        return;
    if (FHideIfEmpty && IsTextEmpty()) {
        // Only a visible badge is marked as hidden by itself. One that its owner had hidden gets
        // no mark, so a later text does not make it appear.
        if (Visible()) {
            FHiddenAsEmpty = true;
            SetVisible(false);
        }
        return;
    }
    // Only a badge that hid itself shows itself again; one hidden by its owner stays hidden.
    if (FHiddenAsEmpty) {
        FHiddenAsEmpty = false;
        SetVisible(true);
    }
}

// ---------------------------------------------------------------- framework hooks

void TQuarvelBadge::Paint()
{
    if (IsDesigning() && FHideIfEmpty && !FIsLayoutIndicator && IsTextEmpty())
        return;
    fw::TRectangle::Paint();
    if (IsLoading() || IsDestroying())
        return;
    fw::TCanvas* ACanvas = Canvas();
    if (!ACanvas)
        return;
    if (FMeasureOnNextPaint && FAutoSize) {
        // Cleared before the measuring, so that a repaint caused by the new width does not measure
        // again.
        FMeasureOnNextPaint = false;
        UpdateAutoSize();
        if (IsFloatingWithTarget())
            UpdateFloatingPosition();
    }
    if (FText.isEmpty())
        return;
    try {
        fw::TCanvasSaveState Saved(ACanvas);
        ACanvas->Fill()->SetKind(fw::TBrushKind::Solid);
        ACanvas->Fill()->SetColor(FTextColor);
        // The badge measures with the default family; it draws with the same one.
        ACanvas->Font()->SetFamily(fw::TFont::DefaultFamily());
        ACanvas->Font()->SetStyle({});
        ACanvas->Font()->SetSize(FFontSize);
        // The padding is taken off on both sides, matching UpdateAutoSize: a width of 24 with
        // padding 6 leaves the 12 that the text was measured at.
        ACanvas->FillText(fw::TRectF(FTextPadding, 0, Width() - FTextPadding, Height()), FText, false, 1, {},
            fw::TTextAlign::Center, fw::TTextAlign::Center);
    } catch (const std::exception&) {
    }
}

void TQuarvelBadge::Resize()
{
    const fw::TLiveGuard<TQuarvelBadge> Alive(this);
    fw::TRectangle::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    // The height sets both the smallest width and the automatic radius, so a resize needs a new
    // measuring. With a text present, this also replaces a width set from outside. FMeasuring
    // keeps the badge's own SetWidth from starting another round.
    if (FAutoSize && !IsLoading() && !FMeasuring)
        UpdateAutoSize();
    if (Alive) // its new size ran the handlers again
        UpdateLayoutParent();
}

void TQuarvelBadge::UpdateLayoutParent()
{
    ButtonInternal::WithGrid(Parent(), [](TQuarvelLayout* Grid) { Grid->UpdateLayout(); });
}

void TQuarvelBadge::Loaded()
{
    // The base has to run first: measuring, placing and hiding below all return early while the
    // badge still counts as loading.
    fw::TRectangle::Loaded();
    // A badge a control builds into itself (owned by its target) is driven by that control,
    // which shows and hides it; it takes part in loading like a stored badge.
    const bool BuiltIntoTarget = FTargetControl && Owner() == FTargetControl;
    // At run time a badge that is not stored is made invisible and inert, and none of the steps
    // below run for it, the pulse included.
    if (!IsDesigning() && !Stored() && !BuiltIntoTarget) {
        SetVisible(false);
        SetHitTest(false);
        SetEnabled(false);
        return;
    }
    ConnectCSSHandler();
    // The classes come after all streamed properties, so a badge class wins over a colour or
    // radius read from the form.
    ApplyBadgeClasses();
    UpdateLayoutParent();
    ApplyBadgeAppearance();
    if (FAutoSize) {
        UpdateAutoSize();
        FMeasureOnNextPaint = true;
    }
    if (IsFloatingWithTarget()) {
        AttachToTarget();
        UpdateFloatingPosition();
    }
    // This follows the measuring and placing, so a badge that stays visible already has its final
    // bounds.
    UpdateEmptyVisibility();
    if (!IsDesigning() && FPulsateEnabled)
        StartPulsate();
}

void TQuarvelBadge::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TRectangle::Notification(AComponent, Operation);
    if (Operation != fw::opRemove || !AComponent)
        return;
    if (AComponent == FTargetControl) {
        // The pointer is dropped before floating is switched off, so that nothing called from
        // there reaches the control that is going away. SetFloatingMode then takes the badge back
        // to its home parent.
        FTargetControl = nullptr;
        fw::NoteLayoutStructureChange();
        if (FFloatingMode)
            SetFloatingMode(false);
    }
    FStyleController.Removed(AComponent, Operation);
}

void TQuarvelBadge::ReadState(fw::TReader* Reader)
{
    // The reader is shared with the rest of the form, so its earlier hook is kept, called for
    // whatever the badge does not handle, and put back on both ways out. Left in place, the
    // badge's hook would outlast this read with a captured pointer to the badge.
    const fw::TReaderError Previous = Reader->OnError();
    Reader->SetOnError(fw::TReaderError(this, [this, Previous](fw::TReader* R, const QString& Message, bool& Handled) {
        ReadLegacyPadding(this, R, Handled);
        if (!Handled && Previous)
            Previous(R, Message, Handled);
    }));
    try {
        fw::TRectangle::ReadState(Reader);
    } catch (...) {
        Reader->SetOnError(Previous);
        throw;
    }
    Reader->SetOnError(Previous);
}

void TQuarvelBadge::DefineProperties(fw::TFiler* Filer)
{
    // The layout indicator is built by its grid at design time and writes nothing at all.
    if (FIsLayoutIndicator)
        return;
    fw::TRectangle::DefineProperties(Filer);
}

void TQuarvelBadge::GetChildren(const TGetChildProc& Proc, fw::TComponent*)
{
    // An indicator or a badge that is not stored hands out no children, so nothing beneath it
    // reaches the stream.
    if (FIsLayoutIndicator || !Stored())
        return;
    const auto Skipped = [](const fw::TComponent* C) {
        if (qobject_cast<const fw::TAnimation*>(C))
            return true;
        const auto* Badge = qobject_cast<const TQuarvelBadge*>(C);
        return Badge && Badge->IsLayoutIndicator();
    };
    // A component can be owned by the badge and also be its visual child. Remembering what the
    // first loop handed out keeps the second from passing it on twice, which would write it twice.
    QList<fw::TComponent*> Handed;
    for (int32_t I = 0; I < ComponentCount(); ++I) {
        fw::TComponent* C = Components(I);
        if (Skipped(C))
            continue;
        Handed.append(C);
        Proc(C);
    }
    for (fw::TFmxObject* Child : Children()) {
        if (Skipped(Child) || !Child->Stored() || Handed.contains(Child))
            continue;
        Proc(Child);
    }
}

} // namespace Quarvel

#include "moc_Quarvel.Badge.cpp"
