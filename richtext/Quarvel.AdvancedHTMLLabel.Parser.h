#pragma once
// The HTML label's text model and its forgiving reader of the HTML subset. THTMLParser turns
// markup into a flat list of styled text segments; tables and images travel inside segments as
// data. The markup is outside input: the reader never raises, never hangs and never reads past
// the text, whatever it is given; what it cannot read it ignores or keeps literally.

#include "framework/Types.h"

#include <QList>
#include <QObject>
#include <QString>

namespace Quarvel {

class TQuarvelAdvancedHTMLLabel;

inline namespace HTMLLabelEnums {
Q_NAMESPACE

// The order of the values is part of the model: the layout compares them as numbers.
enum class TImageAlignment : uint8_t { iaTop, iaMiddle, iaBottom, iaLeft, iaRight, iaCenter };
Q_ENUM_NS(TImageAlignment)

enum class TTextHorizontalAlignment : uint8_t { haLeft, haCenter, haRight };
Q_ENUM_NS(TTextHorizontalAlignment)

enum class TTableCellAlign : uint8_t { tcaLeft, tcaCenter, tcaRight };
Q_ENUM_NS(TTableCellAlign)

/// How the label shortens text that does not fit.
enum class TTextTruncateMode : uint8_t {
    tmNone,
    tmCharacter,
    tmWord,
    tmEllipsisChar,
    tmEllipsisWord,
    tmFadeOut,
    tmMiddleEllipsis
};
Q_ENUM_NS(TTextTruncateMode)

} // namespace HTMLLabelEnums

/// The style of a piece of text. A colour of 0 means "the label's", a size of 0 or less likewise.
struct THTMLTextStyleBase {
    bool IsBold = false;
    bool IsItalic = false;
    bool IsUnderline = false;
    bool IsStrikeOut = false;
    float FontSize = 0;
    fw::TAlphaColor Color = 0;
    fw::TAlphaColor BackgroundColor = 0;
    bool IsBulletPoint = false;
    bool IsImage = false;
    QString ImageName;
    float ImageWidth = 0;
    float ImageHeight = 0;
    TImageAlignment ImageAlignment = TImageAlignment::iaTop;
    TTextHorizontalAlignment HorizontalAlignment = TTextHorizontalAlignment::haLeft;
    bool IsLink = false;
    QString LinkHref;
    /// On a line break only: "left", "right", "both" or empty.
    QString ClearFloats;
};

/// A piece of a table cell's styled content.
struct THTMLTextSegmentBase {
    QString Text;
    THTMLTextStyleBase Style;
    bool IsLineBreak = false;
};

struct TTableCell {
    TTableCell() = default;
    /// A plain cell.
    TTableCell(const QString& AContent, bool AIsHeader, int32_t AColSpan, TTableCellAlign AAlign,
        fw::TAlphaColor ATextColor, float AFixedWidth);
    /// A styled cell; Content becomes the concatenated texts of the segments.
    TTableCell(const QList<THTMLTextSegmentBase>& ASegments, bool AIsHeader, int32_t AColSpan, TTableCellAlign AAlign,
        fw::TAlphaColor ATextColor, float AFixedWidth);

    QString Content;
    /// Empty for a plain cell.
    QList<THTMLTextSegmentBase> Segments;
    bool IsHeader = false;
    int32_t ColSpan = 1;
    TTableCellAlign Align = TTableCellAlign::tcaLeft;
    /// The width attribute; 0 = automatic.
    float Width = 0;
    /// The color attribute; 0 = none.
    fw::TAlphaColor TextColor = 0;
};

struct TTableRow {
    TTableRow() = default;
    explicit TTableRow(const QList<TTableCell>& ACells)
        : Cells(ACells)
    {
    }

    QList<TTableCell> Cells;
    /// 0 until the layout computes it.
    float Height = 0;
};

struct TTableData {
    TTableData() = default;
    /// A border colour of 0 becomes $FF808080 and a header background of 0 $FFF0F0F0.
    TTableData(const QList<TTableRow>& ARows, bool AHasBorder, float ACellPadding, float ACellSpacing,
        fw::TAlphaColor ABorderColor, fw::TAlphaColor AHeaderBgColor, fw::TAlphaColor AHeaderTextColor);

    QList<TTableRow> Rows;
    /// Computed by the layout.
    QList<float> ColumnWidths;
    float TotalWidth = 0;
    bool HasBorder = false;
    float CellPadding = 0;
    float CellSpacing = 0;
    fw::TAlphaColor BorderColor = 0;
    fw::TAlphaColor HeaderBgColor = 0;
    fw::TAlphaColor HeaderTextColor = 0;
};

struct THTMLTextStyle : THTMLTextStyleBase {
    THTMLTextStyle() = default;
    THTMLTextStyle(bool ABold, bool AItalic, bool AUnderline, bool AStrikeOut, float AFontSize, fw::TAlphaColor AColor,
        fw::TAlphaColor ABackgroundColor, bool ABulletPoint, bool AIsImage, const QString& AImageName,
        float AImageWidth, float AImageHeight, TImageAlignment AImageAlignment,
        TTextHorizontalAlignment AHorizontalAlignment, bool AIsLink, const QString& ALinkHref,
        const QString& AClearFloats, bool AIsTable);

    bool IsTable = false;
    TTableData TableData;
};

struct THTMLTextSegment {
    THTMLTextSegment() = default;
    THTMLTextSegment(const QString& AText, const THTMLTextStyle& AStyle, bool AIsLineBreak)
        : Text(AText)
        , Style(AStyle)
        , IsLineBreak(AIsLineBreak)
    {
    }

    QString Text;
    THTMLTextStyle Style;
    /// A forced line break; its Text is empty.
    bool IsLineBreak = false;
};

/// A floating image placed by one paint.
struct TFloatingImage {
    TFloatingImage() = default;
    TFloatingImage(const fw::TRectF& ARect, TImageAlignment AAlignment, const QString& AImageName)
        : Rect(ARect)
        , Alignment(AAlignment)
        , BottomY(ARect.Bottom)
        , ImageName(AImageName)
    {
    }

    fw::TRectF Rect;
    TImageAlignment Alignment = TImageAlignment::iaLeft;
    float BottomY = 0;
    QString ImageName;
};

/// Reads the HTML subset into segments. One parser belongs to one label and is reused; every
/// parse starts from a clean state, so results never depend on earlier input.
class THTMLParser {
public:
    /// AOwner (not owned) supplies the base font size and text colour; it may be nullptr.
    explicit THTMLParser(TQuarvelAdvancedHTMLLabel* AOwner);
    ~THTMLParser();
    THTMLParser(const THTMLParser&) = delete;
    THTMLParser& operator=(const THTMLParser&) = delete;

    /// The label calls it before it frees the parser.
    void ClearOwner() { FOwner = nullptr; }
    /// The segments of HTMLText. The list is the parser's own and is cleared by the next parse.
    const QList<THTMLTextSegment>& ParseHTML(const QString& HTMLText);

    // The readers below are the parser's own vocabulary, public so that they can be checked alone.
    static QString DecodeHTMLEntities(const QString& Text);
    /// "#rgb", "#rrggbb" or a colour name; 0 (no colour) for anything else.
    static fw::TAlphaColor ParseColor(const QString& Value);
    static float ParseSizeAttribute(const QString& Tag);
    static fw::TAlphaColor ParseColorAttribute(const QString& Tag);
    static fw::TAlphaColor ParseBgColorAttribute(const QString& Tag);
    static QString ParseHrefAttribute(const QString& Tag);
    static float ParseWidthAttribute(const QString& Tag);
    static float ParseHeightAttribute(const QString& Tag);
    static TImageAlignment ParseImageAlignment(const QString& Tag);
    static TTextHorizontalAlignment ParseParagraphAlignment(const QString& Tag);
    static QString ParseSrcAttribute(const QString& Tag);
    static QString ParseClearAttribute(const QString& Tag);
    static QString GetAttributeValue(const QString& Tag, const QString& AttributeName);

private:
    void Reset();
    void PushStyle();
    void PopStyle();
    void AddText(const QString& Text);
    void HandleTag(const QString& TagText, bool IsClosing);
    void HandleOpeningTag(const QString& Tag, const QString& Name);
    void HandleClosingTag(const QString& Name);
    void HandleLineBreak(const QString& PendingText, const QString& ClearFloats, bool FromTag);
    void OpenImage(const QString& Tag);
    void OpenTable(const QString& Tag);
    void OpenCell(const QString& Tag, bool IsHeader);
    void CloseCell();
    void CloseRow();
    void CloseTable();
    void ResetImageState();

    TQuarvelAdvancedHTMLLabel* FOwner = nullptr;
    THTMLTextStyle FCurrentStyle;
    QList<THTMLTextStyle> FStyleStack;
    QList<THTMLTextSegment> FSegments;
    bool FInImageTag = false;
    THTMLTextStyle FImageStyle;
    bool FInTable = false;
    bool FInTableRow = false;
    bool FInTableCell = false;
    QList<TTableRow> FCurrentTable;
    QList<TTableCell> FCurrentRow;
    QString FCurrentCellContent;
    QList<THTMLTextSegmentBase> FCurrentCellSegments;
    bool FCurrentCellIsHeader = false;
    fw::TAlphaColor FCurrentCellColor = 0;
    float FCurrentCellWidth = 0;
    bool FTableHasBorder = false;
    fw::TAlphaColor FTableBorderColor = 0;
    fw::TAlphaColor FTableHeaderBgColor = 0;
    fw::TAlphaColor FTableHeaderTextColor = 0;
};

} // namespace Quarvel
