/*
 * Offers a fixed table of named colours as the lines of a combo box, and draws a swatch on each
 * line and in the closed box. The constructor turns each table entry into a list item carrying its
 * name and colour. From then on the list's selection is the record of the chosen colour: Color
 * reads it from the selected item, and SetColor searches the items for a match. While the
 * component is loading, both use FPendingColor instead, and Loaded moves that value into the list.
 * ColorToName and NameToColor search the same table without needing a box.
 */
#include "framework/ColorComboBox.h"

#include "framework/Canvas.h"

namespace fw {

namespace {

void PaintSwatch(TCanvas* C, const TRectF& R, TAlphaColor Color, float Opacity)
{
    if (!C || R.Width() <= 0 || R.Height() <= 0)
        return;
    TCanvasSaveState Saved(C);
    C->Fill()->SetKind(TBrushKind::Solid);
    C->Fill()->SetColor(Color);
    C->FillRect(R, Opacity);
    // A grey frame keeps white and near-background colours visible in either look.
    C->Stroke()->SetKind(TBrushKind::Solid);
    C->Stroke()->SetColor(0xFF808080);
    C->Stroke()->SetThickness(1);
    TRectF Frame = R;
    // A stroke of thickness 1 is centred on its path, so the path moves half a unit inwards: an
    // edge at 4 becomes 4.5 and the line covers 4 to 5, inside the filled area.
    Frame.Inflate(-0.5f, -0.5f);
    C->DrawRect(Frame, Opacity);
}

} // namespace

const QList<TNamedColor>& NamedColors()
{
    // Built on the first call and shared by later callers. The order is also the order of the
    // lines in the box, and it decides ties between equal values: Aqua stands before Cyan and
    // Fuchsia before Magenta, so a search by colour finds the earlier name. Each value has alpha
    // 0xFF, which leaves 0 free to mean no colour.
    static const QList<TNamedColor> Colors = {
        { "AliceBlue", 0xFFF0F8FF },
        { "AntiqueWhite", 0xFFFAEBD7 },
        { "Aqua", 0xFF00FFFF },
        { "Aquamarine", 0xFF7FFFD4 },
        { "Azure", 0xFFF0FFFF },
        { "Beige", 0xFFF5F5DC },
        { "Bisque", 0xFFFFE4C4 },
        { "Black", 0xFF000000 },
        { "BlanchedAlmond", 0xFFFFEBCD },
        { "Blue", 0xFF0000FF },
        { "BlueViolet", 0xFF8A2BE2 },
        { "Brown", 0xFFA52A2A },
        { "BurlyWood", 0xFFDEB887 },
        { "CadetBlue", 0xFF5F9EA0 },
        { "Chartreuse", 0xFF7FFF00 },
        { "Chocolate", 0xFFD2691E },
        { "Coral", 0xFFFF7F50 },
        { "CornflowerBlue", 0xFF6495ED },
        { "Cornsilk", 0xFFFFF8DC },
        { "Crimson", 0xFFDC143C },
        { "Cyan", 0xFF00FFFF },
        { "DarkBlue", 0xFF00008B },
        { "DarkCyan", 0xFF008B8B },
        { "DarkGoldenrod", 0xFFB8860B },
        { "DarkGray", 0xFFA9A9A9 },
        { "DarkGreen", 0xFF006400 },
        { "DarkKhaki", 0xFFBDB76B },
        { "DarkMagenta", 0xFF8B008B },
        { "DarkOliveGreen", 0xFF556B2F },
        { "DarkOrange", 0xFFFF8C00 },
        { "DarkOrchid", 0xFF9932CC },
        { "DarkRed", 0xFF8B0000 },
        { "DarkSalmon", 0xFFE9967A },
        { "DarkSeaGreen", 0xFF8FBC8F },
        { "DarkSlateBlue", 0xFF483D8B },
        { "DarkSlateGray", 0xFF2F4F4F },
        { "DarkTurquoise", 0xFF00CED1 },
        { "DarkViolet", 0xFF9400D3 },
        { "DeepPink", 0xFFFF1493 },
        { "DeepSkyBlue", 0xFF00BFFF },
        { "DimGray", 0xFF696969 },
        { "DodgerBlue", 0xFF1E90FF },
        { "FireBrick", 0xFFB22222 },
        { "FloralWhite", 0xFFFFFAF0 },
        { "ForestGreen", 0xFF228B22 },
        { "Fuchsia", 0xFFFF00FF },
        { "Gainsboro", 0xFFDCDCDC },
        { "GhostWhite", 0xFFF8F8FF },
        { "Gold", 0xFFFFD700 },
        { "Goldenrod", 0xFFDAA520 },
        { "Gray", 0xFF808080 },
        { "Green", 0xFF008000 },
        { "GreenYellow", 0xFFADFF2F },
        { "Honeydew", 0xFFF0FFF0 },
        { "HotPink", 0xFFFF69B4 },
        { "IndianRed", 0xFFCD5C5C },
        { "Indigo", 0xFF4B0082 },
        { "Ivory", 0xFFFFFFF0 },
        { "Khaki", 0xFFF0E68C },
        { "Lavender", 0xFFE6E6FA },
        { "LavenderBlush", 0xFFFFF0F5 },
        { "LawnGreen", 0xFF7CFC00 },
        { "LemonChiffon", 0xFFFFFACD },
        { "LightBlue", 0xFFADD8E6 },
        { "LightCoral", 0xFFF08080 },
        { "LightCyan", 0xFFE0FFFF },
        { "LightGoldenrodYellow", 0xFFFAFAD2 },
        { "LightGray", 0xFFD3D3D3 },
        { "LightGreen", 0xFF90EE90 },
        { "LightPink", 0xFFFFB6C1 },
        { "LightSalmon", 0xFFFFA07A },
        { "LightSeaGreen", 0xFF20B2AA },
        { "LightSkyBlue", 0xFF87CEFA },
        { "LightSlateGray", 0xFF778899 },
        { "LightSteelBlue", 0xFFB0C4DE },
        { "LightYellow", 0xFFFFFFE0 },
        { "Lime", 0xFF00FF00 },
        { "LimeGreen", 0xFF32CD32 },
        { "Linen", 0xFFFAF0E6 },
        { "Magenta", 0xFFFF00FF },
        { "Maroon", 0xFF800000 },
        { "MediumAquamarine", 0xFF66CDAA },
        { "MediumBlue", 0xFF0000CD },
        { "MediumOrchid", 0xFFBA55D3 },
        { "MediumPurple", 0xFF9370DB },
        { "MediumSeaGreen", 0xFF3CB371 },
        { "MediumSlateBlue", 0xFF7B68EE },
        { "MediumSpringGreen", 0xFF00FA9A },
        { "MediumTurquoise", 0xFF48D1CC },
        { "MediumVioletRed", 0xFFC71585 },
        { "MidnightBlue", 0xFF191970 },
        { "MintCream", 0xFFF5FFFA },
        { "MistyRose", 0xFFFFE4E1 },
        { "Moccasin", 0xFFFFE4B5 },
        { "NavajoWhite", 0xFFFFDEAD },
        { "Navy", 0xFF000080 },
        { "OldLace", 0xFFFDF5E6 },
        { "Olive", 0xFF808000 },
        { "OliveDrab", 0xFF6B8E23 },
        { "Orange", 0xFFFFA500 },
        { "OrangeRed", 0xFFFF4500 },
        { "Orchid", 0xFFDA70D6 },
        { "PaleGoldenrod", 0xFFEEE8AA },
        { "PaleGreen", 0xFF98FB98 },
        { "PaleTurquoise", 0xFFAFEEEE },
        { "PaleVioletRed", 0xFFDB7093 },
        { "PapayaWhip", 0xFFFFEFD5 },
        { "PeachPuff", 0xFFFFDAB9 },
        { "Peru", 0xFFCD853F },
        { "Pink", 0xFFFFC0CB },
        { "Plum", 0xFFDDA0DD },
        { "PowderBlue", 0xFFB0E0E6 },
        { "Purple", 0xFF800080 },
        { "Red", 0xFFFF0000 },
        { "RosyBrown", 0xFFBC8F8F },
        { "RoyalBlue", 0xFF4169E1 },
        { "SaddleBrown", 0xFF8B4513 },
        { "Salmon", 0xFFFA8072 },
        { "SandyBrown", 0xFFF4A460 },
        { "SeaGreen", 0xFF2E8B57 },
        { "SeaShell", 0xFFFFF5EE },
        { "Sienna", 0xFFA0522D },
        { "Silver", 0xFFC0C0C0 },
        { "SkyBlue", 0xFF87CEEB },
        { "SlateBlue", 0xFF6A5ACD },
        { "SlateGray", 0xFF708090 },
        { "Snow", 0xFFFFFAFA },
        { "SpringGreen", 0xFF00FF7F },
        { "SteelBlue", 0xFF4682B4 },
        { "Tan", 0xFFD2B48C },
        { "Teal", 0xFF008080 },
        { "Thistle", 0xFFD8BFD8 },
        { "Tomato", 0xFFFF6347 },
        { "Turquoise", 0xFF40E0D0 },
        { "Violet", 0xFFEE82EE },
        { "Wheat", 0xFFF5DEB3 },
        { "White", 0xFFFFFFFF },
        { "WhiteSmoke", 0xFFF5F5F5 },
        { "Yellow", 0xFFFFFF00 },
        { "YellowGreen", 0xFF9ACD32 },
    };
    return Colors;
}

QString ColorToName(TAlphaColor Color)
{
    // The whole value is compared, alpha included: 0xFFFF0000 gives Red, while 0x80FF0000 matches
    // nothing and ends in the empty string.
    for (const TNamedColor& C : NamedColors())
        if (C.Color == Color)
            return QString::fromLatin1(C.Name);
    return QString();
}

TAlphaColor NameToColor(const QString& Name)
{
    // Only the table's own spellings match, so "gray" gives 0xFF808080 but "grey" gives 0.
    for (const TNamedColor& C : NamedColors())
        if (Name.compare(QLatin1String(C.Name), Qt::CaseInsensitive) == 0)
            return C.Color;
    return 0;
}

// ---------------------------------------------------------------- TColorListBoxItem

TColorListBoxItem::TColorListBoxItem(TComponent* AOwner)
    : TListBoxItem(AOwner)
{
}

TColorListBoxItem::~TColorListBoxItem()
{
    // Leave the parent while still this class, so the container sees what it loses.
    Destroying();
    if (Parent())
        Parent()->RemoveObject(this);
}

void TColorListBoxItem::SetColor(TAlphaColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    Repaint();
}

void TColorListBoxItem::AfterPaint()
{
    TListBoxItem::AfterPaint();
    const float Side = std::max(0.0f, Height() - 6);
    PaintSwatch(Canvas(), TRectF(4, 3, 4 + Side, 3 + Side), FColor, 1); // the canvas applies AbsoluteOpacity
}

// ---------------------------------------------------------------- TColorComboBox

TColorComboBox::TColorComboBox(TComponent* AOwner)
    : TCustomComboBox(AOwner)
{
    TCustomListBox* List = ListBox();
    List->BeginUpdate();
    for (const TNamedColor& C : NamedColors()) {
        auto* Item = Create<TColorListBoxItem>(List);
        // Each box builds these lines in its constructor, so they are marked as not stored.
        Item->SetStored(false);
        Item->SetText(QString::fromLatin1(C.Name));
        Item->SetColor(C.Color);
        // The item joins the list last, when its text and colour are already set.
        Item->SetParent(List);
    }
    List->EndUpdate();
}

TAlphaColor TColorComboBox::Color() const
{
    // The list does not hold the streamed choice yet, so a read during loading returns what
    // SetColor put aside.
    if (ComponentState().testFlag(csLoading))
        return FPendingColor;
    // With nothing selected, or with a line that is not a TColorListBoxItem, the cast gives null
    // and the result is 0.
    auto* Item = dynamic_cast<TColorListBoxItem*>(Selected());
    return Item ? Item->Color() : 0;
}

void TColorComboBox::SetColor(TAlphaColor Value)
{
    if (ComponentState().testFlag(csLoading)) {
        FPendingColor = Value;
        return;
    }
    int32_t Index = -1;
    for (int32_t I = 0; I < Count(); ++I) {
        auto* Item = dynamic_cast<TColorListBoxItem*>(ListBox()->ListItems(I));
        // The first match wins, so 0xFFFF00FF selects the Fuchsia line even if Magenta was meant;
        // Color returns the same value either way. Zero is excluded because it is also the colour
        // of an item that was never given one.
        if (Value != 0 && Item && Item->Color() == Value) {
            Index = I;
            break;
        }
    }
    SetItemIndex(Index);
}

void TColorComboBox::Loaded()
{
    // The order matters: the base Loaded applies its own pending index, -1 unless something set
    // it, and that would wipe out a colour selected earlier. SetColor must also run with csLoading
    // off, since otherwise it would only put the value back into FPendingColor.
    const TAlphaColor Pending = FPendingColor;
    FPendingColor = 0;
    TCustomComboBox::Loaded();
    // Values read from a stream apply without events.
    const TNotifyEvent Saved = OnChange();
    SetOnChange(nullptr);
    SetColor(Pending);
    SetOnChange(Saved);
}

void TColorComboBox::AfterPaint()
{
    TCustomComboBox::AfterPaint();
    const TAlphaColor C = Color();
    if (!C)
        return;
    TControl* Swatch = nullptr;
    // Without a style part named "swatch" the box falls back to a strip 20 wide with 5 units free
    // above and below; at the default height of 22 it is 12 high.
    TRectF R(5, 5, 25, Height() - 5);
    if (FindStyleResource<TControl>(QStringLiteral("swatch"), Swatch))
        R = Swatch->BoundsRect();
    PaintSwatch(Canvas(), R, C, 1); // the canvas applies AbsoluteOpacity
}

} // namespace fw

#include "moc_ColorComboBox.cpp"
