#pragma once
// The advanced rectangle: four separately styled borders whose rounded corners split on the
// diagonal between the adjoining sides, collapsing to MinHeight and expanding again (animated or
// at once, from code or a small toggle button), and an optional height that follows its children.

#include "core/Quarvel.CSSHolder.h"
#include "framework/Shapes.h"

#include <memory>

namespace Quarvel {

class TQuarvelAdvancedButton;

// The rectangle's border side and palette share their names with the expandable panel's, with
// other values and an Assign of their own, so they live in a namespace of their own.
namespace AdvancedRectangle {
Q_NAMESPACE

enum class TQuarvelColorPalette : uint8_t {
    cpNone,
    cpPrimary,
    cpSecondary,
    cpSuccess,
    cpDanger,
    cpWarning,
    cpInfo,
    cpLight,
    cpDark
};
Q_ENUM_NS(TQuarvelColorPalette)

/// One border line of the rectangle.
class TQuarvelBorderSide : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "true")
    Q_PROPERTY(float Thickness READ Thickness WRITE SetThickness)
    Q_CLASSINFO("default:Thickness", "1")
    Q_PROPERTY(uint Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:Color", "$FF000000")
    Q_PROPERTY(fw::TStrokeDash Dash READ Dash WRITE SetDash)
    Q_CLASSINFO("default:Dash", "Solid")
public:
    TQuarvelBorderSide() = default;

    /// The line is drawn. By default true.
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    /// By default 1.
    float Thickness() const { return FThickness; }
    void SetThickness(float Value);
    /// By default black; a palette overwrites it.
    fw::TAlphaColor Color() const { return FColor; }
    void SetColor(fw::TAlphaColor Value);
    /// By default Solid.
    fw::TStrokeDash Dash() const { return FDash; }
    void SetDash(fw::TStrokeDash Value);
    fw::TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const fw::TNotifyEvent& Value) { FOnChange = Value; }

    /// Copies another side of this module's kind and announces the change once.
    void Assign(fw::TPersistent* Source) override;

private:
    void Changed();

    bool FVisible = true;
    float FThickness = 1;
    fw::TAlphaColor FColor = 0xFF000000;
    fw::TStrokeDash FDash = fw::TStrokeDash::Solid;
    fw::TNotifyEvent FOnChange;
};

} // namespace AdvancedRectangle

class TQuarvelAdvancedRectangle : public fw::TRectangle, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(Quarvel::AdvancedRectangle::TQuarvelBorderSide* TopBorder READ TopBorder WRITE SetTopBorder)
    Q_PROPERTY(Quarvel::AdvancedRectangle::TQuarvelBorderSide* BottomBorder READ BottomBorder WRITE SetBottomBorder)
    Q_PROPERTY(Quarvel::AdvancedRectangle::TQuarvelBorderSide* LeftBorder READ LeftBorder WRITE SetLeftBorder)
    Q_PROPERTY(Quarvel::AdvancedRectangle::TQuarvelBorderSide* RightBorder READ RightBorder WRITE SetRightBorder)
    Q_PROPERTY(bool Expanded READ Expanded WRITE SetExpanded)
    Q_CLASSINFO("default:Expanded", "true")
    Q_PROPERTY(float CollapsedHeight READ CollapsedHeight WRITE SetCollapsedHeight)
    Q_CLASSINFO("default:CollapsedHeight", "40")
    Q_PROPERTY(float ExpandedHeight READ ExpandedHeight WRITE SetExpandedHeight)
    Q_CLASSINFO("default:ExpandedHeight", "200")
    Q_PROPERTY(float MinHeight READ MinHeight WRITE SetMinHeight)
    Q_CLASSINFO("default:MinHeight", "40")
    Q_PROPERTY(bool AutoHeight READ AutoHeight WRITE SetAutoHeight)
    Q_CLASSINFO("default:AutoHeight", "false")
    Q_PROPERTY(bool ShowToggleButton READ ShowToggleButton WRITE SetShowToggleButton)
    Q_CLASSINFO("default:ShowToggleButton", "false")
    Q_PROPERTY(bool Animated READ Animated WRITE SetAnimated)
    Q_CLASSINFO("default:Animated", "true")
    Q_PROPERTY(Quarvel::AdvancedRectangle::TQuarvelColorPalette ColorPalette READ ColorPalette WRITE SetColorPalette)
    Q_CLASSINFO("default:ColorPalette", "cpNone")
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(fw::TNotifyEvent OnExpand READ OnExpand WRITE SetOnExpand)
    Q_PROPERTY(fw::TNotifyEvent OnCollapse READ OnCollapse WRITE SetOnCollapse)
public:
    using TQuarvelBorderSide = AdvancedRectangle::TQuarvelBorderSide;
    using TQuarvelColorPalette = AdvancedRectangle::TQuarvelColorPalette;

    explicit TQuarvelAdvancedRectangle(fw::TComponent* AOwner);
    ~TQuarvelAdvancedRectangle() override;

    /// The four sides, owned; the setters copy. While all four are hidden the rectangle draws
    /// its own Stroke instead.
    TQuarvelBorderSide* TopBorder() const { return FTopBorder.get(); }
    void SetTopBorder(TQuarvelBorderSide* Value) { FTopBorder->Assign(Value); }
    TQuarvelBorderSide* BottomBorder() const { return FBottomBorder.get(); }
    void SetBottomBorder(TQuarvelBorderSide* Value) { FBottomBorder->Assign(Value); }
    TQuarvelBorderSide* LeftBorder() const { return FLeftBorder.get(); }
    void SetLeftBorder(TQuarvelBorderSide* Value) { FLeftBorder->Assign(Value); }
    TQuarvelBorderSide* RightBorder() const { return FRightBorder.get(); }
    void SetRightBorder(TQuarvelBorderSide* Value) { FRightBorder->Assign(Value); }
    /// By default true; a change expands or collapses at once.
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool Value);
    /// Follows MinHeight; kept for streams. By default 40.
    float CollapsedHeight() const { return FCollapsedHeight; }
    void SetCollapsedHeight(float Value) { FCollapsedHeight = Value; }
    /// The height an expand returns to. By default 200.
    float ExpandedHeight() const { return FExpandedHeight; }
    void SetExpandedHeight(float Value) { FExpandedHeight = Value; }
    /// The collapsed height. By default 40.
    float MinHeight() const { return FMinHeight; }
    void SetMinHeight(float Value);
    /// The expanded height follows the children. By default false.
    bool AutoHeight() const { return FAutoHeight; }
    void SetAutoHeight(bool Value);
    /// A small button in the top-right corner toggles the rectangle. By default false.
    bool ShowToggleButton() const { return FShowToggleButton; }
    void SetShowToggleButton(bool Value);
    /// Whether Toggle animates. By default true.
    bool Animated() const { return FAnimated; }
    void SetAnimated(bool Value) { FAnimated = Value; }
    /// Colours all four sides and styles the toggle button. By default cpNone.
    TQuarvelColorPalette ColorPalette() const { return FColorPalette; }
    void SetColorPalette(TQuarvelColorPalette Value);
    fw::TNotifyEvent OnExpand() const { return FOnExpand; }
    void SetOnExpand(const fw::TNotifyEvent& Value) { FOnExpand = Value; }
    fw::TNotifyEvent OnCollapse() const { return FOnCollapse; }
    void SetOnCollapse(const fw::TNotifyEvent& Value) { FOnCollapse = Value; }

    TQuarvelAdvancedButton* ToggleButton() const { return FToggleButton; }

    /// Ignored while loading and at design time.
    void Toggle();
    void Expand(bool Animate);
    void Collapse(bool Animate);
    void RefreshLayout();
    /// The height the children need: the lowest child bottom plus padding and 10, at least
    /// MinHeight; without visible children max(MinHeight, Height).
    float ContentHeight() const;

    void Loaded() override;

protected:
    void DoAddObject(fw::TFmxObject* AObject) override;
    void DoRemoveObject(fw::TFmxObject* AObject) override;
    fw::TSizeF GetDefaultSize() const override { return { 200, 200 }; }
    void Paint() override;
    void Resize() override;

private:
    void SideChanged(fw::TObject* Sender);
    void UpdateToggleButton();
    void ApplyColorPalette();
    void RepaintParents();
    void FollowChildren(fw::TFmxObject* AObject);
    void MoveHeightTo(float Target, bool Animate);
    bool IsHeightAnimating() const;
    void PaintSides(fw::TCanvas* ACanvas);
    bool IsLoading() const;
    bool IsDestroying() const;
    std::unique_ptr<TQuarvelBorderSide> FTopBorder;
    std::unique_ptr<TQuarvelBorderSide> FBottomBorder;
    std::unique_ptr<TQuarvelBorderSide> FLeftBorder;
    std::unique_ptr<TQuarvelBorderSide> FRightBorder;
    bool FExpanded = true;
    float FCollapsedHeight = 40;
    float FExpandedHeight = 200;
    float FMinHeight = 40;
    bool FAutoHeight = false;
    bool FShowToggleButton = false;
    bool FAnimated = true;
    TQuarvelColorPalette FColorPalette = TQuarvelColorPalette::cpNone;
    fw::TNotifyEvent FOnExpand;
    fw::TNotifyEvent FOnCollapse;
    TQuarvelAdvancedButton* FToggleButton = nullptr;
};

} // namespace Quarvel
