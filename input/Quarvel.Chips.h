#pragma once
// Chips: short texts shown as rounded chips that wrap into rows. In input mode new chips are
// typed into a trailing edit box and removed with a × glyph; in filter mode chips toggle; in
// choice mode exactly one is chosen; display mode only shows them.

#include "controls/Quarvel.ButtonStyle.h"
#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"
#include "framework/Collections.h"
#include "framework/Shapes.h"
#include "framework/Threads.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace fw {
class TEdit;
class TText;
class TFont;
class TMessageBase;
} // namespace fw

namespace Quarvel {

class TQuarvelStyleController;
class TQuarvelChips;

inline namespace ChipsEnums {
Q_NAMESPACE

/// cmInput: typed and removable; cmFilter: each chip toggles; cmChoice: one chip chosen;
/// cmDisplay: shown only.
enum class TQuarvelChipsMode : uint8_t { cmInput, cmFilter, cmChoice, cmDisplay };
Q_ENUM_NS(TQuarvelChipsMode)

} // namespace ChipsEnums

using TQuarvelChipEvent = fw::TEvent<void(fw::TObject* Sender, int32_t Index)>;
using TQuarvelChipAddingEvent = fw::TEvent<void(fw::TObject* Sender, QString& AText, bool& Allow)>;
using TQuarvelChipRemovingEvent = fw::TEvent<void(fw::TObject* Sender, int32_t Index, bool& Allow)>;

class TQuarvelChipItem : public fw::TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(bool Selected READ Selected WRITE SetSelected)
    Q_CLASSINFO("default:Selected", "false")
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "true")
    Q_PROPERTY(qint64 Tag READ Tag WRITE SetTag)
    Q_CLASSINFO("default:Tag", "0")
public:
    TQuarvelChipItem() = default;
    ~TQuarvelChipItem() override;

    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    /// Chosen in filter and choice modes. By default false.
    bool Selected() const { return FSelected; }
    void SetSelected(bool Value);
    /// A disabled chip is drawn faded and ignores clicks. By default true.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    int64_t Tag() const { return FTag; }
    void SetTag(int64_t Value) { FTag = Value; }

    void Assign(fw::TPersistent* Source) override;

    /// The chip drawn for the item, nullptr until the control builds one.
    fw::TRectangle* Part() const { return FPart; }
    fw::TText* RemoveGlyph() const { return FRemove; }

protected:
    QString GetDisplayName() const override;

private:
    friend class TQuarvelChips;
    friend class TQuarvelChipItems;
    void FreePart();

    QString FText;
    bool FSelected = false;
    bool FEnabled = true;
    int64_t FTag = 0;
    fw::TRectangle* FPart = nullptr;
    fw::TText* FLabel = nullptr;
    fw::TText* FRemove = nullptr;
};

class TQuarvelChipItems : public fw::TOwnedCollection {
    Q_OBJECT
public:
    explicit TQuarvelChipItems(fw::TPersistent* AOwner);
    TQuarvelChipItem* Add() { return static_cast<TQuarvelChipItem*>(fw::TCollection::Add()); }
    TQuarvelChipItem* GetItem(int32_t Index) const { return static_cast<TQuarvelChipItem*>(Items(Index)); }

protected:
    void Update(fw::TCollectionItem* Item) override;
};

class TQuarvelChips : public fw::TRectangle, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelChipItems* Items READ Items WRITE SetItems)
    Q_PROPERTY(Quarvel::ChipsEnums::TQuarvelChipsMode Mode READ Mode WRITE SetMode)
    Q_CLASSINFO("default:Mode", "cmInput")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle ChipStyle READ ChipStyle WRITE SetChipStyle)
    Q_CLASSINFO("default:ChipStyle", "bsPrimary")
    Q_PROPERTY(float ChipHeight READ ChipHeight WRITE SetChipHeight)
    Q_CLASSINFO("default:ChipHeight", "30")
    Q_PROPERTY(float Spacing READ Spacing WRITE SetSpacing)
    Q_CLASSINFO("default:Spacing", "6")
    Q_PROPERTY(bool AutoHeight READ AutoHeight WRITE SetAutoHeight)
    Q_CLASSINFO("default:AutoHeight", "true")
    Q_PROPERTY(bool AllowDuplicates READ AllowDuplicates WRITE SetAllowDuplicates)
    Q_CLASSINFO("default:AllowDuplicates", "false")
    Q_PROPERTY(int MaxChips READ MaxChips WRITE SetMaxChips)
    Q_CLASSINFO("default:MaxChips", "0")
    Q_PROPERTY(QString Placeholder READ Placeholder WRITE SetPlaceholder)
    Q_CLASSINFO("default:Placeholder", "Add...")
    Q_PROPERTY(fw::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "$FF212529")
    Q_PROPERTY(uint ChipColor READ ChipColor WRITE SetChipColor)
    Q_CLASSINFO("default:ChipColor", "$FFE9ECEF")
    Q_PROPERTY(uint SelectedColor READ SelectedColor WRITE SetSelectedColor)
    Q_CLASSINFO("default:SelectedColor", "$FF0D6EFD")
    Q_PROPERTY(uint SelectedTextColor READ SelectedTextColor WRITE SetSelectedTextColor)
    Q_CLASSINFO("default:SelectedTextColor", "$FFFFFFFF")
    Q_PROPERTY(bool FollowStyle READ FollowStyle WRITE SetFollowStyle)
    Q_CLASSINFO("default:FollowStyle", "true")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
    Q_PROPERTY(Quarvel::TQuarvelChipEvent OnChipClick READ OnChipClick WRITE SetOnChipClick)
    Q_PROPERTY(Quarvel::TQuarvelChipAddingEvent OnChipAdding READ OnChipAdding WRITE SetOnChipAdding)
    Q_PROPERTY(Quarvel::TQuarvelChipRemovingEvent OnChipRemoving READ OnChipRemoving WRITE SetOnChipRemoving)
public:
    explicit TQuarvelChips(fw::TComponent* AOwner);
    ~TQuarvelChips() override;

    /// The chips; the setter copies.
    TQuarvelChipItems* Items() const { return FItems; }
    void SetItems(TQuarvelChipItems* Value);
    /// By default cmInput.
    TQuarvelChipsMode Mode() const { return FMode; }
    void SetMode(TQuarvelChipsMode Value);
    /// Accent of the chips. By default bsPrimary.
    TQuarvelButtonStyle ChipStyle() const { return FChipStyle; }
    void SetChipStyle(TQuarvelButtonStyle Value);
    /// By default 30; values below 16 are ignored.
    float ChipHeight() const { return FChipHeight; }
    void SetChipHeight(float Value);
    /// Gap between chips and rows. By default 6; negative values are ignored.
    float Spacing() const { return FSpacing; }
    void SetSpacing(float Value);
    /// The height follows the rows. By default true.
    bool AutoHeight() const { return FAutoHeight; }
    void SetAutoHeight(bool Value);
    /// Add accepts a text already present. By default false.
    bool AllowDuplicates() const { return FAllowDuplicates; }
    void SetAllowDuplicates(bool Value) { FAllowDuplicates = Value; }
    /// Most chips Add accepts; 0 (the default) for no limit.
    int32_t MaxChips() const { return FMaxChips; }
    void SetMaxChips(int32_t Value) { FMaxChips = Value; }
    /// Prompt of the input box. By default "Add...".
    const QString& Placeholder() const { return FPlaceholder; }
    void SetPlaceholder(const QString& Value);
    /// Font of the chips and the input box, size 13 by default; the setter copies.
    fw::TFont* Font() const { return FFont.get(); }
    void SetFont(fw::TFont* Value);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    fw::TAlphaColor ChipColor() const { return FChipColor; }
    void SetChipColor(fw::TAlphaColor Value);
    fw::TAlphaColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(fw::TAlphaColor Value);
    fw::TAlphaColor SelectedTextColor() const { return FSelectedTextColor; }
    void SetSelectedTextColor(fw::TAlphaColor Value);
    /// Follow the platform style's colours. By default true.
    bool FollowStyle() const { return FFollowStyle; }
    void SetFollowStyle(bool Value);
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);

    fw::TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const fw::TNotifyEvent& Value) { FOnChange = Value; }
    TQuarvelChipEvent OnChipClick() const { return FOnChipClick; }
    void SetOnChipClick(const TQuarvelChipEvent& Value) { FOnChipClick = Value; }
    TQuarvelChipAddingEvent OnChipAdding() const { return FOnChipAdding; }
    void SetOnChipAdding(const TQuarvelChipAddingEvent& Value) { FOnChipAdding = Value; }
    TQuarvelChipRemovingEvent OnChipRemoving() const { return FOnChipRemoving; }
    void SetOnChipRemoving(const TQuarvelChipRemovingEvent& Value) { FOnChipRemoving = Value; }

    /// Adds a trimmed chip; nullptr when it is blank, a duplicate, beyond MaxChips or vetoed.
    TQuarvelChipItem* Add(const QString& AText);
    /// False for an index out of range or a vetoed removal.
    bool Remove(int32_t AIndex);
    /// First chip whose text matches ignoring ASCII letter case; -1 when none.
    int32_t IndexOf(const QString& AText) const;
    QStringList SelectedTexts() const;
    /// The texts joined with ", ". Setting it splits at every comma (quotes are plain text) and
    /// adds each trimmed, non-blank piece without the limit, duplicate check or OnChipAdding.
    QString CommaText() const;
    void SetCommaText(const QString& Value);
    /// The input box, nullptr before it is made.
    fw::TEdit* Edit() const { return FEdit; }

    void BeginUpdate() override;
    void EndUpdate() override;
    void RebuildChips();
    void LayoutChips();
    void ApplyThemeColors();
    void Loaded() override;
    void Click() override;

    /// Width a chip of the item takes before it is cut to the row.
    float ChipWidth(const TQuarvelChipItem* Item) const;

protected:
    virtual void DoChange();
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void Resize() override;
    void ParentChanged() override;

private:
    friend class TQuarvelChipItems;
    void ApplyChipColors(TQuarvelChipItem* Item);
    void RestyleChips();
    void ApplyContainerLook();
    void CommitEditText();
    void ApplyStyleGroup();
    void BuildChipPart(TQuarvelChipItem* Item, int32_t Index);
    void RefreshChipPart(TQuarvelChipItem* Item, int32_t Index);
    void PrepareEdit();
    void UpdateAutoHeight(float NewHeight);
    fw::TAlphaColor EffectiveTextColor() const;
    fw::TAlphaColor EffectiveBackColor() const;
    fw::TAlphaColor AccentColor() const;
    bool IsThemed() const { return FFollowStyle && FThemeText != 0; }
    bool IsLoading() const;
    bool IsDestroying() const;
    bool IsDesigning() const;

    void ChipClick(fw::TObject* Sender);
    void RemoveClick(fw::TObject* Sender);
    void EditKeyDown(fw::TObject* Sender, uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift);
    void EditExit(fw::TObject* Sender);
    void EditApplyStyleLookup(fw::TObject* Sender);
    void FontChanged(fw::TObject* Sender);
    void StyleControllerChanged(fw::TObject* Sender);
    void StyleChangedMessage(fw::TObject* Sender, fw::TMessageBase* Message);

    TQuarvelChipItems* FItems = nullptr;
    TQuarvelChipsMode FMode = TQuarvelChipsMode::cmInput;
    TQuarvelButtonStyle FChipStyle = TQuarvelButtonStyle::bsPrimary;
    float FChipHeight = 30;
    float FSpacing = 6;
    bool FAutoHeight = true;
    bool FAllowDuplicates = false;
    int32_t FMaxChips = 0;
    QString FPlaceholder = QStringLiteral("Add...");
    std::unique_ptr<fw::TFont> FFont;
    fw::TAlphaColor FTextColor = 0xFF212529;
    fw::TAlphaColor FChipColor = 0xFFE9ECEF;
    fw::TAlphaColor FSelectedColor = 0xFF0D6EFD;
    fw::TAlphaColor FSelectedTextColor = 0xFFFFFFFF;
    bool FFollowStyle = true;
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelChips::StyleControllerChanged) };
    fw::TNotifyEvent FOnChange;
    TQuarvelChipEvent FOnChipClick;
    TQuarvelChipAddingEvent FOnChipAdding;
    TQuarvelChipRemovingEvent FOnChipRemoving;

    fw::TEdit* FEdit = nullptr;
    int32_t FUpdating = 0;
    bool FLayingOut = false;
    bool FSizing = false;
    fw::TAlphaColor FThemeBack = 0;
    fw::TAlphaColor FThemeText = 0;
    int32_t FStyleMessageID = 0;
    // Text widths by text for the current font, so that a rebuild measures only new texts.
    mutable QHash<QString, float> FTextWidths;
    fw::TLivenessToken FAlive;
};

void RegisterChipsClasses();

} // namespace Quarvel
