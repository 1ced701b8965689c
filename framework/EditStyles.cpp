// The looks of the text-entry controls: the edit, the memo and the buttons an edit embeds.
//
// Parts the controls look for: "background" (the frame), "focus" (a frame shown while focused),
// "content" (where the text goes; owners move its margins to make room for adornments),
// "buttons" (the edit's button container), "prompt" (the text prompt), and two invisible parts
// that only carry settings: "text" (the font and colour of the typed text) and "selection" (the
// selection's fill colour).

#include "framework/ComboEdit.h"
#include "framework/Edit.h"
#include "framework/Memo.h"
#include "framework/NumberBox.h"

#include "framework/FormStreams.h"
#include "framework/Shapes.h"
#include "framework/StockClasses.h"
#include "framework/StyleParts.h"
#include "framework/Styles.h"

namespace fw {

namespace {

TText* EditStylesNewText(
    TFmxObject* Parent, const QString& StyleName, TAlignLayout Align, TAlphaColor Color, TTextAlign HorzAlign)
{
    auto* T = NewPart<TText>(Parent, StyleName, Align);
    T->SetFontColor(Color);
    T->SetHorzTextAlign(HorzAlign);
    T->SetVertTextAlign(TTextAlign::Center);
    T->SetWordWrap(false);
    return T;
}

// The settings carriers are never drawn: the control draws its text itself.
void AddCarriers(TFmxObject* Root, const TStylePalette& P)
{
    auto* Text = EditStylesNewText(Root, QStringLiteral("text"), TAlignLayout::None, P.Text, TTextAlign::Leading);
    Text->Font()->SetSize(P.FontSize);
    Text->SetVisible(false);
    auto* Selection
        = NewRect(Root, QStringLiteral("selection"), TAlignLayout::None, (P.Accent & 0x00FFFFFF) | 0x66000000, 0, 0);
    Selection->SetVisible(false);
}

TFmxObject* BuildEditStyle(const TStylePalette& P)
{
    auto* Root = NewPart<TLayout>(nullptr, QString(), TAlignLayout::Contents);
    auto* Background
        = NewRect(Root, QStringLiteral("background"), TAlignLayout::Contents, P.EditFill, P.EditStroke, P.CornerRadius);
    Background->Padding()->SetRect(TRectF(1, 1, 1, 1));
    auto* Buttons = NewPart<TLayout>(Background, QStringLiteral("buttons"), TAlignLayout::Right);
    Buttons->SetWidth(0);
    auto* Content = NewPart<TLayout>(Background, QStringLiteral("content"), TAlignLayout::Client);
    Content->Margins()->SetRect(TRectF(3, 2, 3, 2));
    auto* Prompt = EditStylesNewText(
        Content, QStringLiteral("prompt"), TAlignLayout::Client, P.SecondaryText, TTextAlign::Leading);
    Prompt->Font()->SetSize(P.FontSize);
    Prompt->SetVisible(false);
    NewFocusRing(Root, P.FocusRing, P.CornerRadius);
    AddCarriers(Root, P);
    return Root;
}

TFmxObject* BuildMemoStyle(const TStylePalette& P)
{
    auto* Root = NewPart<TLayout>(nullptr, QString(), TAlignLayout::Contents);
    auto* Background
        = NewRect(Root, QStringLiteral("background"), TAlignLayout::Contents, P.EditFill, P.EditStroke, P.CornerRadius);
    Background->Padding()->SetRect(TRectF(1, 1, 1, 1));
    auto* Content = NewPart<TLayout>(Background, QStringLiteral("content"), TAlignLayout::Client);
    Content->Margins()->SetRect(TRectF(4, 3, 4, 3));
    auto* Prompt = EditStylesNewText(
        Content, QStringLiteral("prompt"), TAlignLayout::Client, P.SecondaryText, TTextAlign::Leading);
    Prompt->Font()->SetSize(P.FontSize);
    Prompt->SetVertTextAlign(TTextAlign::Leading);
    Prompt->SetWordWrap(true);
    Prompt->SetVisible(false);
    NewFocusRing(Root, P.FocusRing, P.CornerRadius);
    AddCarriers(Root, P);
    return Root;
}

TFmxObject* BuildEditButtonStyle(const TStylePalette& P, const QString& Glyph)
{
    auto* Root = NewPart<TLayout>(nullptr, QString(), TAlignLayout::Contents);
    NewRect(Root, QStringLiteral("background"), TAlignLayout::Contents, 0, 0, 0);
    auto* Text
        = EditStylesNewText(Root, QStringLiteral("text"), TAlignLayout::Client, P.SecondaryText, TTextAlign::Center);
    Text->SetText(Glyph);
    Text->Font()->SetSize(14);
    return Root;
}

} // namespace

void RegisterEditStyles()
{
    static const bool Registered = [] {
        RegisterStyleResource(QStringLiteral("editstyle"), &BuildEditStyle);
        // Every other edit (number box, combo edit...) looks like the edit unless it has its own.
        RegisterStyleResource(QStringLiteral("customeditstyle"), &BuildEditStyle);
        RegisterStyleResource(QStringLiteral("memostyle"), &BuildMemoStyle);
        RegisterStyleResource(QStringLiteral("editbuttonstyle"),
            [](const TStylePalette& P) { return BuildEditButtonStyle(P, QString()); });
        RegisterStyleResource(QStringLiteral("cleareditbuttonstyle"),
            [](const TStylePalette& P) { return BuildEditButtonStyle(P, QString(QChar(0x00D7))); });
        RegisterStyleResource(QStringLiteral("dropdowneditbuttonstyle"),
            [](const TStylePalette& P) { return BuildEditButtonStyle(P, QString(QChar(0x25BE))); });
        return true;
    }();
    (void)Registered;
}

} // namespace fw

namespace fw {

// Called once by RegisterFrameworkClasses.
void RegisterEditClasses()
{
    RegisterClass<TEdit>();
    RegisterClass<TEditButton>();
    RegisterClass<TClearEditButton>();
    RegisterClass<TDropDownEditButton>();
    RegisterClass<TMemo>();
    RegisterClass<TNumberBox>();
    RegisterClass<TSpinBox>();
    RegisterClass<TComboEdit>();
}

} // namespace fw
