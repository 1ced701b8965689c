#pragma once
// The advanced button's module: the button with its badge settings, text offsets and action
// link. The palette it shares with every component is in Quarvel.ButtonStyle.h.

#include "controls/Quarvel.Badge.h"
#include "controls/Quarvel.ButtonStyle.h"
#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.Types.h"

#include "framework/Actions.h"
#include "framework/Controls.h"
#include "framework/Types.h"

#include <QList>

#include <memory>

namespace fw {
class TCanvas;
class TFont;
class TGlowEffect;
class TImageLink;
class TMessageBase;
class TTabControl;
class IScene;
} // namespace fw

namespace Quarvel {

class TQuarvelStyleController;

// ---------------------------------------------------------------- the advanced button

class TQuarvelAdvancedButton;

/// The badge a button shows: copied into the button's own badge whenever a value changes.
class TQuarvelButtonBadgeSettings : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(uint BadgeColor READ BadgeColor WRITE SetBadgeColor)
    Q_CLASSINFO("default:BadgeColor", "$FFFF0000")
    Q_PROPERTY(Quarvel::BadgeEnums::TBadgePosition Position READ Position WRITE SetPosition)
    Q_CLASSINFO("default:Position", "bpTopRight")
    Q_PROPERTY(float OffsetX READ OffsetX WRITE SetOffsetX)
    Q_CLASSINFO("default:OffsetX", "8")
    Q_PROPERTY(float OffsetY READ OffsetY WRITE SetOffsetY)
    Q_CLASSINFO("default:OffsetY", "-8")
    Q_PROPERTY(bool PulsateEnabled READ PulsateEnabled WRITE SetPulsateEnabled)
    Q_CLASSINFO("default:PulsateEnabled", "false")
    Q_PROPERTY(int PulsateCount READ PulsateCount WRITE SetPulsateCount)
    Q_CLASSINFO("default:PulsateCount", "0")
public:
    explicit TQuarvelButtonBadgeSettings(TQuarvelAdvancedButton* AOwner = nullptr);
    /// From other badge settings: all seven values, then one OnChange.
    void Assign(fw::TPersistent* Source) override;
    fw::TPersistent* GetOwner() const override;

    /// By default empty; the badge shows only a text other than "" and "0".
    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    /// By default $FFFF0000.
    fw::TAlphaColor BadgeColor() const { return FBadgeColor; }
    void SetBadgeColor(fw::TAlphaColor Value);
    /// By default bpTopRight.
    TBadgePosition Position() const { return FPosition; }
    void SetPosition(TBadgePosition Value);
    /// By default 8 and -8.
    float OffsetX() const { return FOffsetX; }
    void SetOffsetX(float Value);
    float OffsetY() const { return FOffsetY; }
    void SetOffsetY(float Value);
    /// By default false; the badge pulses only while the button is enabled and visible.
    bool PulsateEnabled() const { return FPulsateEnabled; }
    void SetPulsateEnabled(bool Value);
    /// By default 0 (endless).
    int32_t PulsateCount() const { return FPulsateCount; }
    void SetPulsateCount(int32_t Value);

    /// Called with the settings as Sender after every change.
    fw::TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const fw::TNotifyEvent& Value) { FOnChange = Value; }

private:
    void Changed();

    TQuarvelAdvancedButton* FOwner = nullptr;
    QString FText;
    fw::TAlphaColor FBadgeColor = 0xFFFF0000;
    TBadgePosition FPosition = TBadgePosition::bpTopRight;
    float FOffsetX = 8;
    float FOffsetY = -8;
    bool FPulsateEnabled = false;
    int32_t FPulsateCount = 0;
    fw::TNotifyEvent FOnChange;
};

/// Distances that move the text rectangle's edges inwards.
class TQuarvelTextOffset : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(float Top READ Top WRITE SetTop)
    Q_CLASSINFO("default:Top", "0")
    Q_PROPERTY(float Bottom READ Bottom WRITE SetBottom)
    Q_CLASSINFO("default:Bottom", "0")
    Q_PROPERTY(float Left READ Left WRITE SetLeft)
    Q_CLASSINFO("default:Left", "0")
    Q_PROPERTY(float Right READ Right WRITE SetRight)
    Q_CLASSINFO("default:Right", "0")
public:
    explicit TQuarvelTextOffset(TQuarvelAdvancedButton* AOwner = nullptr);
    /// From other text offsets: the four values, then one OnChange.
    void Assign(fw::TPersistent* Source) override;
    fw::TPersistent* GetOwner() const override;

    /// By default 0 each.
    float Top() const { return FTop; }
    void SetTop(float Value);
    float Bottom() const { return FBottom; }
    void SetBottom(float Value);
    float Left() const { return FLeft; }
    void SetLeft(float Value);
    float Right() const { return FRight; }
    void SetRight(float Value);
    /// Whether any offset differs from 0 by more than 0.001.
    bool IsSet() const;

    fw::TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const fw::TNotifyEvent& Value) { FOnChange = Value; }

private:
    void SetField(float& Field, float Value);

    TQuarvelAdvancedButton* FOwner = nullptr;
    float FTop = 0;
    float FBottom = 0;
    float FLeft = 0;
    float FRight = 0;
    fw::TNotifyEvent FOnChange;
};

/// The link between a button and its action: Enabled and Visible follow the action while the
/// button still shows the action's values.
class TQuarvelButtonActionLink : public fw::TActionLink {
    Q_OBJECT
public:
    using fw::TActionLink::TActionLink;
    /// The framework's update, then the client's Enabled and Visible from the action.
    bool Update() override;
    bool IsEnabledLinked() override;
    bool IsVisibleLinked() override;
    void SetEnabled(bool Value) override;
    void SetVisible(bool Value) override;
    TQuarvelAdvancedButton* Client() const { return FClient; }

protected:
    void AssignClient(fw::TObject* AClient) override;

private:
    TQuarvelAdvancedButton* FClient = nullptr;
};

/// The suite's push button. It draws everything itself: a rounded body in one of nineteen styles,
/// plain or marked-up text, an optional image, a floating badge and a glow for hover, press,
/// focus and selection. Buttons sharing a GroupName under one parent form a toggle group.
class TQuarvelAdvancedButton : public fw::TControl, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_MOC_INCLUDE("framework/Canvas.h")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle ButtonStyle READ ButtonStyle WRITE SetButtonStyle)
    Q_CLASSINFO("default:ButtonStyle", "bsPrimary")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonSize ButtonSize READ ButtonSize WRITE SetButtonSize)
    Q_CLASSINFO("default:ButtonSize", "bsDefault")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonLayout ButtonLayout READ ButtonLayout WRITE SetButtonLayout)
    Q_CLASSINFO("default:ButtonLayout", "blTextOnly")
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_CLASSINFO("default:Text", "Button")
    Q_PROPERTY(QString HTMLText READ HTMLText WRITE SetHTMLText)
    Q_PROPERTY(bool UseHTMLText READ UseHTMLText WRITE SetUseHTMLText)
    Q_CLASSINFO("default:UseHTMLText", "false")
    Q_PROPERTY(fw::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(fw::TTextAlign TextAlign READ TextAlign WRITE SetTextAlign)
    Q_CLASSINFO("default:TextAlign", "Center")
    Q_PROPERTY(fw::TTextAlign VertTextAlign READ VertTextAlign WRITE SetVertTextAlign)
    Q_CLASSINFO("default:VertTextAlign", "Center")
    Q_PROPERTY(Quarvel::TQuarvelImageSettings* ImageSettings READ ImageSettings WRITE SetImageSettings)
    Q_PROPERTY(Quarvel::TQuarvelButtonBadgeSettings* BadgeSettings READ BadgeSettings WRITE SetBadgeSettings)
    Q_PROPERTY(Quarvel::TQuarvelTextOffset* TextOffset READ TextOffset WRITE SetTextOffset)
    Q_PROPERTY(bool ShowFocusRing READ ShowFocusRing WRITE SetShowFocusRing)
    Q_CLASSINFO("default:ShowFocusRing", "true")
    Q_PROPERTY(bool RippleEffect READ RippleEffect WRITE SetRippleEffect)
    Q_CLASSINFO("default:RippleEffect", "true")
    Q_PROPERTY(bool HoverEffect READ HoverEffect WRITE SetHoverEffect)
    Q_CLASSINFO("default:HoverEffect", "true")
    Q_PROPERTY(bool DropShadow READ DropShadow WRITE SetDropShadow)
    Q_CLASSINFO("default:DropShadow", "false")
    Q_PROPERTY(float DisabledOpacity READ DisabledOpacity WRITE SetDisabledOpacity)
    Q_CLASSINFO("default:DisabledOpacity", "0.5")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("default:CornerRadius", "6")
    Q_PROPERTY(float RadiusX READ RadiusX WRITE SetRadiusX)
    Q_CLASSINFO("default:RadiusX", "6")
    Q_PROPERTY(float RadiusY READ RadiusY WRITE SetRadiusY)
    Q_CLASSINFO("default:RadiusY", "6")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(bool MaintainIntrinsicHeight READ MaintainIntrinsicHeight WRITE SetMaintainIntrinsicHeight)
    Q_CLASSINFO("default:MaintainIntrinsicHeight", "true")
    Q_PROPERTY(float MinimumHeight READ MinimumHeight WRITE SetMinimumHeight)
    Q_CLASSINFO("default:MinimumHeight", "40")
    Q_PROPERTY(QString GroupName READ GroupName WRITE SetGroupName)
    Q_PROPERTY(bool StaysDown READ StaysDown WRITE SetStaysDown)
    Q_CLASSINFO("default:StaysDown", "false")
    Q_PROPERTY(bool IsSelected READ IsSelected WRITE SetIsSelected)
    Q_CLASSINFO("default:IsSelected", "false")
    // One stored value with two setters: the stream writes it once, as IsSelected.
    Q_PROPERTY(bool Selected READ Selected WRITE SetSelected STORED false)
    Q_PROPERTY(bool KeepGroupTogether READ KeepGroupTogether WRITE SetKeepGroupTogether)
    Q_CLASSINFO("default:KeepGroupTogether", "true")
    Q_PROPERTY(uint GroupSelectedColour READ GroupSelectedColour WRITE SetGroupSelectedColour)
    Q_CLASSINFO("default:GroupSelectedColour", "0")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelSelectedIndicatorType SelectedIndicator READ SelectedIndicator
            WRITE SetSelectedIndicator)
    Q_CLASSINFO("default:SelectedIndicator", "siMarquee")
    Q_PROPERTY(int SelectedIndicatorImage READ SelectedIndicatorImage WRITE SetSelectedIndicatorImage)
    Q_CLASSINFO("default:SelectedIndicatorImage", "-1")
    Q_PROPERTY(Quarvel::BadgeEnums::TBadgePosition SelectedIndicatorPosition READ SelectedIndicatorPosition WRITE
            SetSelectedIndicatorPosition)
    Q_CLASSINFO("default:SelectedIndicatorPosition", "bpTopRight")
    Q_PROPERTY(float SelectedIndicatorOffsetX READ SelectedIndicatorOffsetX WRITE SetSelectedIndicatorOffsetX)
    Q_CLASSINFO("default:SelectedIndicatorOffsetX", "0")
    Q_PROPERTY(float SelectedIndicatorOffsetY READ SelectedIndicatorOffsetY WRITE SetSelectedIndicatorOffsetY)
    Q_CLASSINFO("default:SelectedIndicatorOffsetY", "0")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(QString DataString READ DataString WRITE SetDataString)
    Q_PROPERTY(uint CustomFillColor READ CustomFillColor WRITE SetCustomFillColor)
    Q_CLASSINFO("default:CustomFillColor", "0")
    Q_PROPERTY(uint CustomStrokeColor READ CustomStrokeColor WRITE SetCustomStrokeColor)
    Q_CLASSINFO("default:CustomStrokeColor", "0")
    Q_PROPERTY(uint CustomFontColor READ CustomFontColor WRITE SetCustomFontColor)
    Q_CLASSINFO("default:CustomFontColor", "0")
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_CLASSINFO("default:Default", "false")
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)
    Q_CLASSINFO("default:Cancel", "false")
    // The button's own action and click event replace the framework control's.
    Q_PROPERTY(fw::TBasicAction* Action READ Action WRITE SetAction)
    Q_PROPERTY(fw::TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
public:
    explicit TQuarvelAdvancedButton(fw::TComponent* AOwner);
    ~TQuarvelAdvancedButton() override;

    // ---- published settings
    /// By default bsPrimary. A change rewrites the button classes.
    TQuarvelButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TQuarvelButtonStyle Value);
    /// By default bsDefault (height 40, font 14, padding 12 x 6).
    TQuarvelButtonSize ButtonSize() const { return FButtonSize; }
    void SetButtonSize(TQuarvelButtonSize Value);
    /// By default blTextOnly.
    TQuarvelButtonLayout ButtonLayout() const { return FButtonLayout; }
    void SetButtonLayout(TQuarvelButtonLayout Value);
    /// By default "Button". A text with recognised markup also switches HTMLText on.
    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    /// The markup caption painted while UseHTMLText is on. By default empty.
    const QString& HTMLText() const { return FHTMLText; }
    void SetHTMLText(const QString& Value);
    /// By default false.
    bool UseHTMLText() const { return FUseHTMLText; }
    void SetUseHTMLText(bool Value);
    /// Owned; the setter copies. By default "Segoe UI" 14 (the size follows ButtonSize).
    fw::TFont* Font() const { return FFont.get(); }
    void SetFont(fw::TFont* Value);
    /// By default Center, both.
    fw::TTextAlign TextAlign() const { return FTextAlign; }
    void SetTextAlign(fw::TTextAlign Value);
    fw::TTextAlign VertTextAlign() const { return FVertTextAlign; }
    void SetVertTextAlign(fw::TTextAlign Value);
    /// Owned sub-objects; the setters copy, none is ignored.
    TQuarvelImageSettings* ImageSettings() const { return FImageSettings; }
    void SetImageSettings(TQuarvelImageSettings* Value);
    TQuarvelButtonBadgeSettings* BadgeSettings() const { return FBadgeSettings; }
    void SetBadgeSettings(TQuarvelButtonBadgeSettings* Value);
    TQuarvelTextOffset* TextOffset() const { return FTextOffset; }
    void SetTextOffset(TQuarvelTextOffset* Value);
    /// By default true.
    bool ShowFocusRing() const { return FShowFocusRing; }
    void SetShowFocusRing(bool Value);
    /// Stored only; the button draws no ripple. By default true.
    bool RippleEffect() const { return FRippleEffect; }
    void SetRippleEffect(bool Value);
    /// Hover and press colours and glow. By default true.
    bool HoverEffect() const { return FHoverEffect; }
    void SetHoverEffect(bool Value);
    /// Stored only; the button draws no shadow. By default false.
    bool DropShadow() const { return FDropShadow; }
    void SetDropShadow(bool Value);
    /// Opacity while disabled. By default 0.5.
    float DisabledOpacity() const { return FDisabledOpacity; }
    void SetDisabledOpacity(float Value);
    /// Sets all three radii. By default 6.
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);
    float RadiusX() const { return FRadiusX; }
    void SetRadiusX(float Value);
    float RadiusY() const { return FRadiusY; }
    void SetRadiusY(float Value);
    /// Not owned; the controller clears it before it goes. Setting one turns ButtonStyle into
    /// bsColorScheme. By default none.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    /// Hold the intrinsic height of ButtonSize unless a height class says otherwise. By default true.
    bool MaintainIntrinsicHeight() const { return FMaintainIntrinsicHeight; }
    void SetMaintainIntrinsicHeight(bool Value);
    /// The least content height of bsManual. By default 40.
    float MinimumHeight() const { return FMinimumHeight; }
    void SetMinimumHeight(float Value);
    /// Siblings with the same name form a toggle group. By default empty.
    const QString& GroupName() const { return FGroupName; }
    void SetGroupName(const QString& Value);
    /// Stay selected after a click. By default false.
    bool StaysDown() const { return FStaysDown; }
    void SetStaysDown(bool Value);
    /// By default false. Setting it in a group deselects the other members.
    bool IsSelected() const { return FIsSelected; }
    void SetIsSelected(bool Value);
    bool Selected() const { return FIsSelected; }
    void SetSelected(bool Value);
    /// Join the group into one bar. By default true.
    bool KeepGroupTogether() const { return FKeepGroupTogether; }
    void SetKeepGroupTogether(bool Value);
    /// Fill of a selected group member; 0 (the default) for none.
    fw::TAlphaColor GroupSelectedColour() const { return FGroupSelectedColour; }
    void SetGroupSelectedColour(fw::TAlphaColor Value);
    /// By default siMarquee.
    TQuarvelSelectedIndicatorType SelectedIndicator() const { return FSelectedIndicator; }
    void SetSelectedIndicator(TQuarvelSelectedIndicatorType Value);
    /// Image index of the siImage indicator; -1 (the default) for none.
    int32_t SelectedIndicatorImage() const { return FSelectedIndicatorImage; }
    void SetSelectedIndicatorImage(int32_t Value);
    TBadgePosition SelectedIndicatorPosition() const { return FSelectedIndicatorPosition; }
    void SetSelectedIndicatorPosition(TBadgePosition Value);
    float SelectedIndicatorOffsetX() const { return FSelectedIndicatorOffsetX; }
    void SetSelectedIndicatorOffsetX(float Value);
    float SelectedIndicatorOffsetY() const { return FSelectedIndicatorOffsetY; }
    void SetSelectedIndicatorOffsetY(float Value);
    /// Free text for the application. By default empty.
    const QString& DataString() const { return FDataString; }
    void SetDataString(const QString& Value) { FDataString = Value; }
    /// Colours of bsCustomColour; 0 (the default) for none.
    fw::TAlphaColor CustomFillColor() const { return FCustomFillColor; }
    void SetCustomFillColor(fw::TAlphaColor Value);
    fw::TAlphaColor CustomStrokeColor() const { return FCustomStrokeColor; }
    void SetCustomStrokeColor(fw::TAlphaColor Value);
    fw::TAlphaColor CustomFontColor() const { return FCustomFontColor; }
    void SetCustomFontColor(fw::TAlphaColor Value);
    /// Enter clicks the button. By default false.
    bool Default() const { return FDefault; }
    void SetDefault(bool Value) { FDefault = Value; }
    /// Esc clicks the button. By default false.
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    /// The action the button shows and runs. By default none; a freed action is forgotten.
    fw::TBasicAction* Action() const { return FAction; }
    void SetAction(fw::TBasicAction* Value);
    /// Fired by Click when no action is assigned.
    fw::TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(const fw::TNotifyEvent& Value) { FOnClick = Value; }

    // ---- public methods
    /// Button classes, appearance and size metrics again.
    void ApplyQuarvelStyle();
    void RefreshButtonSize();
    /// Height := the intrinsic height, unless a height class is present or
    /// MaintainIntrinsicHeight is off.
    void ForceIntrinsicHeight();
    /// Repaints; the colours are not kept.
    void SetGradientColors(fw::TAlphaColor StartColor, fw::TAlphaColor EndColor);
    void PositionRightOf(TQuarvelAdvancedButton* LeftButton);
    void ForceGlowEffectUpdate();
    /// Opens the run-time CSS editor on the button's classes.
    void EditCSSClasses();

    void AddCSSClass(const QString& ClassName);
    void RemoveCSSClass(const QString& ClassName);
    bool HasCSSClass(const QString& ClassName);
    void ToggleCSSClass(const QString& ClassName);
    void ClearCSSClasses();
    QString GetComputedCSS();
    void SetColumn(int32_t Size);
    void SetColumn(int32_t Size, int32_t SmallSize);
    void SetColumn(int32_t Size, int32_t SmallSize, int32_t MediumSize);
    void SetColumn(int32_t Size, int32_t SmallSize, int32_t MediumSize, int32_t LargeSize);
    void SetColumn(int32_t Size, int32_t SmallSize, int32_t MediumSize, int32_t LargeSize, int32_t XLargeSize);
    void StartNewRow(bool Value);
    void StartNewRow(TQuarvelBreakpoint Breakpoint);
    void OptimizeForRowSharing();

    // ---- what painting and layout compute, public for the grid and for checks
    /// The fill and text colours for the current style and state; nothing is stored.
    void ComputeColors(fw::TAlphaColor& FillColor, fw::TAlphaColor& TextColor) const;
    /// 32, 40 or 48 by ButtonSize (bsManual 40).
    float GetIntrinsicHeight() const;
    static float IntrinsicHeightOf(TQuarvelButtonSize Size);
    /// Whether the class string holds a class starting "h-", "vh-", "min-vh-" or "mh-".
    bool HasHeightClass() const;
    /// The content height of bsManual, never below MinimumHeight.
    float MeasureContentHeight() const;
    bool IsOutlineStyle() const { return IsOutlineButtonStyle(FButtonStyle); }
    /// Whether an image is drawn: a list, an index inside it and a layout other than text only.
    bool HasImage() const;
    /// Text and image rectangles for an image layout; ACanvas measures the text (nullptr: a
    /// scratch canvas).
    void CalculateContentRects(fw::TCanvas* ACanvas, fw::TRectF& TextRect, fw::TRectF& ImageRect) const;
    /// Members of the button's group among its parent's children, in child order.
    QList<TQuarvelAdvancedButton*> GetGroupButtons() const;
    TQuarvelGroupPosition GetGroupPosition() const;
    /// The floating badge (owned, a child of the button, not stored).
    TQuarvelBadge* Badge() const { return FBadge; }
    fw::TGlowEffect* GlowEffect() const { return FGlowEffect; }
    /// True while Click runs, its action or OnClick handler included.
    bool ClickInProgress() const { return FClickInProgress; }
    /// The pointer state.
    bool Hovered() const { return FHovered; }
    bool PressedState() const { return FPressedState; }
    bool MouseInside() const { return FMouseInside; }
    /// The tab control a tab-change action bound the button to, or nullptr.
    fw::TTabControl* BoundTabControl() const { return FBoundTabControl; }

    // ---- framework hooks
    void Loaded() override;
    void SetBounds(float X, float Y, float AWidth, float AHeight) override;
    void SetVisible(bool Value) override;
    void Click() override;
    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void MouseMove(fw::TShiftState Shift, float X, float Y) override;
    void MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void DialogKey(uint16_t& Key, fw::TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;
    void DoMouseEnter() override;
    void DoMouseLeave() override;
    void InitiateAction() override;
    void GetChildren(const TGetChildProc& Proc, fw::TComponent* Root) override;

    /// Takes the action's caption, enabled and visible state and hint; Force replaces values the
    /// button already has.
    virtual void ApplyActionProperties(fw::TBasicAction* AAction, bool Force);
    /// Enabled as the action asks: its Enabled for a custom action, else true.
    static bool ActionEnabledState(fw::TBasicAction* AAction);

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void Paint() override;
    void Resize() override;
    fw::TSizeF GetDefaultSize() const override { return { 120, 40 }; }
    fw::TActionLinkClass GetActionLinkClass() const override;

private:
    friend class TQuarvelButtonActionLink;

    // model (Quarvel.AdvancedButton.cpp)
    void ApplyButtonClasses();
    void UpdateAppearance();
    void ApplySizeMetrics();
    void AdjustHeightToContent();
    void NotifyParentLayout();
    void ApplyStyleController();
    void StyleControllerChanged(fw::TObject* Sender);
    void ImageSettingsChanged(fw::TObject* Sender);
    void ImageListChanged(fw::TObject* Sender);
    void TextOffsetChanged(fw::TObject* Sender);
    void FontChanged(fw::TObject* Sender);
    bool HoldsIntrinsicHeight() const;
    bool IsLoadingOrDestroying() const;
    void SetHeightDirect(float Value);
    // painting (Quarvel.AdvancedButton.Paint.cpp)
    void UpdateGlow();
    void ApplySelectedGlow();
    void ApplyBadgeSettings(fw::TObject* Sender);
    void UpdateBadgeVisibility();
    void UpdateBadgePosition();
    void UpdateBadgePulse();
    void DrawTintedImage(fw::TCanvas* ACanvas, const fw::TRectF& ImageRect, fw::TAlphaColor TextColor) const;
    /// Draws Text in TextRect by its alignments, wrapped at blanks into lines no wider than Available.
    void DrawPlainText(
        fw::TCanvas* ACanvas, const fw::TRectF& TextRect, float Available, fw::TAlphaColor TextColor) const;
    void DrawRichText(
        fw::TCanvas* ACanvas, const QString& Markup, const fw::TRectF& TextRect, fw::TAlphaColor TextColor) const;
    void DrawSelectedIndicatorImage(fw::TCanvas* ACanvas) const;
    // interaction (Quarvel.AdvancedButton.Interaction.cpp)
    void DeselectGroupMembers();
    void RepaintGroup();
    TQuarvelGroupPosition GroupPositionAt(float X) const;
    void BindTabControl(fw::TTabControl* ATabControl);
    void UnbindTabControl();
    void TabControlChanged(fw::TObject* Sender);
    void RefreshTabButtons(fw::TFmxObject* Container);

    TQuarvelButtonStyle FButtonStyle = TQuarvelButtonStyle::bsPrimary;
    TQuarvelButtonSize FButtonSize = TQuarvelButtonSize::bsDefault;
    TQuarvelButtonLayout FButtonLayout = TQuarvelButtonLayout::blTextOnly;
    QString FText = QStringLiteral("Button");
    QString FHTMLText;
    bool FUseHTMLText = false;
    // True while HTMLText holds a copy of Text made because Text carried markup: a later plain
    // Text then switches the markup off again.
    bool FHTMLFromText = false;
    std::unique_ptr<fw::TFont> FFont;
    fw::TTextAlign FTextAlign = fw::TTextAlign::Center;
    fw::TTextAlign FVertTextAlign = fw::TTextAlign::Center;
    TQuarvelImageSettings* FImageSettings = nullptr;
    std::unique_ptr<fw::TImageLink> FImageLink;
    TQuarvelButtonBadgeSettings* FBadgeSettings = nullptr;
    TQuarvelTextOffset* FTextOffset = nullptr;
    bool FShowFocusRing = true;
    bool FRippleEffect = true;
    bool FHoverEffect = true;
    bool FDropShadow = false;
    float FDisabledOpacity = 0.5f;
    float FCornerRadius = 6;
    float FRadiusX = 6;
    float FRadiusY = 6;
    TQuarvelStyleController* FStyleController = nullptr;
    bool FMaintainIntrinsicHeight = true;
    float FMinimumHeight = 40;
    QString FGroupName;
    bool FStaysDown = false;
    bool FIsSelected = false;
    bool FKeepGroupTogether = true;
    fw::TAlphaColor FGroupSelectedColour = 0;
    TQuarvelSelectedIndicatorType FSelectedIndicator = TQuarvelSelectedIndicatorType::siMarquee;
    int32_t FSelectedIndicatorImage = -1;
    TBadgePosition FSelectedIndicatorPosition = TBadgePosition::bpTopRight;
    float FSelectedIndicatorOffsetX = 0;
    float FSelectedIndicatorOffsetY = 0;
    QString FDataString;
    fw::TAlphaColor FCustomFillColor = 0;
    fw::TAlphaColor FCustomStrokeColor = 0;
    fw::TAlphaColor FCustomFontColor = 0;
    bool FDefault = false;
    bool FCancel = false;
    fw::TBasicAction* FAction = nullptr;
    std::unique_ptr<TQuarvelButtonActionLink> FQuarvelActionLink;
    fw::TNotifyEvent FOnClick;
    // A tab-change action binds the button to its tab's control: the button chains itself into
    // the control's OnChange (the previous handler runs first) to follow the active tab.
    fw::TTabControl* FBoundTabControl = nullptr;
    fw::TNotifyEvent FPreviousTabChange;
    bool FUpdatingFromTab = false;

    fw::TGlowEffect* FGlowEffect = nullptr;
    TQuarvelBadge* FBadge = nullptr;

    bool FHovered = false;
    bool FPressedState = false;
    bool FMouseInside = false;
    bool FClickInProgress = false;
    bool FAdjustingHeight = false;
    // The group overlap: the width a caller asked for and the narrowed width applied for it, so
    // that later bounds changes that pass the current width on do not narrow the button again.
    float FGroupRequestedWidth = -1;
    float FGroupAppliedWidth = -1;
};

/// Registers the button, the badge and their event types with the form streams.
void RegisterAdvancedButtonClasses();

} // namespace Quarvel
