#include "framework/Controls.h"

#include "framework/Actions.h"
#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/CrossCast.h"
#include "framework/Effects.h"
#include "framework/FlagScope.h"
#include "framework/Forms.h"
#include "framework/ListRemoval.h"

#include <QPointer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <utility>

namespace fw {

namespace {

// Moves and resizes smaller than this are no change, as in the original; it also stops
// alignment passes that scale sizes from trading float noise back and forth.
constexpr float PositionEpsilon = 1e-3f;

bool SameValue(float A, float B)
{
    return std::fabs(A - B) <= PositionEpsilon;
}

float Finite(float V, float Fallback = 0)
{
    return std::isfinite(V) ? V : Fallback;
}

TRectF TransformRect(const TMatrix& M, const TRectF& R)
{
    const TPointF P[4] = { M.Transform({ R.Left, R.Top }), M.Transform({ R.Right, R.Top }),
        M.Transform({ R.Right, R.Bottom }), M.Transform({ R.Left, R.Bottom }) };
    TRectF Result(P[0].X, P[0].Y, P[0].X, P[0].Y);
    for (const TPointF& Q : P) {
        Result.Left = std::min(Result.Left, Q.X);
        Result.Top = std::min(Result.Top, Q.Y);
        Result.Right = std::max(Result.Right, Q.X);
        Result.Bottom = std::max(Result.Bottom, Q.Y);
    }
    return Result;
}

} // namespace

TAnchors AnchorAlign(TAlignLayout Align)
{
    switch (Align) {
    case TAlignLayout::None:
        return AnchorAlignNone;
    case TAlignLayout::Top:
    case TAlignLayout::MostTop:
        return TAnchors(akLeft) | akTop | akRight;
    case TAlignLayout::Left:
    case TAlignLayout::MostLeft:
        return TAnchors(akLeft) | akTop | akBottom;
    case TAlignLayout::Right:
    case TAlignLayout::MostRight:
        return TAnchors(akRight) | akTop | akBottom;
    case TAlignLayout::Bottom:
    case TAlignLayout::MostBottom:
        return TAnchors(akLeft) | akRight | akBottom;
    case TAlignLayout::Center:
        return {};
    case TAlignLayout::VertCenter:
    case TAlignLayout::Horizontal:
        return TAnchors(akLeft) | akRight;
    case TAlignLayout::HorzCenter:
    case TAlignLayout::Vertical:
        return TAnchors(akTop) | akBottom;
    default:
        return AllAnchors;
    }
}

// ---------------------------------------------------------------- TPosition

TPosition::TPosition(const TPointF& ADefaultValue)
    : FX(ADefaultValue.X)
    , FY(ADefaultValue.Y)
    , FDefaultValue(ADefaultValue)
{
}

void TPosition::Assign(TPersistent* Source)
{
    if (auto* P = dynamic_cast<TPosition*>(Source)) {
        SetPoint(P->Point());
        return;
    }
    TPersistent::Assign(Source);
}

void TPosition::SetX(float Value)
{
    if (FX == Value)
        return;
    FX = Value;
    NotePlacementChange();
    DoChange();
}

void TPosition::SetY(float Value)
{
    if (FY == Value)
        return;
    FY = Value;
    NotePlacementChange();
    DoChange();
}

void TPosition::SetPoint(const TPointF& Value)
{
    if (Point() == Value)
        return;
    FX = Value.X;
    FY = Value.Y;
    NotePlacementChange();
    DoChange();
}

void TPosition::SetPointNoChange(const TPointF& Value)
{
    if (Point() != Value)
        NotePlacementChange();
    FX = Value.X;
    FY = Value.Y;
}

void TPosition::DoChange()
{
    if (FOnChange)
        FOnChange(this);
}

// ---------------------------------------------------------------- TBounds

TBounds::TBounds(const TRectF& ADefaultValue)
    : FRect(ADefaultValue)
    , FDefaultValue(ADefaultValue)
{
}

void TBounds::Assign(TPersistent* Source)
{
    if (auto* B = dynamic_cast<TBounds*>(Source)) {
        SetRect(B->Rect());
        return;
    }
    TPersistent::Assign(Source);
}

void TBounds::SetLeft(float Value)
{
    if (FRect.Left == Value)
        return;
    FRect.Left = Value;
    DoChange();
}

void TBounds::SetTop(float Value)
{
    if (FRect.Top == Value)
        return;
    FRect.Top = Value;
    DoChange();
}

void TBounds::SetRight(float Value)
{
    if (FRect.Right == Value)
        return;
    FRect.Right = Value;
    DoChange();
}

void TBounds::SetBottom(float Value)
{
    if (FRect.Bottom == Value)
        return;
    FRect.Bottom = Value;
    DoChange();
}

void TBounds::SetRect(const TRectF& Value)
{
    if (FRect == Value)
        return;
    FRect = Value;
    DoChange();
}

TRectF TBounds::MarginRect(const TRectF& R) const
{
    return { R.Left - FRect.Left, R.Top - FRect.Top, R.Right + FRect.Right, R.Bottom + FRect.Bottom };
}

TRectF TBounds::PaddingRect(const TRectF& R) const
{
    return { R.Left + FRect.Left, R.Top + FRect.Top, R.Right - FRect.Right, R.Bottom - FRect.Bottom };
}

void TBounds::DoChange()
{
    if (FOnChange)
        FOnChange(this);
}

// ---------------------------------------------------------------- TControlSize

TControlSize::TControlSize(const TSizeF& ADefaultValue)
    : FSize(ADefaultValue)
    , FDefaultValue(ADefaultValue)
{
}

void TControlSize::Assign(TPersistent* Source)
{
    if (auto* S = dynamic_cast<TControlSize*>(Source)) {
        FPlatformDefault = S->PlatformDefault();
        if (FSize == S->Size())
            return;
        NoteSizeChange(FSize, S->Size());
        FSize = S->Size();
        DoChange();
        return;
    }
    TPersistent::Assign(Source);
}

void TControlSize::SetWidth(float Value)
{
    if (FSize.Width == Value)
        return;
    FSize.Width = Value;
    FPlatformDefault = false;
    NotePlacementChange();
    DoChange();
}

void TControlSize::SetHeight(float Value)
{
    if (FSize.Height == Value)
        return;
    FSize.Height = Value;
    FPlatformDefault = false;
    NoteLayoutInputChange();
    DoChange();
}

void TControlSize::SetSize(const TSizeF& Value)
{
    if (FSize == Value)
        return;
    NoteSizeChange(FSize, Value);
    FSize = Value;
    FPlatformDefault = false;
    DoChange();
}

void TControlSize::SetPlatformDefault(bool Value)
{
    if (FPlatformDefault == Value)
        return;
    FPlatformDefault = Value;
    DoChange();
}

void TControlSize::DoChange()
{
    if (FOnChange)
        FOnChange(this);
}

// ---------------------------------------------------------------- tab lists

QList<TControl*> TabListOf(const TFmxObject* Parent)
{
    QList<TControl*> List;
    if (!Parent)
        return List;
    if (auto* ParentControl = dynamic_cast<const TControl*>(Parent)) {
        List = ParentControl->Controls();
    } else {
        for (TFmxObject* Child : Parent->Children())
            if (auto* C = dynamic_cast<TControl*>(Child))
                List.append(C);
    }
    // Controls that were never given a place follow those that were, in child order.
    auto Key = [](const TControl* C) { return C->FTabOrder < 0 ? INT_MAX : C->FTabOrder; };
    const auto Before = [&](TControl* A, TControl* B) { return Key(A) < Key(B); };
    // Mostly the children are in tab order already; then the list stays shared with the parent's.
    if (!std::is_sorted(std::as_const(List).begin(), std::as_const(List).end(), Before))
        std::stable_sort(List.begin(), List.end(), Before);
    return List;
}

static void CollectFocusable(const TFmxObject* Parent, QList<TControl*>& Result)
{
    for (TControl* C : TabListOf(Parent)) {
        if (!C->Visible() || !C->Enabled())
            continue;
        if (C->CanFocus() && C->TabStop())
            Result.append(C);
        CollectFocusable(C, Result);
    }
}

QList<TControl*> FocusableControlsInTabOrder(const TFmxObject* Root)
{
    QList<TControl*> Result;
    CollectFocusable(Root, Result);
    return Result;
}

// ---------------------------------------------------------------- TControl: life

TControl::TControl(TComponent* AOwner)
    : TFmxObject(AOwner)
    , FPosition()
    , FSize(TControl::GetDefaultSize())
    , FMargins()
    , FPadding()
    , FScale(TPointF(1, 1))
    , FRotationCenter(TPointF(0.5f, 0.5f))
{
    FAppliedSize = FSize->Size();
    FPosition->SetOnChange(TNotifyEvent(this, &TControl::PositionChanged));
    FSize->SetOnChange(TNotifyEvent(this, &TControl::SizeChanged));
    FScale->SetOnChange(TNotifyEvent(this, &TControl::ScaleChanged));
    FRotationCenter->SetOnChange(TNotifyEvent(this, &TControl::ScaleChanged));
    FMargins->SetOnChange(TNotifyEvent(this, &TControl::MarginsChanged));
    FPadding->SetOnChange(TNotifyEvent(this, &TControl::PaddingChanged));
    UpdateLocalMatrix();
}

TControl::~TControl()
{
    Destroying();
    if (FActionLink) {
        Application->UnregisterActionClient(this);
        FActionLink.reset();
    }
    ClearRootReferences();
    // Leave the parent while this is still a TControl, so the parent can update its control list
    // and realign; the base destructor would find only a TFmxObject.
    if (Parent())
        Parent()->RemoveObject(this);
    // Free the children while this is still a TControl: their destructors walk up through their
    // parent controls, and the base destructor would leave them a TFmxObject to walk through.
    DeleteChildren();
}

void TControl::Loaded()
{
    TFmxObject::Loaded();
    Realign();
}

void TControl::ClearRootReferences()
{
    IRoot* R = Root();
    if (!R)
        return;
    auto Within = [this](TControl* C) { return C && (C == this || IsChild(C)); };
    if (Within(R->GetFocused()))
        R->SetFocused(nullptr);
    if (Within(R->GetCaptured()))
        R->SetCaptured(nullptr);
    if (Within(R->GetHovered()))
        R->SetHovered(nullptr);
}

// ---------------------------------------------------------------- TControl: tree

const QList<TControl*>& TControl::Controls() const
{
    // Children can leave without DoRemoveObject (DeleteChildren), so a count mismatch also rebuilds.
    if (!FControlsValid || FControlsChildCount != ChildrenCount()) {
        FControls.clear();
        for (TFmxObject* Child : Children())
            if (auto* C = dynamic_cast<TControl*>(Child))
                FControls.append(C);
        FControlsValid = true;
        FControlsChildCount = ChildrenCount();
    }
    return FControls;
}

TControl* TControl::Controls(int32_t Index) const
{
    const QList<TControl*>& List = Controls();
    if (Index < 0 || Index >= List.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return List[Index];
}

IScene* TControl::Scene() const
{
    const TFmxObject* Top = this;
    while (Top->Parent())
        Top = Top->Parent();
    return CachedCrossCast<IScene>(const_cast<TFmxObject*>(Top));
}

void TControl::DoAddObject(TFmxObject* AObject)
{
    const bool ListWasValid = FControlsValid && FControlsChildCount == ChildrenCount();
    TFmxObject::DoAddObject(AObject);
    FHasEffects = FHasEffects || dynamic_cast<TEffect*>(AObject);
    auto* C = dynamic_cast<TControl*>(AObject);
    if (ListWasValid) {
        if (C)
            FControls.append(C);
        FControlsChildCount = ChildrenCount();
    } else {
        InvalidateControls();
    }
    if (!C)
        return;
    if (C->NeedsParentAlign())
        Realign();
    C->Repaint();
}

void TControl::DoInsertObject(int32_t AIndex, TFmxObject* AObject)
{
    TFmxObject::DoInsertObject(AIndex, AObject);
    InvalidateControls();
    FHasEffects = FHasEffects || dynamic_cast<TEffect*>(AObject);
    auto* C = dynamic_cast<TControl*>(AObject);
    if (!C)
        return;
    if (C->NeedsParentAlign())
        Realign();
    C->Repaint();
}

void TControl::DoRemoveObject(TFmxObject* AObject)
{
    auto* C = dynamic_cast<TControl*>(AObject);
    if (C) {
        C->Repaint();
        C->ClearRootReferences();
    }
    const bool ListWasValid = FControlsValid && FControlsChildCount == ChildrenCount();
    TFmxObject::DoRemoveObject(AObject);
    if (ListWasValid) {
        if (C)
            RemoveFromEnds(FControls, C);
        FControlsChildCount = ChildrenCount();
    } else {
        InvalidateControls();
    }
    if (C && C->NeedsParentAlign() && !ComponentState().testFlag(csDestroying))
        Realign();
}

void TControl::ChildrenOrderChanged()
{
    TFmxObject::ChildrenOrderChanged();
    InvalidateControls();
    Realign();
    Repaint();
}

void TControl::ParentChanged()
{
    TFmxObject::ParentChanged();
    FParentControl = dynamic_cast<TControl*>(Parent());
    InvalidateAbsolute();
    RecordAnchorRules();
    if (!ComponentState().testFlag(csLoading))
        FTabOrder = -1; // a newcomer joins the end of its new parent's tab list
    // A control parent realigns in its DoAddObject; a form hears of it here.
    if (!FParentControl && Parent() && NeedsParentAlign())
        RealignParent();
}

// ---------------------------------------------------------------- TControl: geometry

void TControl::SetWidth(float Value)
{
    SetBounds(FPosition->X(), FPosition->Y(), Value, Height());
}

void TControl::SetHeight(float Value)
{
    SetBounds(FPosition->X(), FPosition->Y(), Width(), Value);
}

void TControl::SetSize(float AWidth, float AHeight)
{
    SetBounds(FPosition->X(), FPosition->Y(), AWidth, AHeight);
}

TRectF TControl::BoundsRect() const
{
    return TRectF(FPosition->Point(), Width(), Height());
}

void TControl::SetBoundsRect(const TRectF& Value)
{
    SetBounds(Value.Left, Value.Top, Value.Width(), Value.Height());
}

void TControl::SetBounds(float X, float Y, float AWidth, float AHeight)
{
    // A parent's layout pass mostly asks every child for the bounds it has: answered before any
    // of the work below.
    if (AsksForAppliedBounds(X, Y, AWidth, AHeight))
        return;
    // Only the SetBounds that PlaceFromAlign calls is the pass's own; any that its handlers run
    // is not.
    const bool FromAlign = std::exchange(FAnchorMove, false);
    X = Finite(X);
    Y = Finite(Y);
    AWidth = std::max(0.0f, Finite(AWidth));
    AHeight = std::max(0.0f, Finite(AHeight));
    const bool Moved = !SameValue(X, FAppliedPosition.X) || !SameValue(Y, FAppliedPosition.Y);
    const bool Sized = !SameValue(AWidth, FAppliedSize.Width) || !SameValue(AHeight, FAppliedSize.Height);
    if (!Moved && !Sized) {
        // A sub-object may have been set within the epsilon; keep it equal to what is applied.
        FPosition->SetPointNoChange(FAppliedPosition);
        FSize->SetSizeWithoutNotification(FAppliedSize);
        return;
    }
    // A move leaves the control's pixels, and so the images its effects are made from, as they are.
    FKeepOwnEffects = !Sized;
    Repaint(); // the area it leaves
    ApplyBounds(X, Y, AWidth, AHeight);
    // Only an anchored control's rules are ever read, and becoming anchored takes them afresh.
    if (!FromAlign && FAlign == TAlignLayout::None && FAnchors != AnchorAlignNone)
        RecordAnchorRules();
    Repaint();
    FKeepOwnEffects = false;
    if (ComponentState() & (TComponentState(csLoading) | csDestroying))
        return; // Loaded realigns once the stream is read.
    TLiveGuard<TControl> Guard(this);
    if (Sized) {
        HandleSizeChanged();
        if (!Guard)
            return;
    }
    // The parent's pass placed the control and goes on with its siblings itself.
    if (!FromAlign)
        RealignParent();
}

void TControl::RecordAnchorRules()
{
    FAnchorRulesValid = false;
    if (!Parent() || ComponentState().testFlag(csLoading))
        return;
    TSizeF ParentSize(-1, -1);
    if (FParentControl)
        ParentSize = FParentControl->ChildrenAlignSize();
    else if (auto* AlignRoot = CachedCrossCast<IAlignRoot>(Parent()))
        ParentSize = AlignRoot->AlignSize();
    if (ParentSize.Width < 0 || ParentSize.Height < 0)
        return; // the parent's next pass takes them
    FAnchorOrigin = BoundsRect();
    FAnchorParentSize = ParentSize;
    FAnchorRulesValid = true;
}

void TControl::ApplyBounds(float X, float Y, float AWidth, float AHeight)
{
    FAppliedPosition = { X, Y };
    FAppliedSize = { AWidth, AHeight };
    FPosition->SetPointNoChange(FAppliedPosition);
    FSize->SetSizeWithoutNotification(FAppliedSize);
    UpdateLocalMatrix();
    InvalidateAbsolute();
    MatrixChanged();
}

void TControl::HandleSizeChanged()
{
    TLiveGuard<TControl> Guard(this);
    ResizeAndRealign();
    if (Guard)
        DoResized();
}

void TControl::ResizeAndRealign()
{
    TLiveGuard<TControl> Guard(this);
    Resize();
    if (Guard)
        Realign();
}

void TControl::Resize()
{
    if (FOnResize)
        FOnResize(this);
}

void TControl::DoResized()
{
    if (FOnResized)
        FOnResized(this);
}

void TControl::PositionChanged(TObject*)
{
    SetBounds(FPosition->X(), FPosition->Y(), FAppliedSize.Width, FAppliedSize.Height);
}

void TControl::SizeChanged(TObject*)
{
    SetBounds(FAppliedPosition.X, FAppliedPosition.Y, FSize->Width(), FSize->Height());
}

void TControl::ScaleChanged(TObject*)
{
    Repaint();
    UpdateLocalMatrix();
    InvalidateAbsolute();
    MatrixChanged();
    Repaint();
}

void TControl::SetRotationAngle(float Value)
{
    Value = Finite(Value);
    if (FRotationAngle == Value)
        return;
    FRotationAngle = Value;
    ScaleChanged(this);
}

void TControl::UpdateLocalMatrix()
{
    // Scale about the top-left corner, rotate about the rotation centre of the scaled control,
    // then move to Position: the order the original composes them in.
    const float SX = FScale->X(), SY = FScale->Y();
    const TMatrix Move = TMatrix::CreateTranslation(FPosition->X(), FPosition->Y());
    if (FRotationAngle == 0) {
        // Every move of every child comes here. Apart, the product is compiled knowing where the
        // scaling has its zeros and ones: the same arithmetic, a third of the operations.
        FLocalMatrix = TMatrix::CreateScaling(SX, SY) * Move;
        return;
    }
    const float CX = FRotationCenter->X() * Width() * SX;
    const float CY = FRotationCenter->Y() * Height() * SY;
    FLocalMatrix = TMatrix::CreateScaling(SX, SY) * TMatrix::CreateTranslation(-CX, -CY)
        * TMatrix::CreateRotation(FRotationAngle * std::numbers::pi_v<float> / 180) * TMatrix::CreateTranslation(CX, CY)
        * Move;
}

void TControl::InvalidateAbsolute()
{
    // A control's cached matrix is valid only while its parent's is, so an invalid control has
    // invalid descendants already and the walk can stop there.
    if (!FAbsoluteValid)
        return;
    FAbsoluteValid = false;
    for (TControl* C : Controls())
        C->InvalidateAbsolute();
}

void TControl::MatrixChanged()
{
}

const TMatrix& TControl::AbsoluteMatrix() const
{
    if (!FAbsoluteValid) {
        FAbsoluteMatrix = FParentControl ? FLocalMatrix * FParentControl->AbsoluteMatrix() : FLocalMatrix;
        FInvAbsoluteMatrix = FAbsoluteMatrix.Inverse();
        FAbsoluteValid = true;
    }
    return FAbsoluteMatrix;
}

const TMatrix& TControl::InvertedAbsoluteMatrix() const
{
    AbsoluteMatrix();
    return FInvAbsoluteMatrix;
}

TPointF TControl::LocalToAbsolute(const TPointF& P) const
{
    return AbsoluteMatrix().Transform(P);
}

TRectF TControl::LocalToAbsolute(const TRectF& R) const
{
    return TransformRect(AbsoluteMatrix(), R);
}

TPointF TControl::AbsoluteToLocal(const TPointF& P) const
{
    return InvertedAbsoluteMatrix().Transform(P);
}

TRectF TControl::AbsoluteToLocal(const TRectF& R) const
{
    return TransformRect(InvertedAbsoluteMatrix(), R);
}

TRectF TControl::AbsoluteRect() const
{
    return LocalToAbsolute(LocalRect());
}

TPointF TControl::ConvertLocalPointTo(const TControl* Dest, const TPointF& P) const
{
    const TPointF A = LocalToAbsolute(P);
    return Dest ? Dest->AbsoluteToLocal(A) : A;
}

TPointF TControl::ConvertLocalPointFrom(const TControl* Source, const TPointF& P) const
{
    return AbsoluteToLocal(Source ? Source->LocalToAbsolute(P) : P);
}

bool TControl::PointInObject(float X, float Y) const
{
    const TPointF L = AbsoluteToLocal(TPointF(X, Y));
    return PointInObjectLocal(L.X, L.Y);
}

bool TControl::PointInObjectLocal(float X, float Y) const
{
    return LocalRect().Contains({ X, Y });
}

// ---------------------------------------------------------------- TControl: alignment

bool TControl::NeedsParentAlign() const
{
    return FAlign != TAlignLayout::None || FAnchors != AnchorAlignNone;
}

void TControl::SetAlign(TAlignLayout Value)
{
    if (FAlign == Value)
        return;
    FAlign = Value;
    FAnchors = AnchorAlign(Value);
    NoteLayoutStructureChange();
    RecordAnchorRules();
    if (ComponentState().testFlag(csLoading))
        return;
    RealignParent();
}

void TControl::SetAnchors(TAnchors Value)
{
    if (FAnchors == Value)
        return;
    FAnchors = Value;
    NoteLayoutStructureChange();
    RecordAnchorRules();
    if (ComponentState().testFlag(csLoading) || FAlign != TAlignLayout::None)
        return;
    RealignParent(); // takes the new rules at the current parent size
}

void TControl::MarginsChanged(TObject*)
{
    // Margins are what layouts read of a child; its padding concerns its own children only.
    NoteLayoutInputChange();
    if (!ComponentState().testFlag(csLoading))
        RealignParent();
}

void TControl::PaddingChanged(TObject*)
{
    Realign();
}

void TControl::RealignParent()
{
    if (FParentControl) {
        FParentControl->Realign();
        return;
    }
    if (auto* AlignRoot = CachedCrossCast<IAlignRoot>(Parent()))
        AlignRoot->Realign();
}

bool TControl::HasAlignedChildren() const
{
    if (FUnalignedChildrenStamp == LayoutStructureStamp())
        return false;
    for (const TControl* C : Controls())
        if (C->FAlign != TAlignLayout::None || C->FAnchors != AnchorAlignNone)
            return true;
    FUnalignedChildrenStamp = LayoutStructureStamp();
    return false;
}

void TControl::Realign()
{
    // Requests made while the pass over the children runs are refused: the pass owns their
    // bounds. It runs once more afterwards when one came (see AlignObjects).
    if (FDisableAlign > 0) {
        NoteRealignRequest(this);
        return;
    }
    if (FRealigning) {
        NoteRealignRequest(this); // a DoRealign that lays out the children itself may run again
        return;
    }
    if (ComponentState().testFlag(csDestroying))
        return;
    if (ComponentState().testFlag(csLoading) || IsUpdating()) {
        FNeedAlign = true;
        return;
    }
    FNeedAlign = false;
    TFlagScope Realigning(FRealigning, true, this);
    DoRealign();
}

void TControl::DoRealign()
{
    AlignObjects(this, FPadding.get(), Width(), Height(), FLastAlignSize, FDisableAlign);
}

void TControl::PlaceFromAlign(float X, float Y, float AWidth, float AHeight)
{
    TLiveGuard<TControl> Guard(this);
    FAnchorMove = true; // SetBounds takes it back on entry
    SetBounds(X, Y, AWidth, AHeight);
    if (Guard)
        FAnchorMove = false; // in case an override of SetBounds did not call the original
}

bool TControl::IsUpdating() const
{
    for (const TControl* C = this; C; C = C->FParentControl)
        if (C->FUpdating > 0)
            return true;
    return false;
}

void TControl::BeginUpdate()
{
    ++FUpdating;
}

void TControl::EndUpdate()
{
    if (FUpdating == 0)
        return;
    --FUpdating;
    if (IsUpdating())
        return;
    TLiveGuard<TControl> Guard(this);
    Realign();
    if (!Guard)
        return;
    RealignHeldDescendants();
    if (Guard)
        Repaint();
}

void TControl::RealignHeldDescendants()
{
    // Parents first: their passes resize children, which realign on their own.
    const QList<TControl*> List = Controls();
    for (TControl* C : List) {
        if (C->FUpdating > 0)
            continue;
        if (C->FNeedAlign)
            C->Realign();
        C->RealignHeldDescendants();
    }
}

// ---------------------------------------------------------------- TControl: state

void TControl::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    NoteLayoutStructureChange();
    if (!Value) {
        Repaint();
        FVisible = false;
        ClearRootReferences();
    } else {
        FVisible = true;
    }
    TLiveGuard<TControl> Guard(this);
    VisibleChanged();
    if (!Guard)
        return;
    const QList<TControl*> List = Controls(); // handlers may change the children
    for (TControl* C : List)
        C->AncestorVisibleChanged(Value);
    if (Value)
        Repaint();
    if (!ComponentState().testFlag(csLoading))
        RealignParent(); // a hidden control gives up the space it was aligned in
}

void TControl::AncestorVisibleChanged(bool AVisible)
{
    const QList<TControl*> List = Controls();
    for (TControl* C : List)
        C->AncestorVisibleChanged(AVisible);
}

bool TControl::ParentedVisible() const
{
    for (const TControl* C = this; C; C = C->FParentControl)
        if (!C->FVisible)
            return false;
    return true;
}

void TControl::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    FEnabled = Value;
    if (!Value) {
        IRoot* R = Root();
        TControl* F = R ? R->GetFocused() : nullptr;
        if (F && (F == this || IsChild(F)))
            R->SetFocused(nullptr);
    }
    EnabledChanged();
    Repaint();
}

bool TControl::AbsoluteEnabled() const
{
    for (const TControl* C = this; C; C = C->FParentControl)
        if (!C->FEnabled)
            return false;
    return true;
}

void TControl::SetOpacity(float Value)
{
    Value = std::clamp(Finite(Value, 1), 0.0f, 1.0f);
    if (FOpacity == Value)
        return;
    FOpacity = Value;
    FKeepOwnEffects = true; // effects are made at full opacity and drawn at the current one
    Repaint();
    FKeepOwnEffects = false;
}

float TControl::AbsoluteOpacity() const
{
    float Result = 1;
    for (const TControl* C = this; C; C = C->FParentControl) {
        if (C->FSkipEffects)
            break; // painting the source of C's effects, which is made at full opacity
        Result *= C->FOpacity;
    }
    return Result;
}

void TControl::SetClipChildren(bool Value)
{
    if (FClipChildren == Value)
        return;
    FClipChildren = Value;
    Repaint();
}

// ---------------------------------------------------------------- TControl: hints

bool TControl::ShowHint() const
{
    const TControl* C = this;
    while (C->FParentShowHint && C->FParentControl)
        C = C->FParentControl;
    return !C->FParentShowHint && C->FShowHint;
}

void TControl::SetShowHint(bool Value)
{
    FShowHint = Value;
    FParentShowHint = false;
}

// ---------------------------------------------------------------- TControl: focus

void TControl::SetCanFocus(bool Value)
{
    if (FCanFocus == Value)
        return;
    FCanFocus = Value;
    NoteFocusabilityChange();
    if (!Value)
        ResetFocus();
}

int32_t TControl::TabOrder() const
{
    if (!Parent())
        return FTabOrder;
    return int32_t(TabListOf(Parent()).indexOf(const_cast<TControl*>(this)));
}

void TControl::SetTabOrder(int32_t Value)
{
    // While a stream is read the siblings are not all there yet; the raw numbers sort them later.
    if (!Parent() || ComponentState().testFlag(csLoading)) {
        FTabOrder = Value;
        return;
    }
    QList<TControl*> List = TabListOf(Parent());
    List.removeOne(this);
    List.insert(std::clamp<qsizetype>(Value, 0, List.size()), this);
    for (qsizetype I = 0; I < List.size(); ++I)
        List[I]->FTabOrder = int32_t(I);
}

void TControl::SetFocus()
{
    if (!FCanFocus || IsFocused() || ComponentState().testFlag(csDestroying))
        return;
    if (!ParentedVisible() || !AbsoluteEnabled())
        return;
    if (IRoot* R = Root())
        R->SetFocused(this);
}

void TControl::ResetFocus()
{
    if (IsFocused())
        Root()->SetFocused(nullptr);
}

bool TControl::IsFocused() const
{
    IRoot* R = Root();
    return R && R->GetFocused() == this;
}

void TControl::Capture()
{
    if (IRoot* R = Root())
        R->SetCaptured(this);
}

void TControl::ReleaseCapture()
{
    IRoot* R = Root();
    if (R && R->GetCaptured() == this)
        R->SetCaptured(nullptr);
}

// ---------------------------------------------------------------- TControl: input

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y)
{
    if (FCanFocus && !IsFocused())
        SetFocus();
    TLiveGuard<TControl> Guard(this);
    if (FOnMouseDown) {
        FOnMouseDown(this, Button, Shift, X, Y);
        if (!Guard)
            return;
    }
    if (FAutoCapture)
        Capture();
    if (Button == mbLeft) {
        FPressed = true;
        FDoubleClick = Shift.testFlag(ssDouble);
    }
}

void TControl::MouseMove(TShiftState Shift, float X, float Y)
{
    if (FOnMouseMove)
        FOnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y)
{
    if (FAutoCapture)
        ReleaseCapture();
    TLiveGuard<TControl> Guard(this);
    if (FOnMouseUp) {
        FOnMouseUp(this, Button, Shift, X, Y);
        if (!Guard)
            return;
    }
    FPressed = false;
}

void TControl::MouseClick(TMouseButton Button, TShiftState, float, float)
{
    if (FDoubleClick) {
        FDoubleClick = false;
        DblClick();
        return;
    }
    if (Button == mbLeft)
        Click();
}

void TControl::MouseWheel(TShiftState Shift, int32_t WheelDelta, bool& Handled)
{
    if (FOnMouseWheel)
        FOnMouseWheel(this, Shift, WheelDelta, Handled);
}

bool TControl::TakePointer(TControl*, const TPointF&, const TPointF&)
{
    return false;
}

void TControl::KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift)
{
    if (FOnKeyDown)
        FOnKeyDown(this, Key, KeyChar, Shift);
}

void TControl::KeyUp(uint16_t& Key, QChar& KeyChar, TShiftState Shift)
{
    if (FOnKeyUp)
        FOnKeyUp(this, Key, KeyChar, Shift);
}

void TControl::DialogKey(uint16_t& Key, TShiftState Shift)
{
    // A handler may free controls; hold the children weakly while offering the key.
    QList<QPointer<TControl>> List;
    for (TControl* C : Controls())
        List.append(C);
    for (qsizetype I = List.size() - 1; I >= 0; --I) {
        TControl* C = List[I];
        if (!C || !C->Visible() || !C->Enabled())
            continue;
        C->DialogKey(Key, Shift);
        if (Key == 0)
            return;
    }
}

void TControl::Click()
{
    TBasicAction* TheAction = Action();
    // A handler of the control's own wins; one that is the action's handler runs through the
    // action, so a disabled action stops it.
    if (FOnClick && TheAction && !(FOnClick == TheAction->OnExecute())) {
        FOnClick(this);
        return;
    }
    if (TheAction && !ComponentState().testFlag(csDesigning)) {
        FActionLink->Execute(this);
        return;
    }
    if (FOnClick)
        FOnClick(this);
}

// ---------------------------------------------------------------- TControl: actions

TBasicAction* TControl::Action() const
{
    return FActionLink ? FActionLink->Action() : nullptr;
}

void TControl::SetAction(TBasicAction* Value)
{
    if (Action() == Value)
        return;
    if (!Value) {
        if (FActionLink) {
            Application->UnregisterActionClient(this);
            FActionLink.reset();
        }
        return;
    }
    if (!FActionLink) {
        FActionLink.reset(GetActionLinkClass().Create(this));
        if (!FActionLink)
            return;
        Application->RegisterActionClient(this);
    }
    FActionLink->SetAction(Value);
    ActionChange(Value, Value->ComponentState().testFlag(csLoading));
}

void TControl::InitiateAction()
{
    if (FActionLink)
        FActionLink->Update();
}

TActionLinkClass TControl::GetActionLinkClass() const
{
    return ActionLinkClassOf<TControlActionLink>();
}

void TControl::ActionChange(TBasicAction* Sender, bool CheckDefaults)
{
    auto* A = qobject_cast<TCustomAction*>(Sender);
    if (!A)
        return;
    if (!CheckDefaults || Visible())
        SetVisible(A->Visible());
    if (!CheckDefaults || Enabled())
        SetEnabled(A->Enabled());
    if (auto* Caption = dynamic_cast<ICaption*>(this); Caption && (!CheckDefaults || Caption->GetText().isEmpty()))
        Caption->SetText(A->Caption());
    if (auto* Glyph = dynamic_cast<IGlyph*>(this); Glyph && (!CheckDefaults || Glyph->GetImageIndex() < 0))
        Glyph->SetImageIndex(A->ImageIndex());
    if (auto* Checked = dynamic_cast<IIsChecked*>(this); Checked && (!CheckDefaults || !Checked->GetIsChecked()))
        Checked->SetIsChecked(A->Checked());
}

void TControl::DblClick()
{
    if (FOnDblClick)
        FOnDblClick(this);
}

void TControl::Tap(const TPointF& Point)
{
    if (FOnTap)
        FOnTap(this, Point);
}

void TControl::CMGesture(TGestureEventInfo& EventInfo)
{
    bool Handled = false;
    TLiveGuard<TControl> Guard(this);
    if (FOnGesture) {
        FOnGesture(this, EventInfo, Handled);
        if (!Guard)
            return;
    }
    if (!Handled && FParentControl)
        FParentControl->CMGesture(EventInfo);
}

void TControl::DoEnter()
{
    if (ComponentState().testFlag(csDestroying))
        return;
    Repaint();
    if (FOnEnter)
        FOnEnter(this);
}

void TControl::DoExit()
{
    if (ComponentState().testFlag(csDestroying))
        return;
    Repaint();
    if (FOnExit)
        FOnExit(this);
}

void TControl::DoMouseEnter()
{
    FIsMouseOver = true;
    if (ComponentState().testFlag(csDestroying))
        return;
    if (FOnMouseEnter)
        FOnMouseEnter(this);
}

void TControl::DoMouseLeave()
{
    FIsMouseOver = false;
    if (ComponentState().testFlag(csDestroying))
        return;
    if (FOnMouseLeave)
        FOnMouseLeave(this);
}

// ---------------------------------------------------------------- TControl: hit testing

TControl* TControl::ObjectAtPoint(const TPointF& AScenePoint)
{
    if (!FVisible || !FEnabled)
        return nullptr;
    const TPointF L = AbsoluteToLocal(AScenePoint);
    if (FClipChildren && !PointInObjectLocal(L.X, L.Y))
        return nullptr;
    const QList<TControl*>& List = Controls();
    for (qsizetype I = List.size() - 1; I >= 0; --I) {
        TControl* C = List[I];
        if (!C->FVisible)
            continue;
        if (TControl* Hit = C->ObjectAtPoint(AScenePoint))
            return Hit;
    }
    if (FHitTest && PointInObjectLocal(L.X, L.Y))
        return this;
    return nullptr;
}

// ---------------------------------------------------------------- TControl: painting

void TControl::Repaint()
{
    if (!FVisible || ComponentState().testFlag(csDestroying))
        return;
    UpdateEffects();
    IScene* S = Scene();
    if (!S || IsUpdating())
        return;
    // Under a hidden parent (a page that is not shown) nothing of the control is on screen, and
    // the parent paints it whole when it is shown again.
    if (!ParentedVisible())
        return;
    const TRectF Area = EffectsRect();
    S->AddUpdateRect(LocalToAbsolute(Area));
    if (Area == FRepaintedRect)
        return;
    if (!FRepaintedRect.IsEmpty())
        S->AddUpdateRect(LocalToAbsolute(FRepaintedRect));
    FRepaintedRect = Area;
}

void TControl::InvalidateRect(const TRectF& ARect)
{
    if (!FVisible || ComponentState().testFlag(csDestroying))
        return;
    UpdateEffects();
    if (!ParentedVisible())
        return;
    if (IScene* S = Scene())
        S->AddUpdateRect(LocalToAbsolute(ARect));
}

TCanvas* TControl::Canvas() const
{
    if (FPaintCanvas)
        return FPaintCanvas;
    IScene* S = Scene();
    return S ? S->GetCanvas() : nullptr;
}

void TControl::Painting()
{
    if (FOnPainting)
        FOnPainting(this, FPaintCanvas, LocalRect());
}

void TControl::PaintTo(TCanvas* ACanvas, const TRectF& ARect, TFmxObject*)
{
    if (!ACanvas || !ACanvas->BeginScene())
        return;
    // Painting its own device, the canvas draws in the device's coordinates: what lies outside
    // the device cannot show, so the controls there are skipped as a scene paint skips those
    // outside its update rectangle. A scale below 1 maps more logical pixels onto the device.
    struct TRestoreUpdateRect {
        TCanvas* Canvas;
        TRectF Outer;
        ~TRestoreUpdateRect() { Canvas->SetUpdateRect(Outer); }
    } Restore { ACanvas, ACanvas->UpdateRect() };
    if (Restore.Outer.IsEmpty() && ACanvas->Device() && ACanvas->Scale() > 0) {
        const float Logical = 1 / std::min(1.0f, ACanvas->Scale());
        ACanvas->SetUpdateRect(TRectF(0, 0, float(ACanvas->Width()) * Logical, float(ACanvas->Height()) * Logical));
    }
    const float SX = Width() > 0 ? ARect.Width() / Width() : 1;
    const float SY = Height() > 0 ? ARect.Height() / Height() : 1;
    PaintInternal(ACanvas, TMatrix::CreateScaling(SX, SY) * TMatrix::CreateTranslation(ARect.Left, ARect.Top));
    ACanvas->EndScene();
}

void TControl::PaintInScene(TCanvas* ACanvas, const TMatrix& SceneMatrix)
{
    if (!ACanvas || !FVisible || !ACanvas->BeginScene())
        return;
    PaintInternal(ACanvas, AbsoluteMatrix() * SceneMatrix);
    ACanvas->EndScene();
}

bool TControl::DrawsInto(const TRectF& AUpdateRect, const TMatrix& AMatrix) const
{
    if (AUpdateRect.IsEmpty())
        return true;
    // The area Repaint invalidates, where it is painted this time.
    const TRectF Area = TransformRect(AMatrix, EffectsRect());
    // Touching counts: anti-aliased edges and strokes centred on the bounds reach past them.
    return Area.Left <= AUpdateRect.Right && AUpdateRect.Left <= Area.Right && Area.Top <= AUpdateRect.Bottom
        && AUpdateRect.Top <= Area.Bottom;
}

void TControl::PaintInternal(TCanvas* ACanvas, const TMatrix& AMatrix)
{
    if (FOpacity <= 0)
        return;
    const bool DrawsSelf = DrawsInto(ACanvas->UpdateRect(), AMatrix);
    if (!DrawsSelf && FClipChildren)
        return; // the children are cut to the same area
    TCanvasSaveState Saved(ACanvas);
    ACanvas->SetMatrix(AMatrix);
    // Everything the control draws (its effects, its own painting, OnPaint) fades with it and its
    // parents; paint code draws at opacities relative to the control (1: as opaque as it is).
    // Each child sets its own, and the state guards put this one back for AfterPaint.
    ACanvas->SetGlobalOpacity(AbsoluteOpacity());
    TCanvas* const OuterCanvas = FPaintCanvas;
    FPaintCanvas = ACanvas;
    if (DrawsSelf) {
        if (FHasEffects && !FSkipEffects)
            PaintEffects(ACanvas, AMatrix); // under the control
        Painting();
        Paint();
        if (FOnPaint)
            FOnPaint(this, ACanvas, LocalRect());
    }
    if (!Controls().isEmpty()) {
        TCanvasSaveState ChildState(ACanvas);
        if (FClipChildren)
            ACanvas->IntersectClipRect(LocalRect());
        PaintChildren(ACanvas, AMatrix);
    }
    if (DrawsSelf) {
        ACanvas->SetMatrix(AMatrix);
        AfterPaint();
    }
    FPaintCanvas = OuterCanvas;
}

void TControl::PaintWithoutEffects(TCanvas* ACanvas, const TMatrix& AMatrix)
{
    const bool Outer = FSkipEffects;
    FSkipEffects = true;
    struct TRestore {
        bool& Flag;
        bool Value;
        ~TRestore() { Flag = Value; }
    } Restore { FSkipEffects, Outer };
    PaintInternal(ACanvas, AMatrix);
}

void TControl::PaintChildren(TCanvas* ACanvas, const TMatrix& AMatrix)
{
    const QList<TControl*> List = Controls(); // a paint handler may add or remove children
    for (TControl* C : List)
        if (C->FVisible)
            C->PaintInternal(ACanvas, C->FLocalMatrix * AMatrix);
}

TBitmap* TControl::MakeScreenshot()
{
    auto* Result = new TBitmap(std::max(1, int32_t(std::ceil(Width()))), std::max(1, int32_t(std::ceil(Height()))));
    Result->Clear(TAlphaColors::Null);
    PaintTo(Result->Canvas(), TRectF(0, 0, Width(), Height()));
    return Result;
}

} // namespace fw

#include "moc_Controls.cpp"
