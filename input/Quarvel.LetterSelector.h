#pragma once
// The letter selector: an index strip of 37 square buttons, "ALL", "A" to "Z" and "0" to "9", laid
// out by an inner grid inside a scroll box, in one row or one column. A click on a letter reports
// it; a click on "ALL" clears the selection.

#include "controls/Quarvel.ButtonStyle.h"
#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.Types.h"

#include "framework/Controls.h"
#include "framework/Event.h"

#include <array>

namespace fw {
class TMessageBase;
class TScrollBox;
} // namespace fw

namespace Quarvel {

class TQuarvelAdvancedButton;

class TQuarvelLayout;
class TQuarvelStyleController;

inline namespace LetterSelectorEnums {
Q_NAMESPACE

enum class TLetterOrientation : uint8_t { loHorizontal, loVertical };
Q_ENUM_NS(TLetterOrientation)

} // namespace LetterSelectorEnums

/// Letter is the clicked character, #0 for "ALL".
using TLetterClickEvent = fw::TEvent<void(fw::TObject* Sender, QChar Letter)>;
using TStyleChangedEvent = fw::TNotifyEvent;

class TQuarvelLetterSelector : public fw::TControl, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::LetterSelectorEnums::TLetterOrientation Orientation READ Orientation WRITE SetOrientation)
    Q_CLASSINFO("default:Orientation", "loHorizontal")
    Q_PROPERTY(float ButtonSize READ ButtonSize WRITE SetButtonSize)
    Q_PROPERTY(float ButtonSpacing READ ButtonSpacing WRITE SetButtonSpacing)
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle ButtonStyle READ ButtonStyle WRITE SetButtonStyle)
    Q_CLASSINFO("default:ButtonStyle", "bsPrimary")
    Q_PROPERTY(bool HoverEnabled READ HoverEnabled WRITE SetHoverEnabled)
    Q_CLASSINFO("default:HoverEnabled", "true")
    Q_PROPERTY(bool ShowScrollBar READ ShowScrollBar WRITE SetShowScrollBar)
    Q_CLASSINFO("default:ShowScrollBar", "true")
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "0")
    // One character, read and written as a string of at most one character.
    Q_PROPERTY(QString SelectedLetter READ SelectedLetterText WRITE SetSelectedLetterText)
    Q_PROPERTY(Quarvel::TLetterClickEvent OnLetterClick READ OnLetterClick WRITE SetOnLetterClick)
    Q_PROPERTY(fw::TNotifyEvent OnStyleChanged READ OnStyleChanged WRITE SetOnStyleChanged)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
public:
    /// Buttons: 0 is "ALL", 1 to 26 the letters, 27 to 36 the digits.
    static constexpr int32_t ButtonCount = 37;
    static constexpr int32_t ClearButtonIndex = 0;

    explicit TQuarvelLetterSelector(fw::TComponent* AOwner);
    ~TQuarvelLetterSelector() override;

    /// One row (the default) or one column.
    TLetterOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TLetterOrientation Value);
    /// Width and height of every button; by default 40. Values of 10 or less are refused.
    float ButtonSize() const { return FButtonSize; }
    void SetButtonSize(float Value);
    /// Space counted per button along the strip; by default 5.
    float ButtonSpacing() const { return FButtonSpacing; }
    void SetButtonSpacing(float Value);
    /// The buttons' style; by default bsPrimary. A style controller overrides it.
    TQuarvelButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TQuarvelButtonStyle Value);
    /// Records the button under the mouse; by default true.
    bool HoverEnabled() const { return FHoverEnabled; }
    void SetHoverEnabled(bool Value) { FHoverEnabled = Value; }
    /// The scroll box's scroll bars; by default true.
    bool ShowScrollBar() const { return FShowScrollBar; }
    void SetShowScrollBar(bool Value);
    /// The inner grid's fill; 0 (the default) for none.
    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    /// "A" to "Z", "0" to "9", or #0 (the default) for no selection ("ALL"). Other values are
    /// ignored. Setting a letter selects its button and scrolls it into view.
    QChar SelectedLetter() const { return FSelectedLetter; }
    void SetSelectedLetter(QChar Value);
    QString SelectedLetterText() const;
    void SetSelectedLetterText(const QString& Value);

    TLetterClickEvent OnLetterClick() const { return FOnLetterClick; }
    void SetOnLetterClick(const TLetterClickEvent& Value) { FOnLetterClick = Value; }
    TStyleChangedEvent OnStyleChanged() const { return FOnStyleChanged; }
    void SetOnStyleChanged(const TStyleChangedEvent& Value) { FOnStyleChanged = Value; }

    /// The theming component whose letter-selector group applies; by default none. The
    /// controller clears this link itself before it goes.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);

    /// Upper-cases an ASCII letter, then selects a letter or digit; anything else is ignored.
    void SelectLetter(QChar ALetter);
    /// Gives every button the current style, size and selection.
    void RefreshButtonStyles();

    void SafeRedrawLayout();

    // The inner parts, for the tests and for applications that look at the strip.
    fw::TScrollBox* ScrollBox() const { return FScrollBox; }
    TQuarvelLayout* Grid() const { return FGrid; }
    TQuarvelAdvancedButton* Button(int32_t Index) const;

    void Loaded() override;

protected:
    virtual void DoStyleChanged();
    void DoRootChanged() override;
    void Resize() override;

private:
    bool IsLoading() const;
    bool IsDestroying() const;
    void CreateButtons();
    TQuarvelAdvancedButton* CreateButton(const QString& Caption, int32_t Tag);
    void SetupOrientation();
    void UpdateStripSize();
    void UpdateScrollBars();
    void ScrollToLetter(QChar Letter);
    void ButtonClick(fw::TObject* Sender);
    void ButtonMouseEnter(fw::TObject* Sender);
    void ButtonMouseLeave(fw::TObject* Sender);
    void ApplyStyleControllerSettings();
    void StyleControllerChanged(fw::TObject* Sender);
    void StyleChangedHandler(fw::TObject* Sender, fw::TMessageBase* Message);

    TLetterOrientation FOrientation = TLetterOrientation::loHorizontal;
    float FButtonSize = 40;
    float FButtonSpacing = 5;
    TQuarvelButtonStyle FButtonStyle = TQuarvelButtonStyle::bsPrimary;
    bool FHoverEnabled = true;
    bool FShowScrollBar = true;
    fw::TAlphaColor FBackgroundColor = 0;
    QChar FSelectedLetter;
    TQuarvelStyleController* FStyleController = nullptr;

    fw::TScrollBox* FScrollBox = nullptr;
    TQuarvelLayout* FGrid = nullptr;
    std::array<TQuarvelAdvancedButton*, ButtonCount> FButtons {};
    TQuarvelAdvancedButton* FHoveredButton = nullptr;
    int32_t FStyleChangedID = 0;

    TLetterClickEvent FOnLetterClick;
    TStyleChangedEvent FOnStyleChanged;
};

/// Registers the selector and its event type with the form streams.
void RegisterLetterSelectorClasses();

} // namespace Quarvel
