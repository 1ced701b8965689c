#pragma once
// The search combo box: a box showing the selected entry of a string list (or a placeholder)
// that opens a searchable list of the entries under or above itself, or as a bottom sheet. The
// closed control, its colours and the filter live in Quarvel.SearchComboBox.cpp; the drop-down,
// its list control and the sheet in Quarvel.SearchComboBox.DropDown.cpp.

#include "controls/Quarvel.ButtonStyle.h"
#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.Types.h"

#include "framework/Canvas.h"
#include "framework/Controls.h"
#include "framework/Event.h"
#include "framework/Shapes.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace fw {
class TEdit;
class TMessageBase;
class TPath;
class TStringList;
class TStrings;
class TText;
class TVertScrollBox;
} // namespace fw

namespace Quarvel {

class TQuarvelAdvancedButton;

class TQuarvelStyleController;
class TQuarvelSearchComboBox;

inline namespace SearchComboBoxEnums {
Q_NAMESPACE

/// ddmSheet opens a bottom sheet; ddmAuto and ddmList open the list under the box.
enum class TQuarvelDropDownMode : uint8_t { ddmAuto, ddmList, ddmSheet };
Q_ENUM_NS(TQuarvelDropDownMode)

enum class TQuarvelSearchBoxMode : uint8_t { sbmAuto, sbmAlways, sbmNever };
Q_ENUM_NS(TQuarvelSearchBoxMode)

enum class TQuarvelSearchMatchMode : uint8_t { smmContains, smmStartsWith, smmAllWords };
Q_ENUM_NS(TQuarvelSearchMatchMode)

} // namespace SearchComboBoxEnums

/// The application's own match test: Accept arrives as whether the entry contains the search.
using TQuarvelSearchFilterEvent
    = fw::TEvent<void(fw::TObject* Sender, const QString& AItem, const QString& ASearch, bool& Accept)>;

/// The drop-down's list: as tall as every passing row, inside a scroll box, painting only the
/// rows in view.
class TSearchComboList : public fw::TControl {
    Q_OBJECT
public:
    TSearchComboList(fw::TComponent* AOwner, TQuarvelSearchComboBox* ACombo);

    /// The passing row under a local Y, or -1.
    int32_t RowAt(float Y) const;
    /// The first and last row Paint draws for the scroll box's viewport.
    void VisibleRows(int32_t& First, int32_t& Last) const;

    void AddCSSClass(const QString& CSSClass);
    void RemoveCSSClass(const QString& CSSClass);
    void ToggleCSSClass(const QString& CSSClass);
    bool HasCSSClass(const QString& CSSClass);
    void ReplaceCSSClass(const QString& OldClass, const QString& NewClass);
    QStringList GetCSSClasses();
    void SafeRedrawLayout();

    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void MouseMove(fw::TShiftState Shift, float X, float Y) override;
    void MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;

protected:
    void Paint() override;

private:
    TQuarvelSearchComboBox* FCombo = nullptr;
    float FDownY = 0;
    bool FDown = false;
};

class TQuarvelSearchComboBox : public fw::TRectangle, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_MOC_INCLUDE("framework/Strings.h")
    Q_CLASSINFO("default:CanFocus", "true")
    Q_CLASSINFO("default:Cursor", "-21") // crHandPoint
    Q_PROPERTY(fw::TStrings* Items READ Items WRITE SetItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_CLASSINFO("default:ItemIndex", "-1")
    Q_PROPERTY(QString Placeholder READ Placeholder WRITE SetPlaceholder)
    Q_CLASSINFO("default:Placeholder", "Select...")
    Q_PROPERTY(QString SearchPlaceholder READ SearchPlaceholder WRITE SetSearchPlaceholder)
    Q_CLASSINFO("default:SearchPlaceholder", "Search")
    Q_PROPERTY(QString NoMatchesText READ NoMatchesText WRITE SetNoMatchesText)
    Q_CLASSINFO("default:NoMatchesText", "No matches")
    Q_PROPERTY(QString SheetTitle READ SheetTitle WRITE SetSheetTitle)
    Q_PROPERTY(Quarvel::SearchComboBoxEnums::TQuarvelDropDownMode DropDownMode READ DropDownMode WRITE SetDropDownMode)
    Q_CLASSINFO("default:DropDownMode", "ddmAuto")
    Q_PROPERTY(
        Quarvel::SearchComboBoxEnums::TQuarvelSearchBoxMode SearchBoxMode READ SearchBoxMode WRITE SetSearchBoxMode)
    Q_CLASSINFO("default:SearchBoxMode", "sbmAuto")
    Q_PROPERTY(Quarvel::SearchComboBoxEnums::TQuarvelSearchMatchMode MatchMode READ MatchMode WRITE SetMatchMode)
    Q_CLASSINFO("default:MatchMode", "smmContains")
    Q_PROPERTY(int AutoSearchCount READ AutoSearchCount WRITE SetAutoSearchCount)
    Q_CLASSINFO("default:AutoSearchCount", "8")
    Q_PROPERTY(int DropDownCount READ DropDownCount WRITE SetDropDownCount)
    Q_CLASSINFO("default:DropDownCount", "8")
    Q_PROPERTY(float ItemHeight READ ItemHeight WRITE SetItemHeight)
    Q_CLASSINFO("default:ItemHeight", "40")
    Q_PROPERTY(fw::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(uint FontColor READ FontColor WRITE SetFontColor)
    Q_CLASSINFO("default:FontColor", "$FF212529")
    Q_PROPERTY(uint PlaceholderColor READ PlaceholderColor WRITE SetPlaceholderColor)
    Q_CLASSINFO("default:PlaceholderColor", "$FF6C757D")
    Q_PROPERTY(uint FocusBorderColor READ FocusBorderColor WRITE SetFocusBorderColor)
    Q_CLASSINFO("default:FocusBorderColor", "$FF86B7FE")
    Q_PROPERTY(uint DropDownColor READ DropDownColor WRITE SetDropDownColor)
    Q_CLASSINFO("default:DropDownColor", "$FFFFFFFF")
    Q_PROPERTY(uint HighlightColor READ HighlightColor WRITE SetHighlightColor)
    Q_CLASSINFO("default:HighlightColor", "$FFF1F3F5")
    Q_PROPERTY(uint SelectedColor READ SelectedColor WRITE SetSelectedColor)
    Q_CLASSINFO("default:SelectedColor", "$FFE7F1FF")
    Q_PROPERTY(uint SelectedTextColor READ SelectedTextColor WRITE SetSelectedTextColor)
    Q_CLASSINFO("default:SelectedTextColor", "$FF0D6EFD")
    Q_PROPERTY(
        Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle SelectedStyle READ SelectedStyle WRITE SetSelectedStyle)
    Q_CLASSINFO("default:SelectedStyle", "bsPrimary")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle ButtonStyle READ ButtonStyle WRITE SetButtonStyle)
    Q_CLASSINFO("default:ButtonStyle", "bsCustomColour")
    Q_PROPERTY(uint ButtonColor READ ButtonColor WRITE SetButtonColor)
    Q_CLASSINFO("default:ButtonColor", "0")
    Q_PROPERTY(float ButtonWidth READ ButtonWidth WRITE SetButtonWidth)
    Q_CLASSINFO("default:ButtonWidth", "36")
    Q_PROPERTY(bool FollowStyle READ FollowStyle WRITE SetFollowStyle)
    Q_CLASSINFO("default:FollowStyle", "true")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
    Q_PROPERTY(fw::TNotifyEvent OnDropDown READ OnDropDown WRITE SetOnDropDown)
    Q_PROPERTY(fw::TNotifyEvent OnCloseUp READ OnCloseUp WRITE SetOnCloseUp)
    Q_PROPERTY(Quarvel::TQuarvelSearchFilterEvent OnFilter READ OnFilter WRITE SetOnFilter)
public:
    explicit TQuarvelSearchComboBox(fw::TComponent* AOwner);
    ~TQuarvelSearchComboBox() override;

    // ---- model
    /// The entries. Owned; the setter copies.
    fw::TStrings* Items() const;
    void SetItems(fw::TStrings* Value);
    /// The selected entry, -1 (the default) for none; clamped to the entries.
    int32_t ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int32_t Value);
    /// The selected entry, empty when nothing is selected.
    QString Text() const;
    /// Selects the entry equal to AText (ignoring case, as the list searches); another text
    /// clears the selection.
    void SelectText(const QString& AText);
    /// Entries that passed the last filter run (0 before the first opening).
    int32_t MatchCount() const { return int32_t(FFiltered.size()); }

    // ---- texts and modes
    /// By default "Select...", "Search", "No matches" and empty.
    const QString& Placeholder() const { return FPlaceholder; }
    void SetPlaceholder(const QString& Value);
    const QString& SearchPlaceholder() const { return FSearchPlaceholder; }
    void SetSearchPlaceholder(const QString& Value) { FSearchPlaceholder = Value; }
    const QString& NoMatchesText() const { return FNoMatchesText; }
    void SetNoMatchesText(const QString& Value) { FNoMatchesText = Value; }
    const QString& SheetTitle() const { return FSheetTitle; }
    void SetSheetTitle(const QString& Value) { FSheetTitle = Value; }
    /// By default ddmAuto (the list under the box).
    TQuarvelDropDownMode DropDownMode() const { return FDropDownMode; }
    void SetDropDownMode(TQuarvelDropDownMode Value) { FDropDownMode = Value; }
    /// By default sbmAuto: the search box shows for more than AutoSearchCount entries.
    TQuarvelSearchBoxMode SearchBoxMode() const { return FSearchBoxMode; }
    void SetSearchBoxMode(TQuarvelSearchBoxMode Value) { FSearchBoxMode = Value; }
    /// By default smmContains.
    TQuarvelSearchMatchMode MatchMode() const { return FMatchMode; }
    void SetMatchMode(TQuarvelSearchMatchMode Value) { FMatchMode = Value; }
    /// By default 8.
    int32_t AutoSearchCount() const { return FAutoSearchCount; }
    void SetAutoSearchCount(int32_t Value) { FAutoSearchCount = Value; }
    /// The most rows the list shows at once. By default 8; values below 1 become 1.
    int32_t DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int32_t Value);
    /// Row height. By default 40; values below 16 are ignored.
    float ItemHeight() const { return FItemHeight; }
    void SetItemHeight(float Value);

    // ---- look
    /// Owned; the setter copies. By default size 14.
    fw::TFont* Font() const { return FFont.get(); }
    void SetFont(fw::TFont* Value);
    /// By default $FF212529 and $FF6C757D.
    fw::TAlphaColor FontColor() const { return FFontColor; }
    void SetFontColor(fw::TAlphaColor Value);
    fw::TAlphaColor PlaceholderColor() const { return FPlaceholderColor; }
    void SetPlaceholderColor(fw::TAlphaColor Value);
    /// The focus ring under bsCustomColour. By default $FF86B7FE.
    fw::TAlphaColor FocusBorderColor() const { return FFocusBorderColor; }
    void SetFocusBorderColor(fw::TAlphaColor Value);
    /// By default $FFFFFFFF, $FFF1F3F5, $FFE7F1FF and $FF0D6EFD.
    fw::TAlphaColor DropDownColor() const { return FDropDownColor; }
    void SetDropDownColor(fw::TAlphaColor Value) { FDropDownColor = Value; }
    fw::TAlphaColor HighlightColor() const { return FHighlightColor; }
    void SetHighlightColor(fw::TAlphaColor Value) { FHighlightColor = Value; }
    fw::TAlphaColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(fw::TAlphaColor Value) { FSelectedColor = Value; }
    fw::TAlphaColor SelectedTextColor() const { return FSelectedTextColor; }
    void SetSelectedTextColor(fw::TAlphaColor Value) { FSelectedTextColor = Value; }
    /// Accent of the focus ring and the selected row. By default bsPrimary.
    TQuarvelButtonStyle SelectedStyle() const { return FSelectedStyle; }
    void SetSelectedStyle(TQuarvelButtonStyle Value);
    /// The drop-down button's style; bsCustomColour (the default) with ButtonColor 0 shows no
    /// button, only the arrow.
    TQuarvelButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TQuarvelButtonStyle Value);
    fw::TAlphaColor ButtonColor() const { return FButtonColor; }
    void SetButtonColor(fw::TAlphaColor Value);
    /// By default 36; values below 16 become 16.
    float ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(float Value);
    /// Follow the platform style's colours. By default true.
    bool FollowStyle() const { return FFollowStyle; }
    void SetFollowStyle(bool Value);
    /// By default none; cleared by free notification.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);

    // ---- events
    fw::TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const fw::TNotifyEvent& Value) { FOnChange = Value; }
    fw::TNotifyEvent OnDropDown() const { return FOnDropDown; }
    void SetOnDropDown(const fw::TNotifyEvent& Value) { FOnDropDown = Value; }
    fw::TNotifyEvent OnCloseUp() const { return FOnCloseUp; }
    void SetOnCloseUp(const fw::TNotifyEvent& Value) { FOnCloseUp = Value; }
    TQuarvelSearchFilterEvent OnFilter() const { return FOnFilter; }
    void SetOnFilter(const TQuarvelSearchFilterEvent& Value) { FOnFilter = Value; }

    // ---- drop-down
    /// Opens the list (or sheet) over the host form; nothing at design time, while disabled or
    /// without a form.
    void DropDown();
    void CloseUp();
    bool Dropped() const { return FDropped; }
    TQuarvelAdvancedButton* DropDownButton() const { return FButton; }
    /// Re-reads the platform style's colours (FollowStyle) and recolours.
    void ApplyThemeColors();

    // ---- what painting and placement use, public for the list control and for checks
    fw::TAlphaColor GetTextColor() const;
    fw::TAlphaColor GetPlaceholderColor() const;
    fw::TAlphaColor GetDropDownColor() const;
    fw::TAlphaColor GetHighlightColor() const;
    fw::TAlphaColor GetSelectedFillColor() const;
    fw::TAlphaColor GetSelectedTextColor() const;
    fw::TAlphaColor GetFocusRingColor() const;
    fw::TAlphaColor GetArrowColor() const;
    bool HasSearchBox() const;
    /// Entry indices that passed the last filter, in entry order.
    const QList<int32_t>& Filtered() const { return FFiltered; }
    /// Position in Filtered of the highlighted row, -1 for none.
    int32_t Highlight() const { return FHighlight; }
    bool OpenAbove() const { return FOpenAbove; }
    float KeyboardHeight() const { return FKeyboardHeight; }
    /// The drop-down parts, nullptr before the first opening.
    fw::TRectangle* Overlay() const { return FOverlay; }
    fw::TRectangle* DimLayer() const { return FDim; }
    fw::TRectangle* Panel() const { return FPanel; }
    fw::TText* SheetTitlePart() const { return FTitle; }
    fw::TEdit* SearchBox() const { return FSearch; }
    fw::TVertScrollBox* ScrollBox() const { return FScroll; }
    TSearchComboList* List() const { return FList; }
    fw::TText* NoMatchesPart() const { return FEmpty; }
    fw::TText* TextPart() const { return FTextPart; }
    fw::TPath* Arrow() const { return FArrow; }

    void Loaded() override;
    void KeyDown(uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift) override;
    void Click() override;

protected:
    /// Fires OnChange.
    virtual void DoChange();
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void DoRootChanged() override;
    void Resize() override;
    /// Draws the focus ring over the box and its parts while it has the focus.
    void AfterPaint() override;
    void DoEnter() override;
    void DoExit() override;
    /// The bounds grown by the focus ring's outer ring.
    fw::TRectF DrawingRect() const override;
    fw::TSizeF GetDefaultSize() const override { return { 220, 40 }; }

private:
    friend class TSearchComboList;

    // closed control (Quarvel.SearchComboBox.cpp)
    void UpdateText();
    bool HasButton() const;
    void UpdateButton();
    void ArrangeParts();
    void RecolourArrow();
    void RunFilter();
    void RefreshFoldedItems();
    void ApplyStyleGroup();
    bool Themed() const;
    void ItemsChanged(fw::TObject* Sender);
    void FontChanged(fw::TObject* Sender);
    void ButtonClick(fw::TObject* Sender);
    void StyleChangedHandler(fw::TObject* Sender, fw::TMessageBase* Message);
    void StyleControllerChanged(fw::TObject* Sender);
    bool IsLoading() const;
    bool IsDestroying() const;
    // drop-down (Quarvel.SearchComboBox.DropDown.cpp)
    void BuildDropDown(fw::TFmxObject* AForm);
    /// Whether a placement decides the side the list opens on (only the opening one does).
    enum class TSideChoice { Keep, Decide };
    void PlaceDropDown(TSideChoice Side = TSideChoice::Keep);
    void MoveHighlight(int32_t ADelta);
    void ScrollHighlightIntoView();
    void PickRow(int32_t ARow);
    bool HandleOpenKey(uint16_t& Key, fw::TShiftState Shift);
    void SearchChanged(fw::TObject* Sender);
    void SearchKeyDown(fw::TObject* Sender, uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift);
    void OverlayMouseDown(fw::TObject* Sender, fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y);
    void OverlayResized(fw::TObject* Sender);
    void KeyboardChanged(fw::TObject* Sender, fw::TMessageBase* Message);
    void ForgetDropDown();

    std::unique_ptr<fw::TStringList> FItems;
    // The entries case-folded by the locale, made once per change of the entries so that a
    // keystroke compares without allocating.
    QStringList FFoldedItems;
    bool FFoldedValid = false;
    int32_t FItemIndex = -1;
    QString FPlaceholder = QStringLiteral("Select...");
    QString FSearchPlaceholder = QStringLiteral("Search");
    QString FNoMatchesText = QStringLiteral("No matches");
    QString FSheetTitle;
    TQuarvelDropDownMode FDropDownMode = TQuarvelDropDownMode::ddmAuto;
    TQuarvelSearchBoxMode FSearchBoxMode = TQuarvelSearchBoxMode::sbmAuto;
    TQuarvelSearchMatchMode FMatchMode = TQuarvelSearchMatchMode::smmContains;
    int32_t FAutoSearchCount = 8;
    int32_t FDropDownCount = 8;
    float FItemHeight = 40;
    std::unique_ptr<fw::TFont> FFont;
    fw::TAlphaColor FFontColor = 0xFF212529;
    fw::TAlphaColor FPlaceholderColor = 0xFF6C757D;
    fw::TAlphaColor FFocusBorderColor = 0xFF86B7FE;
    fw::TAlphaColor FDropDownColor = 0xFFFFFFFF;
    fw::TAlphaColor FHighlightColor = 0xFFF1F3F5;
    fw::TAlphaColor FSelectedColor = 0xFFE7F1FF;
    fw::TAlphaColor FSelectedTextColor = 0xFF0D6EFD;
    TQuarvelButtonStyle FSelectedStyle = TQuarvelButtonStyle::bsPrimary;
    TQuarvelButtonStyle FButtonStyle = TQuarvelButtonStyle::bsCustomColour;
    fw::TAlphaColor FButtonColor = 0;
    float FButtonWidth = 36;
    bool FFollowStyle = true;
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelSearchComboBox::StyleControllerChanged) };
    fw::TNotifyEvent FOnChange;
    fw::TNotifyEvent FOnDropDown;
    fw::TNotifyEvent FOnCloseUp;
    TQuarvelSearchFilterEvent FOnFilter;

    fw::TText* FTextPart = nullptr;
    fw::TPath* FArrow = nullptr;
    TQuarvelAdvancedButton* FButton = nullptr;

    QList<int32_t> FFiltered;
    int32_t FHighlight = -1;
    fw::TAlphaColor FThemeBack = 0;
    fw::TAlphaColor FThemeText = 0;
    bool FDropped = false;
    int32_t FStyleChangedID = 0;

    fw::TRectangle* FOverlay = nullptr;
    fw::TRectangle* FDim = nullptr;
    fw::TRectangle* FPanel = nullptr;
    fw::TText* FTitle = nullptr;
    fw::TEdit* FSearch = nullptr;
    fw::TVertScrollBox* FScroll = nullptr;
    TSearchComboList* FList = nullptr;
    fw::TText* FEmpty = nullptr;
    bool FSheet = false;
    bool FOpenAbove = false;
    float FSheetHeight = -1;
    float FKeyboardHeight = 0;
    int32_t FKeyboardSubscription = 0;
};

/// Registers the search combo box with the form streams.
void RegisterSearchComboBoxClasses();

} // namespace Quarvel
