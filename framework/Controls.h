#pragma once
// The control tree: TControl with its geometry, alignment, visibility, focus, input hooks and
// painting, and the small value types it publishes (TPosition, TBounds, TControlSize).
//
// What a form (the root of a tree) must do to host controls:
// - Implement IRoot and IScene (framework/Root.h) and, to align its top-level controls, IAlignRoot
//   below: its Realign runs AlignObjects(this, Padding-or-nullptr, ClientWidth, ClientHeight,
//   LastSize, DisableCounter). Controls call it whenever a top-level control moves or resizes.
// - Paint: call PaintInScene(Canvas) on each visible top-level control in Children() order, inside
//   Canvas->BeginScene()/EndScene(). PaintTo(Canvas, Rect) renders one control into any rectangle.
// - Pointer: find the target with ObjectAtPoint(scene point) on the top-level controls, last
//   first (or use the captured control), convert with AbsoluteToLocal and call MouseDown / MouseMove
//   / MouseUp; after MouseUp over the pressed control call MouseClick (it runs Click or, after a
//   down with ssDouble, DblClick). Wheel: MouseWheel on the hovered control, then its parents until
//   Handled. Hover: SetHovered, calling DoMouseLeave on the old control and DoMouseEnter on the new.
// - Keys: KeyDown/KeyUp on the focused control; when the key is still unhandled, DialogKey on the
//   top-level controls (each offers it to its children first). Tab navigation walks
//   FocusableControlsInTabOrder(form).
// - Focus: IRoot::SetFocused(New) must call Old->DoExit() and New->DoEnter(); SetFocus and
//   ResetFocus go through it. Controls clear themselves from focus, capture and hover when they
//   are freed or leave the tree (ClearRootReferences); the form calls ClearRootReferences on a
//   top-level control it removes.

#include "framework/BasicAction.h"
#include "framework/Embedded.h"
#include "framework/FmxObject.h"
#include "framework/Prefetch.h"
#include "framework/Types.h"

#include <QChar>
#include <QFlags>
#include <QList>

#include <bit>
#include <memory>
#include <utility>

namespace fw {

class TBitmap;
class TCanvas;
class TControl;

// The control enumerations get a meta-object of their own (names for streams) in an inline
// namespace, so that fw::TAlignLayout still reads as it should.
inline namespace ControlTypes {
Q_NAMESPACE

enum class TAlignLayout {
    None,
    Top,
    Left,
    Right,
    Bottom,
    MostTop,
    MostBottom,
    MostLeft,
    MostRight,
    Client,
    Contents,
    Center,
    VertCenter,
    HorzCenter,
    Horizontal,
    Vertical,
    Scale,
    Fit,
    FitLeft,
    FitRight
};
Q_ENUM_NS(TAlignLayout)

/// The axis of scroll bars, track bars and progress bars.
enum class TOrientation { Horizontal, Vertical };
Q_ENUM_NS(TOrientation)

enum class TAnchorKind { akLeft = 0x1, akTop = 0x2, akRight = 0x4, akBottom = 0x8 };
Q_DECLARE_FLAGS(TAnchors, TAnchorKind)
Q_FLAG_NS(TAnchors)
using enum TAnchorKind;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
Q_ENUM_NS(TMouseButton)
using enum TMouseButton;

enum class TShiftStateItem : uint32_t {
    ssShift = 0x1,
    ssAlt = 0x2,
    ssCtrl = 0x4,
    ssLeft = 0x8,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40,
    ssTouch = 0x80,
    ssPen = 0x100,
    ssCommand = 0x200,
    ssHorizontal = 0x400
};
Q_DECLARE_FLAGS(TShiftState, TShiftStateItem)
Q_FLAG_NS(TShiftState)
using enum TShiftStateItem;

enum class TInteractiveGesture {
    Zoom = 0x1,
    Pan = 0x2,
    Rotate = 0x4,
    TwoFingerTap = 0x8,
    PressAndTap = 0x10,
    LongTap = 0x20,
    DoubleTap = 0x40
};
Q_DECLARE_FLAGS(TInteractiveGestures, TInteractiveGesture)
Q_FLAG_NS(TInteractiveGestures)

enum class TInteractiveGestureFlag { gfBegin = 0x1, gfInertia = 0x2, gfEnd = 0x4 };
Q_DECLARE_FLAGS(TInteractiveGestureFlags, TInteractiveGestureFlag)
Q_FLAG_NS(TInteractiveGestureFlags)
using enum TInteractiveGestureFlag;

Q_DECLARE_OPERATORS_FOR_FLAGS(TAnchors)
Q_DECLARE_OPERATORS_FOR_FLAGS(TShiftState)
Q_DECLARE_OPERATORS_FOR_FLAGS(TInteractiveGestures)
Q_DECLARE_OPERATORS_FOR_FLAGS(TInteractiveGestureFlags)

} // namespace ControlTypes

/// Left and top: the anchors of a control that is not aligned.
inline constexpr TAnchors AnchorAlignNone = TAnchors(akLeft) | akTop;
inline constexpr TAnchors AllAnchors = TAnchors(akLeft) | akTop | akRight | akBottom;

/// The anchors a control takes when its Align is set, as the original's table has them.
TAnchors AnchorAlign(TAlignLayout Align);

// ---------------------------------------------------------------- cursors and keys

using TCursor = int16_t;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;
inline constexpr TCursor crSize = -22;

// Virtual-key codes, the values the original uses on every platform.
inline constexpr uint16_t vkBack = 8;
inline constexpr uint16_t vkTab = 9;
inline constexpr uint16_t vkReturn = 13;
inline constexpr uint16_t vkShift = 16;
inline constexpr uint16_t vkControl = 17;
inline constexpr uint16_t vkMenu = 18;
inline constexpr uint16_t vkPause = 19;
inline constexpr uint16_t vkEscape = 27;
inline constexpr uint16_t vkSpace = 32;
inline constexpr uint16_t vkPrior = 33;
inline constexpr uint16_t vkNext = 34;
inline constexpr uint16_t vkEnd = 35;
inline constexpr uint16_t vkHome = 36;
inline constexpr uint16_t vkLeft = 37;
inline constexpr uint16_t vkUp = 38;
inline constexpr uint16_t vkRight = 39;
inline constexpr uint16_t vkDown = 40;
inline constexpr uint16_t vkInsert = 45;
inline constexpr uint16_t vkDelete = 46;
inline constexpr uint16_t vk0 = 0x30;
inline constexpr uint16_t vk1 = 0x31;
inline constexpr uint16_t vk2 = 0x32;
inline constexpr uint16_t vk3 = 0x33;
inline constexpr uint16_t vk4 = 0x34;
inline constexpr uint16_t vk5 = 0x35;
inline constexpr uint16_t vk6 = 0x36;
inline constexpr uint16_t vk7 = 0x37;
inline constexpr uint16_t vk8 = 0x38;
inline constexpr uint16_t vk9 = 0x39;
inline constexpr uint16_t vkA = 0x41;
inline constexpr uint16_t vkB = 0x42;
inline constexpr uint16_t vkC = 0x43;
inline constexpr uint16_t vkD = 0x44;
inline constexpr uint16_t vkE = 0x45;
inline constexpr uint16_t vkF = 0x46;
inline constexpr uint16_t vkG = 0x47;
inline constexpr uint16_t vkH = 0x48;
inline constexpr uint16_t vkI = 0x49;
inline constexpr uint16_t vkJ = 0x4A;
inline constexpr uint16_t vkK = 0x4B;
inline constexpr uint16_t vkL = 0x4C;
inline constexpr uint16_t vkM = 0x4D;
inline constexpr uint16_t vkN = 0x4E;
inline constexpr uint16_t vkO = 0x4F;
inline constexpr uint16_t vkP = 0x50;
inline constexpr uint16_t vkQ = 0x51;
inline constexpr uint16_t vkR = 0x52;
inline constexpr uint16_t vkS = 0x53;
inline constexpr uint16_t vkT = 0x54;
inline constexpr uint16_t vkU = 0x55;
inline constexpr uint16_t vkV = 0x56;
inline constexpr uint16_t vkW = 0x57;
inline constexpr uint16_t vkX = 0x58;
inline constexpr uint16_t vkY = 0x59;
inline constexpr uint16_t vkZ = 0x5A;
inline constexpr uint16_t vkNumpad0 = 0x60;
inline constexpr uint16_t vkMultiply = 0x6A;
inline constexpr uint16_t vkAdd = 0x6B;
inline constexpr uint16_t vkSubtract = 0x6D;
inline constexpr uint16_t vkDecimal = 0x6E;
inline constexpr uint16_t vkDivide = 0x6F;
inline constexpr uint16_t vkF1 = 0x70;
inline constexpr uint16_t vkF2 = 0x71;
inline constexpr uint16_t vkF3 = 0x72;
inline constexpr uint16_t vkF4 = 0x73;
inline constexpr uint16_t vkF5 = 0x74;
inline constexpr uint16_t vkF6 = 0x75;
inline constexpr uint16_t vkF7 = 0x76;
inline constexpr uint16_t vkF8 = 0x77;
inline constexpr uint16_t vkF9 = 0x78;
inline constexpr uint16_t vkF10 = 0x79;
inline constexpr uint16_t vkF11 = 0x7A;
inline constexpr uint16_t vkF12 = 0x7B;
inline constexpr uint16_t vkHardwareBack = 137;

// ---------------------------------------------------------------- gestures

// Gesture identifiers: the system's interactive gestures, then the framework's own.
inline constexpr int32_t igiBegin = 1;
inline constexpr int32_t igiEnd = 2;
inline constexpr int32_t igiZoom = 3;
inline constexpr int32_t igiPan = 4;
inline constexpr int32_t igiRotate = 5;
inline constexpr int32_t igiTwoFingerTap = 6;
inline constexpr int32_t igiPressAndTap = 7;
inline constexpr int32_t igiLongTap = 8;
inline constexpr int32_t igiDoubleTap = 9;

struct TGestureEventInfo {
    int32_t GestureID = 0;
    TPointF Location;
    TInteractiveGestureFlags Flags;
    double Angle = 0;
    TPointF InertiaVector;
    int32_t Distance = 0;
    TPointF TapLocation;
};

// ---------------------------------------------------------------- events

using TOnPaintEvent = TEvent<void(TObject* Sender, TCanvas* Canvas, const TRectF& ARect)>;
using TMouseEvent = TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, float X, float Y)>;
using TMouseMoveEvent = TEvent<void(TObject* Sender, TShiftState Shift, float X, float Y)>;
using TMouseWheelEvent = TEvent<void(TObject* Sender, TShiftState Shift, int32_t WheelDelta, bool& Handled)>;
using TKeyEvent = TEvent<void(TObject* Sender, uint16_t& Key, QChar& KeyChar, TShiftState Shift)>;
using TTapEvent = TEvent<void(TObject* Sender, const TPointF& Point)>;
using TGestureEvent = TEvent<void(TObject* Sender, const TGestureEventInfo& EventInfo, bool& Handled)>;

// ---------------------------------------------------------------- value types

/// A point property (a control's Position, Scale, RotationCenter). Setters fire OnChange.
class TPosition : public TPersistent {
    Q_OBJECT
    // The default depends on the owner (Scale is 1,1, RotationCenter 0.5,0.5): each coordinate
    // is written when it differs from the value given at construction.
    Q_PROPERTY(float X READ X WRITE SetX)
    Q_CLASSINFO("default:X", "nodefault")
    Q_CLASSINFO("stored:X", "IsXStored")
    Q_PROPERTY(float Y READ Y WRITE SetY)
    Q_CLASSINFO("default:Y", "nodefault")
    Q_CLASSINFO("stored:Y", "IsYStored")
public:
    explicit TPosition(const TPointF& ADefaultValue = {});
    void Assign(TPersistent* Source) override;

    float X() const { return FX; }
    void SetX(float Value);
    float Y() const { return FY; }
    void SetY(float Value);
    TPointF Point() const { return { FX, FY }; }
    void SetPoint(const TPointF& Value);
    /// Changes the point without firing OnChange; the owner does its own bookkeeping.
    void SetPointNoChange(const TPointF& Value);
    /// The value given at construction, which streams leave out.
    const TPointF& DefaultValue() const { return FDefaultValue; }
    void SetDefaultValue(const TPointF& Value) { FDefaultValue = Value; }
    /// True at (0,0).
    bool Empty() const { return FX == 0 && FY == 0; }
    Q_INVOKABLE bool IsXStored() const { return FX != FDefaultValue.X; }
    Q_INVOKABLE bool IsYStored() const { return FY != FDefaultValue.Y; }

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

protected:
    virtual void DoChange();

private:
    float FX = 0;
    float FY = 0;
    TPointF FDefaultValue;
    TNotifyEvent FOnChange;
};

/// Four edge distances: a control's Margins (space kept around it when aligned) and Padding
/// (space kept inside it for aligned children). Setters fire OnChange.
class TBounds : public TPersistent {
    Q_OBJECT
    // Each side is written when it differs from the value given at construction.
    Q_PROPERTY(float Left READ Left WRITE SetLeft)
    Q_CLASSINFO("default:Left", "nodefault")
    Q_CLASSINFO("stored:Left", "IsLeftStored")
    Q_PROPERTY(float Top READ Top WRITE SetTop)
    Q_CLASSINFO("default:Top", "nodefault")
    Q_CLASSINFO("stored:Top", "IsTopStored")
    Q_PROPERTY(float Right READ Right WRITE SetRight)
    Q_CLASSINFO("default:Right", "nodefault")
    Q_CLASSINFO("stored:Right", "IsRightStored")
    Q_PROPERTY(float Bottom READ Bottom WRITE SetBottom)
    Q_CLASSINFO("default:Bottom", "nodefault")
    Q_CLASSINFO("stored:Bottom", "IsBottomStored")
public:
    explicit TBounds(const TRectF& ADefaultValue = {});
    void Assign(TPersistent* Source) override;

    float Left() const { return FRect.Left; }
    void SetLeft(float Value);
    float Top() const { return FRect.Top; }
    void SetTop(float Value);
    float Right() const { return FRect.Right; }
    void SetRight(float Value);
    float Bottom() const { return FRect.Bottom; }
    void SetBottom(float Value);
    /// The four values as one rectangle (Left, Top, Right, Bottom); one OnChange for all.
    const TRectF& Rect() const { return FRect; }
    void SetRect(const TRectF& Value);
    const TRectF& DefaultValue() const { return FDefaultValue; }
    void SetDefaultValue(const TRectF& Value) { FDefaultValue = Value; }
    bool Empty() const { return FRect == TRectF(); }
    Q_INVOKABLE bool IsLeftStored() const { return FRect.Left != FDefaultValue.Left; }
    Q_INVOKABLE bool IsTopStored() const { return FRect.Top != FDefaultValue.Top; }
    Q_INVOKABLE bool IsRightStored() const { return FRect.Right != FDefaultValue.Right; }
    Q_INVOKABLE bool IsBottomStored() const { return FRect.Bottom != FDefaultValue.Bottom; }

    /// R grown outwards by these distances (a control's rectangle with its margins).
    TRectF MarginRect(const TRectF& R) const;
    /// R shrunk inwards by these distances (a container's rectangle less its padding).
    TRectF PaddingRect(const TRectF& R) const;

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

protected:
    virtual void DoChange();

private:
    TRectF FRect;
    TRectF FDefaultValue;
    TNotifyEvent FOnChange;
};

/// A control's Size. Setting Width, Height or Size fires OnChange and clears PlatformDefault.
class TControlSize : public TPersistent {
    Q_OBJECT
    // A control's size is written once, as its Width and Height: these two are kept for reading
    // streams that spell it Size.Width and Size.Height.
    Q_PROPERTY(float Width READ Width WRITE SetWidth STORED false)
    Q_PROPERTY(float Height READ Height WRITE SetHeight STORED false)
    Q_PROPERTY(bool PlatformDefault READ PlatformDefault WRITE SetPlatformDefault)
    Q_CLASSINFO("default:PlatformDefault", "false")
public:
    explicit TControlSize(const TSizeF& ADefaultValue = {});
    void Assign(TPersistent* Source) override;

    float Width() const { return FSize.Width; }
    void SetWidth(float Value);
    float Height() const { return FSize.Height; }
    void SetHeight(float Value);
    const TSizeF& Size() const { return FSize; }
    void SetSize(const TSizeF& Value);
    /// Changes the size without firing OnChange; the control does its own bookkeeping.
    void SetSizeWithoutNotification(const TSizeF& Value)
    {
        if (FSize != Value)
            NoteSizeChange(FSize, Value);
        FSize = Value;
    }
    /// True while the size is the platform's default for the control. By default false.
    bool PlatformDefault() const { return FPlatformDefault; }
    void SetPlatformDefault(bool Value);
    const TSizeF& DefaultValue() const { return FDefaultValue; }
    void SetDefaultValue(const TSizeF& Value) { FDefaultValue = Value; }

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

protected:
    virtual void DoChange();

private:
    /// A new height moves the shape stamp too; a new width alone moves only the placement's.
    static void NoteSizeChange(const TSizeF& Old, const TSizeF& New)
    {
        if (Old.Height != New.Height)
            NoteLayoutInputChange();
        else
            NotePlacementChange();
    }
    TSizeF FSize;
    TSizeF FDefaultValue;
    bool FPlatformDefault = false;
    TNotifyEvent FOnChange;
};

// ---------------------------------------------------------------- the alignment engine

/// A non-control parent that aligns controls (a form). Controls ask it to realign when a
/// top-level control moves, resizes, shows, hides or changes its alignment.
class IAlignRoot {
public:
    virtual ~IAlignRoot() = default;
    virtual void Realign() = 0;
    /// The size the root aligns its controls within (its client size), which anchored controls
    /// record when they are placed. A width below zero (the default) means unknown: the controls
    /// then take their anchor rules at the root's next alignment pass.
    virtual TSizeF AlignSize() const { return { -1, -1 }; }
};

/// Aligns the control children of AParent within a parent of AParentWidth x AParentHeight less
/// APadding (nullptr: none), following each child's Align, Margins and Anchors. ALastSize is the
/// parent size of the previous pass (TAlignLayout::Scale reads it; it is updated). AAlignDisabled
/// is the parent's realign-disabled counter: a pass does nothing while it is above zero and holds
/// it raised while it runs, so realign requests from the children being placed are refused.
/// Such a request is remembered, though (a child whose resize handler changed its own size, its
/// margins or its visibility): the pass then runs once more over the children, and requests made
/// during that second run are dropped. Moves made by the pass itself request nothing.
/// ALastSize and AAlignDisabled are AParent's own: when a handler frees AParent the pass stops and
/// touches neither again.
void AlignObjects(TFmxObject* AParent, TBounds* APadding, float AParentWidth, float AParentHeight, TSizeF& ALastSize,
    int32_t& AAlignDisabled);
/// Tells a running pass over AParent's children (see TRealignPassScope) that something asked
/// AParent to realign meanwhile; the pass runs once more when it is done. Nothing when no pass is running.
/// A parent that refuses a realign request because its pass is running calls it.
void NoteRealignRequest(const TFmxObject* AParent);

/// Marks a pass over AParent's children for as long as it lives, so that the realign requests
/// refused meanwhile are remembered (NoteRealignRequest). AlignObjects holds one; a control that
/// lays out its children itself holds one in its DoRealign and runs once more when asked.
class TRealignPassScope {
public:
    explicit TRealignPassScope(const TFmxObject* AParent);
    ~TRealignPassScope();
    TRealignPassScope(const TRealignPassScope&) = delete;
    TRealignPassScope& operator=(const TRealignPassScope&) = delete;
    /// True once when a request came since the last call.
    bool TakeRequest() { return std::exchange(FRequested, false); }

private:
    friend void NoteRealignRequest(const TFmxObject*);
    const TFmxObject* FParent;
    bool FRequested = false;
    TRealignPassScope* FOuter;
};

/// The control children of Parent (any object, a form too) in tab order: by TabOrder, then by
/// child order for controls that never had one set.
QList<TControl*> TabListOf(const TFmxObject* Parent);
/// Every control under Root that Tab can move focus to (visible, enabled, CanFocus, TabStop),
/// depth first, each level in tab order.
QList<TControl*> FocusableControlsInTabOrder(const TFmxObject* Root);

// ---------------------------------------------------------------- TControl

class TControl : public TFmxObject, public IActionClient {
    Q_OBJECT
    Q_PROPERTY(fw::TAlignLayout Align READ Align WRITE SetAlign)
    Q_CLASSINFO("default:Align", "None")
    Q_PROPERTY(fw::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_CLASSINFO("default:Anchors", "[akLeft, akTop]")
    Q_CLASSINFO("stored:Anchors", "IsAnchorsStored")
    Q_PROPERTY(fw::TPosition* Position READ Position WRITE SetPosition)
    // The size is written when it differs from the class's GetDefaultSize; Size.Width and
    // Size.Height are read but never written, so the size appears once.
    Q_PROPERTY(float Width READ Width WRITE SetWidth)
    Q_CLASSINFO("default:Width", "nodefault")
    Q_CLASSINFO("stored:Width", "IsWidthStored")
    Q_PROPERTY(float Height READ Height WRITE SetHeight)
    Q_CLASSINFO("default:Height", "nodefault")
    Q_CLASSINFO("stored:Height", "IsHeightStored")
    Q_PROPERTY(fw::TControlSize* Size READ Size WRITE SetSize)
    Q_PROPERTY(fw::TBounds* Margins READ Margins WRITE SetMargins)
    Q_PROPERTY(fw::TBounds* Padding READ Padding WRITE SetPadding)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "true")
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "true")
    Q_PROPERTY(bool HitTest READ HitTest WRITE SetHitTest)
    Q_CLASSINFO("default:HitTest", "true")
    Q_PROPERTY(float Opacity READ Opacity WRITE SetOpacity)
    Q_CLASSINFO("default:Opacity", "1")
    Q_PROPERTY(bool ClipChildren READ ClipChildren WRITE SetClipChildren)
    Q_CLASSINFO("default:ClipChildren", "false")
    Q_PROPERTY(bool ClipParent READ ClipParent WRITE SetClipParent)
    Q_CLASSINFO("default:ClipParent", "false")
    Q_PROPERTY(bool Locked READ Locked WRITE SetLocked)
    Q_CLASSINFO("default:Locked", "false")
    Q_PROPERTY(qint16 Cursor READ Cursor WRITE SetCursor)
    Q_CLASSINFO("default:Cursor", "0") // crDefault
    Q_PROPERTY(float RotationAngle READ RotationAngle WRITE SetRotationAngle)
    Q_CLASSINFO("default:RotationAngle", "0")
    Q_PROPERTY(fw::TPosition* RotationCenter READ RotationCenter WRITE SetRotationCenter)
    Q_PROPERTY(fw::TPosition* Scale READ Scale WRITE SetScale)
    Q_PROPERTY(bool CanFocus READ CanFocus WRITE SetCanFocus)
    Q_CLASSINFO("default:CanFocus", "false") // controls that take focus re-declare it
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_CLASSINFO("default:TabStop", "true")
    // Only a tab order that was assigned is written; the computed one follows the child order.
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_CLASSINFO("default:TabOrder", "nodefault")
    Q_CLASSINFO("stored:TabOrder", "IsTabOrderStored")
    Q_PROPERTY(bool AutoCapture READ AutoCapture WRITE SetAutoCapture)
    Q_CLASSINFO("default:AutoCapture", "false")
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    // ShowHint is written only when the control does not take its parent's.
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_CLASSINFO("default:ShowHint", "nodefault")
    Q_CLASSINFO("stored:ShowHint", "IsShowHintStored")
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_CLASSINFO("default:ParentShowHint", "true")
    Q_PROPERTY(fw::TBasicAction* Action READ Action WRITE SetAction)
    Q_PROPERTY(fw::TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
    Q_PROPERTY(fw::TNotifyEvent OnDblClick READ OnDblClick WRITE SetOnDblClick)
    Q_PROPERTY(fw::TTapEvent OnTap READ OnTap WRITE SetOnTap)
    Q_PROPERTY(fw::TMouseEvent OnMouseDown READ OnMouseDown WRITE SetOnMouseDown)
    Q_PROPERTY(fw::TMouseMoveEvent OnMouseMove READ OnMouseMove WRITE SetOnMouseMove)
    Q_PROPERTY(fw::TMouseEvent OnMouseUp READ OnMouseUp WRITE SetOnMouseUp)
    Q_PROPERTY(fw::TMouseWheelEvent OnMouseWheel READ OnMouseWheel WRITE SetOnMouseWheel)
    Q_PROPERTY(fw::TNotifyEvent OnMouseEnter READ OnMouseEnter WRITE SetOnMouseEnter)
    Q_PROPERTY(fw::TNotifyEvent OnMouseLeave READ OnMouseLeave WRITE SetOnMouseLeave)
    Q_PROPERTY(fw::TKeyEvent OnKeyDown READ OnKeyDown WRITE SetOnKeyDown)
    Q_PROPERTY(fw::TKeyEvent OnKeyUp READ OnKeyUp WRITE SetOnKeyUp)
    Q_PROPERTY(fw::TNotifyEvent OnEnter READ OnEnter WRITE SetOnEnter)
    Q_PROPERTY(fw::TNotifyEvent OnExit READ OnExit WRITE SetOnExit)
    Q_PROPERTY(fw::TNotifyEvent OnResize READ OnResize WRITE SetOnResize)
    Q_PROPERTY(fw::TNotifyEvent OnResized READ OnResized WRITE SetOnResized)
    Q_PROPERTY(fw::TOnPaintEvent OnPaint READ OnPaint WRITE SetOnPaint)
    Q_PROPERTY(fw::TOnPaintEvent OnPainting READ OnPainting WRITE SetOnPainting)
    Q_PROPERTY(fw::TGestureEvent OnGesture READ OnGesture WRITE SetOnGesture)
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    // ---- tree
    /// The parent when it is a control, else nullptr (a form or no parent).
    TControl* ParentControl() const { return FParentControl; }
    /// The control children, in child (z-) order.
    const QList<TControl*>& Controls() const;
    TControl* Controls(int32_t Index) const;
    int32_t ControlsCount() const { return int32_t(Controls().size()); }
    /// Whether a control child has an alignment or anchors for the alignment pass to follow.
    bool HasAlignedChildren() const;
    /// The root's scene (the form painting this tree), or nullptr.
    IScene* Scene() const;

    /// Starts loading the parts of the control that a parent's layout pass reads (its state,
    /// bounds, margins and padding), so that a pass over thousands of children can ask a few
    /// children ahead instead of waiting on memory for each one.
    void PrefetchLayoutState() const
    {
        const char* Line = reinterpret_cast<const char*>(this);
        const char* End = reinterpret_cast<const char*>(FPadding.get() + 1);
        for (; Line < End; Line += 64)
            Prefetch(Line);
        Prefetch(&FHasEffects);
    }

    // ---- geometry
    /// Top-left corner in the parent's coordinates. By default (0,0).
    TPosition* Position() const { return FPosition.get(); }
    void SetPosition(TPosition* Value) { FPosition->Assign(Value); }
    /// By default 50 x 50 (GetDefaultSize).
    float Width() const { return FSize->Width(); }
    void SetWidth(float Value);
    float Height() const { return FSize->Height(); }
    void SetHeight(float Value);
    TControlSize* Size() const { return FSize.get(); }
    void SetSize(TControlSize* Value) { FSize->Assign(Value); }
    void SetSize(float AWidth, float AHeight);
    void SetSize(const TSizeF& Value) { SetSize(Value.Width, Value.Height); }
    /// Moves and sizes the control at once. Synchronous: when the size changed it runs Resize
    /// (OnResize), the control's own realign and DoResized (OnResized); then, when anything
    /// changed, the parent's realign; all before returning. Sizes below zero count as zero.
    virtual void SetBounds(float X, float Y, float AWidth, float AHeight);
    /// Position and size in the parent's coordinates (scale and rotation not applied).
    TRectF BoundsRect() const;
    void SetBoundsRect(const TRectF& Value);
    /// (0, 0, Width, Height).
    TRectF LocalRect() const { return { 0, 0, Width(), Height() }; }
    /// The bounding box of LocalRect in scene coordinates.
    TRectF AbsoluteRect() const;
    /// Stream rules: the size is written when it differs from GetDefaultSize.
    Q_INVOKABLE bool IsWidthStored() const { return Width() != GetDefaultSize().Width; }
    Q_INVOKABLE bool IsHeightStored() const { return Height() != GetDefaultSize().Height; }

    /// Position, scale and rotation of this control in its parent's coordinates.
    const TMatrix& LocalMatrix() const { return FLocalMatrix; }
    /// Local to scene coordinates: the local matrices of this control and its control ancestors.
    const TMatrix& AbsoluteMatrix() const;
    const TMatrix& InvertedAbsoluteMatrix() const;
    TPointF LocalToAbsolute(const TPointF& P) const;
    TRectF LocalToAbsolute(const TRectF& R) const;
    TPointF AbsoluteToLocal(const TPointF& P) const;
    TRectF AbsoluteToLocal(const TRectF& R) const;
    /// P, local to this control, in Dest's local coordinates (scene coordinates for nullptr).
    TPointF ConvertLocalPointTo(const TControl* Dest, const TPointF& P) const;
    TPointF ConvertLocalPointFrom(const TControl* Source, const TPointF& P) const;
    /// True when the scene point lies inside the control (see PointInObjectLocal).
    bool PointInObject(float X, float Y) const;
    /// True when the local point lies inside LocalRect: left and top edges in, right and
    /// bottom edges out. Shapes and components may refine it.
    virtual bool PointInObjectLocal(float X, float Y) const;

    /// Degrees, clockwise, about RotationCenter. By default 0.
    float RotationAngle() const { return FRotationAngle; }
    void SetRotationAngle(float Value);
    /// Relative to the size: (0.5, 0.5), the default, is the middle.
    TPosition* RotationCenter() const { return FRotationCenter.get(); }
    void SetRotationCenter(TPosition* Value) { FRotationCenter->Assign(Value); }
    /// Scales the control and its children about its top-left corner. By default (1, 1).
    TPosition* Scale() const { return FScale.get(); }
    void SetScale(TPosition* Value) { FScale->Assign(Value); }

    // ---- alignment
    /// By default None. Setting it sets Anchors to AnchorAlign(Value) and realigns the parent.
    TAlignLayout Align() const { return FAlign; }
    virtual void SetAlign(TAlignLayout Value);
    /// By default left and top. A control that is not aligned keeps its distance to each anchored
    /// edge of its parent when the parent resizes; with neither side of an axis anchored its centre
    /// moves in proportion. The distances are those of the control's bounds and its parent's size
    /// when the bounds, the anchors or the parent were last set by anything but an alignment pass,
    /// so a control moved while its parent is updating or hidden follows the parent's later resize.
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors Value);
    /// Stream rule: anchors that merely follow from Align are not written.
    Q_INVOKABLE bool IsAnchorsStored() const { return FAnchors != AnchorAlign(FAlign); }
    /// Space kept around the control when its parent aligns it. By default 0; changes realign the
    /// parent.
    TBounds* Margins() const { return FMargins.get(); }
    void SetMargins(TBounds* Value) { FMargins->Assign(Value); }
    /// Space kept inside the control for its aligned children. By default 0; changes realign.
    TBounds* Padding() const { return FPadding.get(); }
    void SetPadding(TBounds* Value) { FPadding->Assign(Value); }
    /// Aligns the children now unless realigning is disabled, the control is updating or loading
    /// (then it is remembered and done by EndUpdate or Loaded) or a realign is already running
    /// (a request made while the alignment pass over the children runs makes it run once more).
    void Realign();
    /// The realign-disabled counter; above zero while an alignment pass runs.
    int32_t DisableAlignCount() const { return FDisableAlign; }
    /// Holds realigning and repainting of this control and its descendants until the matching
    /// EndUpdate, which realigns what was held.
    virtual void BeginUpdate();
    virtual void EndUpdate();
    /// True inside BeginUpdate/EndUpdate of this control or of a control ancestor.
    bool IsUpdating() const;

    // ---- state
    /// By default true. Hiding a control frees the space it took when aligned and takes focus
    /// from it and its descendants.
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool Value);
    /// True when this control and every control ancestor are visible.
    bool ParentedVisible() const;
    /// By default true. A disabled control and its descendants take no pointer input and no focus.
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);
    /// True when this control and every control ancestor are enabled.
    bool AbsoluteEnabled() const;
    /// Whether ObjectAtPoint can return this control. By default true.
    bool HitTest() const { return FHitTest; }
    void SetHitTest(bool Value) { FHitTest = Value; }
    /// 0..1, by default 1. Painting uses AbsoluteOpacity, which multiplies the control ancestors'
    /// (except while a control paints the source image of its effects: it and its ancestors then
    /// count as opaque, and the effects are drawn at its AbsoluteOpacity instead). While a control
    /// paints, its canvas's GlobalOpacity is its AbsoluteOpacity, so everything it draws (Paint,
    /// OnPaint, its effects) fades with it: paint code passes opacities relative to the control,
    /// 1 for as opaque as the control is, never AbsoluteOpacity again.
    float Opacity() const { return FOpacity; }
    void SetOpacity(float Value);
    float AbsoluteOpacity() const;
    /// Clip the children's painting and hit testing to LocalRect. By default false.
    bool ClipChildren() const { return FClipChildren; }
    void SetClipChildren(bool Value);
    /// Kept for streams; this framework does not cut controls out of their parent. By default false.
    bool ClipParent() const { return FClipParent; }
    void SetClipParent(bool Value) { FClipParent = Value; }
    /// Kept for streams and design-time code. By default false.
    bool Locked() const { return FLocked; }
    void SetLocked(bool Value) { FLocked = Value; }
    /// By default crDefault.
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value) { FCursor = Value; }

    // ---- focus
    /// Whether the control can take keyboard focus. By default false (input controls set it).
    bool CanFocus() const { return FCanFocus; }
    void SetCanFocus(bool Value);
    /// Whether Tab stops on the control. By default true.
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value) { FTabStop = Value; }
    /// The control's place in its parent's tab list. Setting it moves the control there and
    /// renumbers its siblings, as the original's tab list does.
    int32_t TabOrder() const;
    void SetTabOrder(int32_t Value);
    /// Stream rule: true once a tab order was assigned.
    Q_INVOKABLE bool IsTabOrderStored() const { return FTabOrder >= 0; }
    /// The control children in tab order.
    QList<TControl*> GetTabList() const { return TabListOf(this); }
    /// Takes keyboard focus through the root when the control can (CanFocus, visible, enabled).
    void SetFocus();
    /// Gives focus up when this control has it.
    void ResetFocus();
    bool IsFocused() const;

    // ---- hints (shown by the form, framework/Hints.h)
    /// The text shown in a hint while the pointer rests on the control. Empty by default: the
    /// hint of the nearest ancestor that has one shows instead.
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& Value) { FHint = Value; }
    /// Whether the control shows hints: its own setting, or its parent control's while
    /// ParentShowHint holds. False by default. Setting it stops taking the parent's.
    bool ShowHint() const;
    void SetShowHint(bool Value);
    /// Whether ShowHint follows the parent control. By default true.
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool Value) { FParentShowHint = Value; }
    /// Stream rule: ShowHint is written once the control has its own.
    Q_INVOKABLE bool IsShowHintStored() const { return !FParentShowHint; }

    // ---- pointer state
    /// True between DoMouseEnter and DoMouseLeave.
    bool IsMouseOver() const { return FIsMouseOver; }
    /// True between a left MouseDown and the MouseUp.
    bool Pressed() const { return FPressed; }
    void SetPressed(bool Value) { FPressed = Value; }
    /// Capture the pointer on MouseDown until MouseUp. By default true.
    bool AutoCapture() const { return FAutoCapture; }
    void SetAutoCapture(bool Value) { FAutoCapture = Value; }
    void Capture();
    void ReleaseCapture();
    /// Drops this control and its descendants from the root's focus, capture and hover. Runs when
    /// the control is freed or leaves its parent.
    void ClearRootReferences();

    // ---- painting
    /// Marks the control's area of the scene for repainting (nothing without a scene).
    void Repaint();
    /// Marks ARect (local coordinates) for repainting.
    void InvalidateRect(const TRectF& ARect);
    /// Renders the control and its children into ARect of ACanvas, whatever its position: its
    /// LocalRect is mapped onto ARect. AParent is accepted for the original's signature and unused.
    void PaintTo(TCanvas* ACanvas, const TRectF& ARect, TFmxObject* AParent = nullptr);
    /// Paints the control and its children where they are in the scene: each control's matrix is
    /// its AbsoluteMatrix times SceneMatrix. Forms call it for their top-level controls.
    void PaintInScene(TCanvas* ACanvas, const TMatrix& SceneMatrix = TMatrix());
    /// A new bitmap of the control's size showing the control and its children on a transparent
    /// background, painted with no window. The caller owns it.
    TBitmap* MakeScreenshot();
    /// The canvas the control is being painted on, else the scene's canvas, else nullptr.
    TCanvas* Canvas() const;

    // ---- effects (TEffect children; these three are defined in Effects.cpp)
    /// Drops the cached images of the effects of this control and of its control ancestors, whose
    /// look depends on this control's pixels, and marks their effect areas for repainting.
    /// Repaint and InvalidateRect call it.
    void UpdateEffects();
    /// DrawingRect grown to cover what the control's enabled effects paint around it: where the
    /// control's drawing can show. Repaint renews that area, and a paint limited to an update
    /// rectangle draws the control when that area meets the rectangle.
    TRectF EffectsRect() const;
    /// Paints the control and its children with AMatrix as PaintTo does, but without this
    /// control's own effects: the image its effects are made from.
    void PaintWithoutEffects(TCanvas* ACanvas, const TMatrix& AMatrix);

    // ---- hit testing
    /// The topmost visible, enabled, hit-testable control at the scene point among this control
    /// and its descendants (children last first, this control last), or nullptr. Invisible and
    /// disabled controls hide their descendants too; HitTest false only skips the control itself.
    virtual TControl* ObjectAtPoint(const TPointF& AScenePoint);

    // ---- input hooks, called by the form in local coordinates
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y);
    virtual void MouseMove(TShiftState Shift, float X, float Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y);
    /// A press and release over the control: DblClick after a down with ssDouble, else Click for
    /// the left button.
    virtual void MouseClick(TMouseButton Button, TShiftState Shift, float X, float Y);
    virtual void MouseWheel(TShiftState Shift, int32_t WheelDelta, bool& Handled);
    /// The left button went down on Pressed, a descendant that did not capture the pointer, at
    /// PressPoint, and the pointer has moved to ScenePoint (both scene coordinates). A control
    /// that drags its content along (a pager, say) returns true to take the drag over from there:
    /// the form then gives it the capture and the rest of the drag, and the press makes no click.
    /// The taker handles this move itself; a control that refuses changes nothing. By default
    /// false.
    virtual bool TakePointer(TControl* Pressed, const TPointF& PressPoint, const TPointF& ScenePoint);
    virtual void KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift);
    virtual void KeyUp(uint16_t& Key, QChar& KeyChar, TShiftState Shift);
    /// Offers a dialog key (Return, Escape, accelerators) to the visible, enabled children, last
    /// first, until one clears Key to 0.
    virtual void DialogKey(uint16_t& Key, TShiftState Shift);
    virtual void Click();
    virtual void DblClick();
    virtual void Tap(const TPointF& Point);
    /// Fires OnGesture; an unhandled gesture goes on to the parent control.
    virtual void CMGesture(TGestureEventInfo& EventInfo);
    /// The form calls these when focus arrives and leaves.
    virtual void DoEnter();
    virtual void DoExit();
    virtual void DoMouseEnter();
    virtual void DoMouseLeave();

    // ---- events
    TNotifyEvent OnResize() const { return FOnResize; }
    void SetOnResize(const TNotifyEvent& Value) { FOnResize = Value; }
    const TNotifyEvent& OnResized() const { return FOnResized; }
    void SetOnResized(const TNotifyEvent& Value) { FOnResized = Value; }
    TOnPaintEvent OnPaint() const { return FOnPaint; }
    void SetOnPaint(const TOnPaintEvent& Value) { FOnPaint = Value; }
    TOnPaintEvent OnPainting() const { return FOnPainting; }
    void SetOnPainting(const TOnPaintEvent& Value) { FOnPainting = Value; }
    TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(const TNotifyEvent& Value) { FOnClick = Value; }
    TNotifyEvent OnDblClick() const { return FOnDblClick; }
    void SetOnDblClick(const TNotifyEvent& Value) { FOnDblClick = Value; }
    TTapEvent OnTap() const { return FOnTap; }
    void SetOnTap(const TTapEvent& Value) { FOnTap = Value; }
    TMouseEvent OnMouseDown() const { return FOnMouseDown; }
    void SetOnMouseDown(const TMouseEvent& Value) { FOnMouseDown = Value; }
    TMouseMoveEvent OnMouseMove() const { return FOnMouseMove; }
    void SetOnMouseMove(const TMouseMoveEvent& Value) { FOnMouseMove = Value; }
    TMouseEvent OnMouseUp() const { return FOnMouseUp; }
    void SetOnMouseUp(const TMouseEvent& Value) { FOnMouseUp = Value; }
    TMouseWheelEvent OnMouseWheel() const { return FOnMouseWheel; }
    void SetOnMouseWheel(const TMouseWheelEvent& Value) { FOnMouseWheel = Value; }
    TNotifyEvent OnMouseEnter() const { return FOnMouseEnter; }
    void SetOnMouseEnter(const TNotifyEvent& Value) { FOnMouseEnter = Value; }
    TNotifyEvent OnMouseLeave() const { return FOnMouseLeave; }
    void SetOnMouseLeave(const TNotifyEvent& Value) { FOnMouseLeave = Value; }
    TKeyEvent OnKeyDown() const { return FOnKeyDown; }
    void SetOnKeyDown(const TKeyEvent& Value) { FOnKeyDown = Value; }
    TKeyEvent OnKeyUp() const { return FOnKeyUp; }
    void SetOnKeyUp(const TKeyEvent& Value) { FOnKeyUp = Value; }
    TNotifyEvent OnEnter() const { return FOnEnter; }
    void SetOnEnter(const TNotifyEvent& Value) { FOnEnter = Value; }
    TNotifyEvent OnExit() const { return FOnExit; }
    void SetOnExit(const TNotifyEvent& Value) { FOnExit = Value; }
    TGestureEvent OnGesture() const { return FOnGesture; }
    void SetOnGesture(const TGestureEvent& Value) { FOnGesture = Value; }

    void Loaded() override;

    // ---- actions (framework/Actions.h)
    /// By default none. Setting one makes a link of GetActionLinkClass, takes the action's state
    /// through ActionChange and registers the control for idle updates; a click then executes
    /// the action (unless OnClick is a handler of its own). The link forgets a freed action.
    TBasicAction* Action() const;
    void SetAction(TBasicAction* Value);
    TActionLink* ActionLink() const { return FActionLink.get(); }
    /// Runs the action's update (its OnUpdate); the application calls it when it goes idle.
    void InitiateAction() override;

protected:
    /// Draws the control itself in local coordinates on Canvas(). Does nothing here.
    virtual void Paint() { }
    /// Runs before Paint; fires OnPainting.
    virtual void Painting();
    /// Runs after the children are painted.
    virtual void AfterPaint() { }
    /// The local area the control's own drawing covers: LocalRect, unless it draws beyond its
    /// bounds (a focus ring's outer ring, a path at its own coordinates, unwrapped text wider than
    /// itself). Only a parent that clips its children cuts a control's drawing to its bounds, so
    /// a partial paint must know the whole area to give the pixels a full paint gives.
    virtual TRectF DrawingRect() const { return LocalRect(); }
    /// Runs first when the size changed; fires OnResize.
    virtual void Resize();
    /// Runs after Resize and the control's own realign; fires OnResized.
    virtual void DoResized();
    /// Resize, own realign, DoResized: what a size change sets off before the parent realigns.
    void HandleSizeChanged();
    /// Resize, then the control's own realign unless the resize freed it: the part of a size
    /// change before OnResized, which a control may run as one piece of work of its own.
    virtual void ResizeAndRealign();
    /// Aligns the children (AlignObjects with this control's padding and size).
    virtual void DoRealign();
    /// The size the children are aligned and anchored within: the control's size here; a parent
    /// that aligns its children against another size (a scroll box's content) says so.
    virtual TSizeF ChildrenAlignSize() const { return { Width(), Height() }; }
    /// The size a new control takes. Constructors cannot dispatch to overrides, so a subclass
    /// with another default calls SetSize(GetDefaultSize()) in its own constructor.
    virtual TSizeF GetDefaultSize() const { return { 50, 50 }; }
    virtual void VisibleChanged() { }
    /// Runs on every descendant when an ancestor's Visible changed.
    virtual void AncestorVisibleChanged(bool AVisible);
    virtual void EnabledChanged() { }
    /// The link class SetAction makes: TControlActionLink here.
    virtual TActionLinkClass GetActionLinkClass() const;
    /// Takes the state of Sender (a TCustomAction): Enabled and Visible, and the caption, image
    /// index and checked state for controls implementing ICaption, IGlyph or IIsChecked. With
    /// CheckDefaults only values the control still has at their defaults are replaced.
    virtual void ActionChange(TBasicAction* Sender, bool CheckDefaults);
    /// Runs after Position, Scale, RotationAngle or RotationCenter changed the local matrix.
    virtual void MatrixChanged();

    /// Paints the visible control children in child order, each with its local matrix applied to
    /// AMatrix, inside this control's clip. A control whose children only describe something it
    /// draws itself overrides it to paint none.
    virtual void PaintChildren(TCanvas* ACanvas, const TMatrix& AMatrix);
    /// For a control that paints only some of its children: paints AChild as PaintChildren does.
    static void PaintChild(TControl* AChild, TCanvas* ACanvas, const TMatrix& AMatrix)
    {
        AChild->PaintInternal(ACanvas, AChild->FLocalMatrix * AMatrix);
    }

    void ParentChanged() override;
    void DoAddObject(TFmxObject* AObject) override;
    void DoInsertObject(int32_t AIndex, TFmxObject* AObject) override;
    void DoRemoveObject(TFmxObject* AObject) override;
    void ChildrenOrderChanged() override;

    /// The parent's realign: a control parent's Realign, or a form's through IAlignRoot.
    void RealignParent();
    /// For a control that lays out its children itself: places AChild as the alignment pass
    /// does, so that the move asks this control for no realign of its own.
    static void PlaceChild(TControl* AChild, float X, float Y, float AWidth, float AHeight)
    {
        AChild->PlaceFromAlign(X, Y, AWidth, AHeight);
    }

private:
    friend void AlignObjects(TFmxObject*, TBounds*, float, float, TSizeF&, int32_t&);
    friend QList<TControl*> TabListOf(const TFmxObject*);

    void PositionChanged(TObject* Sender);
    void SizeChanged(TObject* Sender);
    void ScaleChanged(TObject* Sender);
    void MarginsChanged(TObject* Sender);
    void PaddingChanged(TObject* Sender);
    void ApplyBounds(float X, float Y, float AWidth, float AHeight);
    void UpdateLocalMatrix();
    void InvalidateAbsolute();
    void PaintInternal(TCanvas* ACanvas, const TMatrix& AMatrix);
    /// Whether the control's own drawing, painted with AMatrix, can show in AUpdateRect (an empty
    /// one stands for the whole device).
    bool DrawsInto(const TRectF& AUpdateRect, const TMatrix& AMatrix) const;
    /// Paints the enabled effects under the control (Effects.cpp).
    void PaintEffects(TCanvas* ACanvas, const TMatrix& AMatrix);
    void RealignHeldDescendants();
    void InvalidateControls() { FControlsValid = false; }
    bool NeedsParentAlign() const;
    /// Moves the control for its parent's alignment pass without recapturing its anchor rules
    /// and without asking the parent to realign again.
    void PlaceFromAlign(const TRectF& R)
    {
        PlaceFromAlign(R.Left, R.Top, std::max(0.0f, R.Width()), std::max(0.0f, R.Height()));
    }
    void PlaceFromAlign(float X, float Y, float AWidth, float AHeight);
    /// Takes the anchor rules from the current bounds and the parent's current align size (left
    /// to the parent's next pass while loading or when the parent cannot tell its size).
    void RecordAnchorRules();
    /// The bounds asked for are those applied, exactly, and the sub-objects still hold them.
    bool AsksForAppliedBounds(float X, float Y, float AWidth, float AHeight) const
    {
        const auto SameBits = [](float A, float B) { return std::bit_cast<uint32_t>(A) == std::bit_cast<uint32_t>(B); };
        return !FAnchorMove && X == FAppliedPosition.X && Y == FAppliedPosition.Y && AWidth == FAppliedSize.Width
            && AHeight == FAppliedSize.Height && SameBits(FPosition->X(), FAppliedPosition.X)
            && SameBits(FPosition->Y(), FAppliedPosition.Y) && SameBits(FSize->Width(), FAppliedSize.Width)
            && SameBits(FSize->Height(), FAppliedSize.Height);
    }

    // What a grid pass reads of every child, declared together so that it shares few cache lines.
    bool FVisible = true;
    bool FCanFocus = false;
    TAlignLayout FAlign = TAlignLayout::None;
    TAnchors FAnchors = AnchorAlignNone;
    int32_t FTabOrder = -1; // -1: after every sibling that has one, in child order
    // The bounds last applied, so that Position and Size sub-object changes can tell what moved.
    TPointF FAppliedPosition;
    TSizeF FAppliedSize;
    TNotifyEvent FOnResized;
    TEmbedded<TPosition> FPosition;
    TEmbedded<TControlSize> FSize;
    TEmbedded<TBounds> FMargins;
    TEmbedded<TBounds> FPadding;
    TEmbedded<TPosition> FScale;
    TEmbedded<TPosition> FRotationCenter;

    TControl* FParentControl = nullptr;
    mutable QList<TControl*> FControls;
    mutable bool FControlsValid = true;
    mutable int32_t FControlsChildCount = 0;

    TMatrix FLocalMatrix;
    mutable TMatrix FAbsoluteMatrix;
    mutable TMatrix FInvAbsoluteMatrix;
    mutable bool FAbsoluteValid = false;
    float FRotationAngle = 0;

    // Anchor rules: the bounds and the parent size they were taken at; taken when the control is
    // placed by anything but its parent's alignment pass (RecordAnchorRules), else by that pass.
    TRectF FAnchorOrigin;
    TSizeF FAnchorParentSize;
    bool FAnchorRulesValid = false;
    // Set by PlaceFromAlign for the one SetBounds it calls, which clears it on entry: moves made
    // by handlers that this SetBounds runs count as the application's own.
    bool FAnchorMove = false;

    int32_t FDisableAlign = 0;
    int32_t FUpdating = 0;
    bool FNeedAlign = false;
    bool FRealigning = false;
    TSizeF FLastAlignSize;
    // The structure stamp at which no child had an alignment or anchors: a parent of thousands
    // is asked on every realign, and the answer stands while the structure does.
    mutable uint64_t FUnalignedChildrenStamp = ~uint64_t(0);

    bool FEnabled = true;
    bool FHitTest = true;
    float FOpacity = 1;
    bool FClipChildren = false;
    bool FClipParent = false;
    bool FLocked = false;
    TCursor FCursor = crDefault;

    bool FTabStop = true;
    bool FIsMouseOver = false;
    bool FPressed = false;
    bool FDoubleClick = false;
    bool FAutoCapture = false;

    TCanvas* FPaintCanvas = nullptr;
    // Set once an effect joins the children, so controls without effects skip looking for them.
    bool FHasEffects = false;
    // True while the control paints the source image of its own effects.
    bool FSkipEffects = false;
    // True while a move or an opacity change repaints: the effects' images stay valid.
    bool FKeepOwnEffects = false;
    // The EffectsRect the last Repaint renewed, so that a change that narrows the drawing also
    // renews where it reached before.
    TRectF FRepaintedRect;

    TNotifyEvent FOnResize;
    TOnPaintEvent FOnPaint;
    TOnPaintEvent FOnPainting;
    TNotifyEvent FOnClick;
    TNotifyEvent FOnDblClick;
    TTapEvent FOnTap;
    TMouseEvent FOnMouseDown;
    TMouseMoveEvent FOnMouseMove;
    TMouseEvent FOnMouseUp;
    TMouseWheelEvent FOnMouseWheel;
    TNotifyEvent FOnMouseEnter;
    TNotifyEvent FOnMouseLeave;
    TKeyEvent FOnKeyDown;
    TKeyEvent FOnKeyUp;
    TNotifyEvent FOnEnter;
    TNotifyEvent FOnExit;
    TGestureEvent FOnGesture;

    std::unique_ptr<TActionLink> FActionLink;

    QString FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
};

} // namespace fw
