#include "framework/ListStyles.h"

#include "framework/ColorComboBox.h"
#include "framework/ComboBox.h"
#include "framework/DateTimeEdit.h"
#include "framework/FormStreams.h"
#include "framework/ListBox.h"
#include "framework/Shapes.h"
#include "framework/StockClasses.h"
#include "framework/StyleParts.h"
#include "framework/Styles.h"

namespace fw {

namespace {

TText* ListStylesNewText(
    TFmxObject* Parent, const TStylePalette& P, TAlphaColor Color, TTextAlign HorzAlign, const TRectF& Margins)
{
    auto* T = NewPart<TText>(Parent, QStringLiteral("text"), TAlignLayout::Client);
    T->Font()->SetSize(P.FontSize);
    T->SetFontColor(Color);
    T->SetHorzTextAlign(HorzAlign);
    T->SetVertTextAlign(TTextAlign::Center);
    T->SetWordWrap(false);
    T->SetTrimming(TTextTrimming::Character);
    T->Margins()->SetRect(Margins);
    return T;
}

// A small downward triangle at the right edge, the sign that the control opens a list.
void NewArrow(TFmxObject* Parent, TAlphaColor Color)
{
    auto* Arrow = NewPart<TPath>(Parent, QStringLiteral("arrow"), TAlignLayout::Right);
    Arrow->SetWidth(9);
    Arrow->Margins()->SetRect(TRectF(0, 0, 7, 0));
    Arrow->Data()->SetData(QStringLiteral("M 0 0 L 9 0 L 4.5 5 Z"));
    Arrow->SetWrapMode(TPathWrapMode::Fit);
    Arrow->Fill()->SetKind(TBrushKind::Solid);
    Arrow->Fill()->SetColor(Color);
    Arrow->Stroke()->SetKind(TBrushKind::None);
}

// The selection shows through a translucent accent, so the item's text keeps its colour and
// stays readable in either look.
float SelectionOpacity(const TStylePalette& P)
{
    return P.Look == TStyleLook::Dark ? 0.55f : 0.3f;
}

// The frame of every closed control here: the edit's, in the suite's corner radius.
void NewFrame(TFmxObject* Root, const TStylePalette& P)
{
    NewRect(Root, QStringLiteral("background"), TAlignLayout::Contents, P.EditFill, P.EditStroke, P.CornerRadius);
}

// The popup's rows reach its edges, so its corners stay square.
TFmxObject* BuildDropDownBoxStyle(const TStylePalette& P)
{
    auto* Root = NewRoot();
    NewRect(Root, QStringLiteral("background"), TAlignLayout::Contents, P.Background, P.EditStroke);
    return Root;
}

TFmxObject* BuildListBoxStyle(const TStylePalette& P)
{
    auto* Root = NewRoot();
    NewFrame(Root, P);
    NewFocusRing(Root, P.FocusRing, P.CornerRadius);
    return Root;
}

TFmxObject* BuildListBoxItemStyle(const TStylePalette& P)
{
    auto* Root = NewRoot();
    auto* Selection = NewRect(Root, QStringLiteral("selection"), TAlignLayout::Contents, P.Accent);
    Selection->SetOpacity(SelectionOpacity(P));
    Selection->SetVisible(false);
    auto* Icon = NewPart<TLayout>(Root, QStringLiteral("icon"), TAlignLayout::Left);
    Icon->SetWidth(0);
    ListStylesNewText(Root, P, P.Text, TTextAlign::Leading, TRectF(4, 0, 4, 0));
    return Root;
}

TFmxObject* BuildComboBoxStyle(const TStylePalette& P)
{
    auto* Root = NewRoot();
    NewFrame(Root, P);
    NewFocusRing(Root, P.FocusRing, P.CornerRadius);
    NewArrow(Root, P.Text);
    ListStylesNewText(Root, P, P.Text, TTextAlign::Leading, TRectF(6, 0, 4, 0));
    return Root;
}

// The colour combo box draws its swatch into "swatch" and the colour's name beside it.
TFmxObject* BuildColorComboBoxStyle(const TStylePalette& P)
{
    auto* Root = NewRoot();
    NewFrame(Root, P);
    NewFocusRing(Root, P.FocusRing, P.CornerRadius);
    NewArrow(Root, P.Text);
    auto* Swatch = NewPart<TLayout>(Root, QStringLiteral("swatch"), TAlignLayout::Left);
    Swatch->SetWidth(20);
    Swatch->Margins()->SetRect(TRectF(5, 5, 0, 5));
    ListStylesNewText(Root, P, P.Text, TTextAlign::Leading, TRectF(6, 0, 4, 0));
    return Root;
}

TFmxObject* BuildDateEditStyle(const TStylePalette& P)
{
    auto* Root = NewRoot();
    NewFrame(Root, P);
    NewFocusRing(Root, P.FocusRing, P.CornerRadius);
    NewArrow(Root, P.Text);
    // The arrow keeps its own gap: a full date in the suite's text size needs every pixel.
    ListStylesNewText(Root, P, P.Text, TTextAlign::Leading, TRectF(5, 0, 2, 0));
    return Root;
}

// The time edit marks the field being edited with "selection", placed by the control.
TFmxObject* BuildTimeEditStyle(const TStylePalette& P)
{
    auto* Root = NewRoot();
    NewFrame(Root, P);
    NewFocusRing(Root, P.FocusRing, P.CornerRadius);
    auto* Selection = NewRect(Root, QStringLiteral("selection"), TAlignLayout::None, P.Accent);
    Selection->SetOpacity(SelectionOpacity(P));
    Selection->SetVisible(false);
    ListStylesNewText(Root, P, P.Text, TTextAlign::Leading, TRectF(5, 0, 4, 0));
    return Root;
}

// The calendar draws its grid itself and takes its colours from these parts: "text" for the
// days, "header" for the month line and day names, "selection" for the chosen day, "today"
// for today's frame and "othermonth" for the days of the neighbouring months.
TFmxObject* BuildCalendarStyle(const TStylePalette& P)
{
    auto* Root = NewRoot();
    NewRect(Root, QStringLiteral("background"), TAlignLayout::Contents, P.Background);
    auto* Text = ListStylesNewText(Root, P, P.Text, TTextAlign::Center, TRectF());
    Text->SetVisible(false);
    auto* Header = NewPart<TText>(Root, QStringLiteral("header"), TAlignLayout::None);
    Header->SetFontColor(P.HeaderText);
    Header->SetVisible(false);
    auto* Other = NewPart<TText>(Root, QStringLiteral("othermonth"), TAlignLayout::None);
    Other->SetFontColor(P.SecondaryText);
    Other->SetVisible(false);
    auto* Selection = NewRect(Root, QStringLiteral("selection"), TAlignLayout::None, P.Accent);
    Selection->SetVisible(false);
    auto* SelectionText = NewPart<TText>(Root, QStringLiteral("selectiontext"), TAlignLayout::None);
    SelectionText->SetFontColor(P.AccentText);
    SelectionText->SetVisible(false);
    auto* Today = NewRect(Root, QStringLiteral("today"), TAlignLayout::None, 0, P.Accent);
    Today->Fill()->SetKind(TBrushKind::None);
    Today->SetVisible(false);
    return Root;
}

} // namespace

void RegisterListStyles()
{
    static const bool Done = [] {
        RegisterStyleResource(QStringLiteral("dropdownboxstyle"), &BuildDropDownBoxStyle);
        RegisterStyleResource(QStringLiteral("listboxstyle"), &BuildListBoxStyle);
        RegisterStyleResource(QStringLiteral("listboxitemstyle"), &BuildListBoxItemStyle);
        RegisterStyleResource(QStringLiteral("comboboxstyle"), &BuildComboBoxStyle);
        RegisterStyleResource(QStringLiteral("colorcomboboxstyle"), &BuildColorComboBoxStyle);
        RegisterStyleResource(QStringLiteral("dateeditstyle"), &BuildDateEditStyle);
        RegisterStyleResource(QStringLiteral("timeeditstyle"), &BuildTimeEditStyle);
        RegisterStyleResource(QStringLiteral("calendarviewstyle"), &BuildCalendarStyle);
        return true;
    }();
    (void)Done;
}

/// The stream registrations of the list controls; RegisterFrameworkClasses calls it.
void RegisterListClasses()
{
    RegisterClass<TListBox>();
    RegisterClass<TListBoxItem>();
    RegisterClass<TComboBox>();
    RegisterClass<TColorComboBox>();
    RegisterClass<TDateEdit>();
    RegisterClass<TTimeEdit>();
}

} // namespace fw
