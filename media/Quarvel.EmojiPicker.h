#pragma once
// The emoji picker: a search box, a bar of category tabs with a skin-tone button, and a scrolling
// grid of emojis in sections ("Recently used", then one per category). Inline, its choices reach
// the application through OnEmojiSelected; shown with ShowFor it becomes a popup on the form of a
// control (a floating panel on wide forms, a bottom sheet on narrow ones) and types each choice
// into that control when it is an edit or a memo.
//
// The emoji list, the built-in table reader and the recent list with its file live in
// Quarvel.EmojiPicker.cpp; grid building, search, drawing and pointer input in
// Quarvel.EmojiPicker.Grid.cpp; the popup, insertion and keys in Quarvel.EmojiPicker.Popup.cpp.

#include "controls/Quarvel.ButtonStyle.h"
#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.Types.h"

#include "framework/Controls.h"
#include "framework/Event.h"
#include "framework/Threads.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

namespace fw {
class TCanvas;
class TEdit;
class TMessageBase;
class TRectangle;
class TStringList;
class TStrings;
class TVertScrollBox;
} // namespace fw

namespace Quarvel {

class TQuarvelStyleController;
class TQuarvelEmojiPicker;

inline namespace EmojiPickerEnums {
Q_NAMESPACE

enum class TQuarvelSkinTone : uint8_t { stDefault, stLight, stMediumLight, stMedium, stMediumDark, stDark };
Q_ENUM_NS(TQuarvelSkinTone)

} // namespace EmojiPickerEnums

/// One emoji entry.
struct TQuarvelEmoji {
    /// One or more code points in UTF-16, as inserted into text.
    QString Emoji;
    /// Lower-case English name.
    QString Name;
    /// Further search words, separated by single blanks.
    QString Keywords;
    QString Category;
    bool TakesSkinTone = false;
};

/// The process-wide built-in list, read from the built-in table on first use and never changed.
const QList<TQuarvelEmoji>& ParseBuiltInEmojis();
/// The icon of a built-in category (name compared without regard to ASCII case); empty when none.
QString FindBuiltInCategoryIcon(const QString& ACategory);

using TQuarvelEmojiSelectedEvent = fw::TEvent<void(fw::TObject* Sender, const QString& Emoji)>;

/// The painted content of the picker's scroll box: headers and cells, hover and presses.
class TQuarvelEmojiGrid : public fw::TControl {
    Q_OBJECT
public:
    TQuarvelEmojiGrid(fw::TComponent* AOwner, TQuarvelEmojiPicker* APicker);

    /// The first cell whose rectangle holds the point (grid coordinates), else -1.
    int32_t CellAt(float X, float Y) const;

protected:
    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void MouseMove(fw::TShiftState Shift, float X, float Y) override;
    void MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void DoMouseLeave() override;
    void Paint() override;

private:
    TQuarvelEmojiPicker* FPicker = nullptr;
    int32_t FDownIndex = -1;
    fw::TPointF FDownPoint;
};

class TQuarvelEmojiPicker : public fw::TControl, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_MOC_INCLUDE("framework/Strings.h")
    Q_PROPERTY(fw::TStrings* CustomEmojis READ CustomEmojis WRITE SetCustomEmojis)
    Q_PROPERTY(QString CustomCategory READ CustomCategory WRITE SetCustomCategory)
    Q_CLASSINFO("default:CustomCategory", "Custom")
    Q_PROPERTY(QString CustomCategoryIcon READ CustomCategoryIcon WRITE SetCustomCategoryIcon)
    Q_CLASSINFO("default:CustomCategoryIcon", "\u2B50")
    Q_PROPERTY(bool IncludeBuiltIn READ IncludeBuiltIn WRITE SetIncludeBuiltIn)
    Q_CLASSINFO("default:IncludeBuiltIn", "true")
    Q_PROPERTY(int RecentCount READ RecentCount WRITE SetRecentCount)
    Q_CLASSINFO("default:RecentCount", "24")
    Q_PROPERTY(QString RecentStorageKey READ RecentStorageKey WRITE SetRecentStorageKey)
    Q_PROPERTY(Quarvel::EmojiPickerEnums::TQuarvelSkinTone SkinTone READ SkinTone WRITE SetSkinTone)
    Q_CLASSINFO("default:SkinTone", "stDefault")
    Q_PROPERTY(bool ShowSearch READ ShowSearch WRITE SetShowSearch)
    Q_CLASSINFO("default:ShowSearch", "true")
    Q_PROPERTY(bool ShowCategories READ ShowCategories WRITE SetShowCategories)
    Q_CLASSINFO("default:ShowCategories", "true")
    Q_PROPERTY(bool ShowSkinTones READ ShowSkinTones WRITE SetShowSkinTones)
    Q_CLASSINFO("default:ShowSkinTones", "true")
    Q_PROPERTY(QString SearchPrompt READ SearchPrompt WRITE SetSearchPrompt)
    Q_CLASSINFO("default:SearchPrompt", "Search emoji")
    Q_PROPERTY(float CellSize READ CellSize WRITE SetCellSize)
    Q_CLASSINFO("default:CellSize", "40")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("default:CornerRadius", "8")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle AccentStyle READ AccentStyle WRITE SetAccentStyle)
    Q_CLASSINFO("default:AccentStyle", "bsPrimary")
    Q_PROPERTY(uint AccentColor READ AccentColor WRITE SetAccentColor)
    Q_CLASSINFO("default:AccentColor", "$FF007BFF")
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "$FFFFFFFF")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "$FFDEE2E6")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "$FF6C757D")
    Q_PROPERTY(uint HoverColor READ HoverColor WRITE SetHoverColor)
    Q_CLASSINFO("default:HoverColor", "$1F007BFF")
    Q_PROPERTY(bool FollowStyle READ FollowStyle WRITE SetFollowStyle)
    Q_CLASSINFO("default:FollowStyle", "true")
    Q_PROPERTY(bool CloseOnSelect READ CloseOnSelect WRITE SetCloseOnSelect)
    Q_CLASSINFO("default:CloseOnSelect", "true")
    Q_PROPERTY(float PopupWidth READ PopupWidth WRITE SetPopupWidth)
    Q_CLASSINFO("default:PopupWidth", "352")
    Q_PROPERTY(float PopupHeight READ PopupHeight WRITE SetPopupHeight)
    Q_CLASSINFO("default:PopupHeight", "380")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelEmojiSelectedEvent OnEmojiSelected READ OnEmojiSelected WRITE SetOnEmojiSelected)
    Q_PROPERTY(fw::TNotifyEvent OnPopupClose READ OnPopupClose WRITE SetOnPopupClose)
public:
    struct TCell {
        fw::TRectF Rect;
        /// As shown and inserted (skin tone applied).
        QString Emoji;
        QString Name;
    };
    struct THeader {
        fw::TRectF Rect;
        QString Title;
    };
    struct TSection {
        QString Title;
        QString Icon;
        /// The header's top in grid coordinates.
        float Top = 0;
    };

    explicit TQuarvelEmojiPicker(fw::TComponent* AOwner);
    ~TQuarvelEmojiPicker() override;

    // ---- emoji data
    /// Rebuilds the picker's list from the built-in table and the custom lines, then the grid.
    void ReloadEmojis();
    /// Adds the custom line AEmoji|AName|AKeywords|ACategory.
    void AddEmoji(const QString& AEmoji, const QString& AName, const QString& AKeywords, const QString& ACategory);
    const QList<TQuarvelEmoji>& Emojis() const { return FEmojis; }
    /// The recent-list file of RecentStorageKey, or empty when the key keeps no file.
    QString GetRecentFileName() const;
    void LoadRecent();
    void SaveRecent();

    // ---- grid and popup
    void RebuildGrid();
    void ShowFor(fw::TControl* AControl);
    void ClosePopup();
    bool IsPopupShowing() const { return FOverlay != nullptr; }
    /// Replaces the selection of an edit or memo by AEmoji and puts the caret after it.
    static void InsertInto(fw::TControl* ATarget, const QString& AEmoji);
    static QString ApplySkinTone(const QString& AEmoji, TQuarvelSkinTone ATone);
    void ApplyThemeColors();

    // ---- properties
    fw::TStrings* CustomEmojis() const;
    void SetCustomEmojis(fw::TStrings* Value);
    const QString& CustomCategory() const { return FCustomCategory; }
    void SetCustomCategory(const QString& Value);
    const QString& CustomCategoryIcon() const { return FCustomCategoryIcon; }
    void SetCustomCategoryIcon(const QString& Value);
    bool IncludeBuiltIn() const { return FIncludeBuiltIn; }
    void SetIncludeBuiltIn(bool Value);
    int32_t RecentCount() const { return FRecentCount; }
    void SetRecentCount(int32_t Value);
    const QString& RecentStorageKey() const { return FRecentStorageKey; }
    void SetRecentStorageKey(const QString& Value);
    /// Newest first.
    fw::TStrings* Recent() const;
    TQuarvelSkinTone SkinTone() const { return FSkinTone; }
    void SetSkinTone(TQuarvelSkinTone Value);
    bool ShowSearch() const { return FShowSearch; }
    void SetShowSearch(bool Value);
    bool ShowCategories() const { return FShowCategories; }
    void SetShowCategories(bool Value);
    bool ShowSkinTones() const { return FShowSkinTones; }
    void SetShowSkinTones(bool Value);
    const QString& SearchPrompt() const { return FSearchPrompt; }
    void SetSearchPrompt(const QString& Value);
    float CellSize() const { return FCellSize; }
    void SetCellSize(float Value);
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);
    TQuarvelButtonStyle AccentStyle() const { return FAccentStyle; }
    void SetAccentStyle(TQuarvelButtonStyle Value);
    fw::TAlphaColor AccentColor() const { return FAccentColor; }
    void SetAccentColor(fw::TAlphaColor Value);
    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    fw::TAlphaColor HoverColor() const { return FHoverColor; }
    void SetHoverColor(fw::TAlphaColor Value);
    bool FollowStyle() const { return FFollowStyle; }
    void SetFollowStyle(bool Value);
    bool CloseOnSelect() const { return FCloseOnSelect; }
    void SetCloseOnSelect(bool Value) { FCloseOnSelect = Value; }
    float PopupWidth() const { return FPopupWidth; }
    void SetPopupWidth(float Value) { FPopupWidth = Value; }
    float PopupHeight() const { return FPopupHeight; }
    void SetPopupHeight(float Value) { FPopupHeight = Value; }
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);

    TQuarvelEmojiSelectedEvent OnEmojiSelected() const { return FOnEmojiSelected; }
    void SetOnEmojiSelected(const TQuarvelEmojiSelectedEvent& Value) { FOnEmojiSelected = Value; }
    fw::TNotifyEvent OnPopupClose() const { return FOnPopupClose; }
    void SetOnPopupClose(const fw::TNotifyEvent& Value) { FOnPopupClose = Value; }

    // ---- what the grid, drawing and tests read
    fw::TEdit* SearchBox() const { return FSearch; }
    fw::TVertScrollBox* ScrollBox() const { return FScroll; }
    TQuarvelEmojiGrid* Grid() const { return FGrid; }
    fw::TRectangle* Overlay() const { return FOverlay; }
    const QList<TCell>& Cells() const { return FCells; }
    const QList<THeader>& Headers() const { return FHeaders; }
    const QList<TSection>& Sections() const { return FSections; }
    int32_t HoverIndex() const { return FHoverIndex; }
    bool IsToneMenuOpen() const { return FToneMenuOpen; }
    const fw::TRectF& BarRect() const { return FBarRect; }
    /// Empty without ShowSkinTones.
    fw::TRectF SkinToneButtonRect() const;
    /// The section the bar highlights, -1 when none.
    int32_t CurrentSection() const;
    /// Chooses a cell as a click would.
    void CellClicked(int32_t AIndex);
    fw::TAlphaColor EffectiveBackgroundColor() const;
    fw::TAlphaColor EffectiveBorderColor() const;
    fw::TAlphaColor EffectiveTitleColor() const;
    fw::TAlphaColor EffectiveHoverColor() const;
    fw::TAlphaColor EffectiveAccentColor() const;

    void Loaded() override;
    /// The bar's tone menu, skin-tone button and tabs.
    void MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void DoRootChanged() override;
    void Paint() override;
    void Resize() override;
    virtual void DoEmojiSelected(const QString& AEmoji);

private:
    friend class TQuarvelEmojiGrid;

    bool IsLoading() const;
    bool IsDestroying() const;
    bool IsDesigning() const;
    void LayoutChildren();
    bool Matches(qsizetype AIndex, const QStringList& Pieces) const;
    QString RecentName(const QString& AEmoji) const;
    void RecordRecent(const QString& AEmoji);
    void TrimRecent();
    void SetHoverIndex(int32_t AIndex);
    void ScrollToSection(int32_t AIndex);
    void ScrollToTop();
    void PaintGrid(fw::TCanvas* ACanvas);
    void PaintBar(fw::TCanvas* ACanvas);
    void DrawEmoji(fw::TCanvas* ACanvas, const fw::TRectF& R, const QString& AEmoji, float ASize, float AOpacity);
    void ApplyEmojiPickerStyles();
    void StyleControllerChanged(fw::TObject* Sender);
    void StyleChangedHandler(fw::TObject* Sender, fw::TMessageBase* Message);
    void CustomEmojisChanged(fw::TObject* Sender);
    void SearchChangeTracking(fw::TObject* Sender);
    void SearchKeyDown(fw::TObject* Sender, uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift);
    void ViewportChanged(
        fw::TObject* Sender, const fw::TPointF& OldPosition, const fw::TPointF& NewPosition, bool ContentSizeChanged);
    void OverlayClick(fw::TObject* Sender);

    QList<TQuarvelEmoji> FEmojis;
    /// Name, a blank and keywords of each entry, lower-cased once per reload for the search.
    QStringList FSearchTexts;
    std::unique_ptr<fw::TStringList> FCustomEmojis;
    QString FCustomCategory = QStringLiteral("Custom");
    QString FCustomCategoryIcon = QString(QChar(0x2B50));
    bool FIncludeBuiltIn = true;
    std::unique_ptr<fw::TStringList> FRecent;
    int32_t FRecentCount = 24;
    QString FRecentStorageKey;

    TQuarvelSkinTone FSkinTone = TQuarvelSkinTone::stDefault;
    bool FShowSearch = true;
    bool FShowCategories = true;
    bool FShowSkinTones = true;
    QString FSearchPrompt = QStringLiteral("Search emoji");
    float FCellSize = 40;
    float FCornerRadius = 8;
    TQuarvelButtonStyle FAccentStyle = TQuarvelButtonStyle::bsPrimary;
    fw::TAlphaColor FAccentColor = 0xFF007BFF;
    fw::TAlphaColor FBackgroundColor = 0xFFFFFFFF;
    fw::TAlphaColor FBorderColor = 0xFFDEE2E6;
    fw::TAlphaColor FTextColor = 0xFF6C757D;
    fw::TAlphaColor FHoverColor = 0x1F007BFF;
    bool FFollowStyle = true;
    bool FCloseOnSelect = true;
    float FPopupWidth = 352;
    float FPopupHeight = 380;
    TQuarvelStyleController* FStyleController = nullptr;

    fw::TAlphaColor FThemeBack = 0;
    fw::TAlphaColor FThemeText = 0;
    int32_t FStyleChangedID = 0;
    fw::TEdit* FSearch = nullptr;
    fw::TVertScrollBox* FScroll = nullptr;
    TQuarvelEmojiGrid* FGrid = nullptr;
    QString FFilter;
    QList<TCell> FCells;
    QList<THeader> FHeaders;
    QList<TSection> FSections;
    int32_t FHoverIndex = -1;
    bool FToneMenuOpen = false;
    bool FBuilding = false;
    fw::TRectF FBarRect;
    fw::TRectangle* FOverlay = nullptr;
    /// Cleared by its free notification.
    fw::TControl* FPopupTarget = nullptr;
    QPointer<fw::TFmxObject> FSavedParent;
    fw::TAlignLayout FSavedAlign = fw::TAlignLayout::None;
    fw::TRectF FSavedBounds;
    fw::TRectF FSavedPadding;
    bool FSavedVisible = true;
    /// Dropped on destruction: deferred steps check it before they touch the picker.
    fw::TLivenessToken FAlive;

    TQuarvelEmojiSelectedEvent FOnEmojiSelected;
    fw::TNotifyEvent FOnPopupClose;
};

/// Makes the picker and its event type known to form streams.
void RegisterEmojiPickerClasses();

} // namespace Quarvel
