#include "framework/ContainerStyles.h"

#include "framework/FlowLayout.h"
#include "framework/FormStreams.h"
#include "framework/GridPanelLayout.h"
#include "framework/MultiView.h"
#include "framework/Reflection.h"
#include "framework/ScrollBar.h"
#include "framework/ScrollBox.h"
#include "framework/Shapes.h"
#include "framework/StockClasses.h"
#include "framework/StyleParts.h"
#include "framework/Styles.h"
#include "framework/TabControl.h"

namespace fw {

namespace {

// The bar places the thumb itself, so the thumb is not aligned.
TFmxObject* BuildScrollBarStyle(const TStylePalette& P)
{
    auto* Root = NewPart<TLayout>(nullptr, QString(), TAlignLayout::Contents);
    NewRect(Root, QStringLiteral("track"), TAlignLayout::Contents, P.HeaderFill);
    auto* Thumb = NewRect(Root, QStringLiteral("thumb"), TAlignLayout::None, P.ControlStroke, 0, 3);
    Thumb->Margins()->SetRect(TRectF(2, 2, 2, 2));
    return Root;
}

// A scroll box is see-through: what shows is its content and its bars.
TFmxObject* BuildScrollBoxStyle(const TStylePalette&)
{
    return NewPart<TLayout>(nullptr, QString(), TAlignLayout::Contents);
}

// The tab control places "background" over the page area, "tabs" over the header strip and
// "activetab" under the active header; "text" is never shown, it lends headers its font and colour.
// The strip is ruled off from the pages by the same light line that frames them.
TFmxObject* BuildTabControlStyle(const TStylePalette& P)
{
    auto* Root = NewPart<TLayout>(nullptr, QString(), TAlignLayout::Contents);
    NewRect(Root, QStringLiteral("background"), TAlignLayout::None, P.Background, P.EditStroke);
    auto* Strip = NewRect(Root, QStringLiteral("tabs"), TAlignLayout::None, P.HeaderFill, P.EditStroke);
    Strip->SetSides(TSides(TSide::Bottom));
    NewRect(Root, QStringLiteral("activetab"), TAlignLayout::None, P.Accent);
    auto* Text = NewPart<TText>(Root, QStringLiteral("text"), TAlignLayout::None);
    Text->Font()->SetSize(P.FontSize);
    Text->SetFontColor(P.HeaderText);
    Text->SetVisible(false);
    return Root;
}

TFmxObject* BuildMultiViewStyle(const TStylePalette& P)
{
    auto* Root = NewPart<TLayout>(nullptr, QString(), TAlignLayout::Contents);
    auto* Background = NewRect(Root, QStringLiteral("background"), TAlignLayout::Contents, P.Background);
    Background->SetSides(TSides(TSide::Right));
    Background->Stroke()->SetKind(TBrushKind::Solid);
    Background->Stroke()->SetColor(P.ControlStroke);
    return Root;
}

} // namespace

void RegisterContainerStyles()
{
    static const bool Done = [] {
        RegisterStyleResource(QStringLiteral("scrollbarstyle"), &BuildScrollBarStyle);
        RegisterStyleResource(QStringLiteral("scrollboxstyle"), &BuildScrollBoxStyle);
        RegisterStyleResource(QStringLiteral("tabcontrolstyle"), &BuildTabControlStyle);
        RegisterStyleResource(QStringLiteral("multiviewstyle"), &BuildMultiViewStyle);
        return true;
    }();
    (void)Done;
}

void RegisterContainerClasses()
{
    RegisterEventType<TPositionChangeEvent>();
    RegisterClass<TScrollBar>();
    RegisterClass<TScrollBox>();
    RegisterClass<TVertScrollBox>();
    RegisterClass<THorzScrollBox>();
    RegisterClass<TFlowLayout>();
    RegisterClass<TGridPanelLayout>();
    RegisterClass<TTabControl>();
    RegisterClass<TTabItem>();
    RegisterClass<TChangeTabAction>();
    RegisterClass<TMultiView>();
}

} // namespace fw
