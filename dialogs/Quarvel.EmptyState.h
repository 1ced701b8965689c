#pragma once
// The empty-state panel: a round tinted icon, a bold title, a message, an action button and a
// secondary text link, stacked and centred, with texts and icons by kind for no data, no search
// results, offline and error.

#include "controls/Quarvel.ButtonStyle.h"
#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"

#include "framework/Controls.h"
#include "framework/Types.h"

#include <QString>

#include <memory>

namespace fw {
class TCanvas;
class TCustomImageList;
class TFont;
class TText;
} // namespace fw

namespace Quarvel {

class TQuarvelAdvancedButton;

class TQuarvelStyleController;

inline namespace EmptyStateEnums {
Q_NAMESPACE

enum class TQuarvelEmptyStateKind : uint8_t { esNoData, esNoResults, esOffline, esError, esCustom };
Q_ENUM_NS(TQuarvelEmptyStateKind)

} // namespace EmptyStateEnums

class TQuarvelEmptyState : public fw::TControl, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_MOC_INCLUDE("framework/Canvas.h")
    Q_MOC_INCLUDE("framework/ImageList.h")
    Q_CLASSINFO("default:HitTest", "false")
    Q_PROPERTY(Quarvel::EmptyStateEnums::TQuarvelEmptyStateKind Kind READ Kind WRITE SetKind)
    Q_CLASSINFO("default:Kind", "esNoData")
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(QString Message READ Message WRITE SetMessage)
    Q_PROPERTY(QString ActionText READ ActionText WRITE SetActionText)
    Q_PROPERTY(QString SecondaryText READ SecondaryText WRITE SetSecondaryText)
    Q_PROPERTY(bool ShowAction READ ShowAction WRITE SetShowAction)
    Q_CLASSINFO("default:ShowAction", "true")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle ActionStyle READ ActionStyle WRITE SetActionStyle)
    Q_CLASSINFO("default:ActionStyle", "bsPrimary")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle AccentStyle READ AccentStyle WRITE SetAccentStyle)
    Q_CLASSINFO("default:AccentStyle", "bsPrimary")
    Q_PROPERTY(uint IconColor READ IconColor WRITE SetIconColor)
    Q_CLASSINFO("default:IconColor", "0")
    Q_PROPERTY(float IconSize READ IconSize WRITE SetIconSize)
    Q_CLASSINFO("default:IconSize", "72")
    Q_PROPERTY(QString IconData READ IconData WRITE SetIconData)
    Q_PROPERTY(fw::TCustomImageList* Images READ Images WRITE SetImages)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_CLASSINFO("default:ImageIndex", "-1")
    Q_PROPERTY(uint TitleColor READ TitleColor WRITE SetTitleColor)
    Q_CLASSINFO("default:TitleColor", "0")
    Q_PROPERTY(uint MessageColor READ MessageColor WRITE SetMessageColor)
    Q_CLASSINFO("default:MessageColor", "0")
    Q_PROPERTY(bool FollowStyle READ FollowStyle WRITE SetFollowStyle)
    Q_CLASSINFO("default:FollowStyle", "true")
    Q_PROPERTY(bool AutoHeight READ AutoHeight WRITE SetAutoHeight)
    Q_CLASSINFO("default:AutoHeight", "false")
    Q_PROPERTY(float MaxTextWidth READ MaxTextWidth WRITE SetMaxTextWidth)
    Q_CLASSINFO("default:MaxTextWidth", "320")
    Q_PROPERTY(fw::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(fw::TNotifyEvent OnAction READ OnAction WRITE SetOnAction)
    Q_PROPERTY(fw::TNotifyEvent OnSecondaryAction READ OnSecondaryAction WRITE SetOnSecondaryAction)
public:
    explicit TQuarvelEmptyState(fw::TComponent* AOwner);
    ~TQuarvelEmptyState() override;

    /// By default esNoData. Supplies the texts and the icon that are left empty.
    TQuarvelEmptyStateKind Kind() const { return FKind; }
    void SetKind(TQuarvelEmptyStateKind Value);
    /// Empty (the default) shows the kind's title.
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value);
    /// Empty (the default) shows the kind's message.
    const QString& Message() const { return FMessage; }
    void SetMessage(const QString& Value);
    /// Empty (the default) shows "Try again" for offline and error, else no button.
    const QString& ActionText() const { return FActionText; }
    void SetActionText(const QString& Value);
    /// The link under the button; empty (the default) for none.
    const QString& SecondaryText() const { return FSecondaryText; }
    void SetSecondaryText(const QString& Value);
    /// By default true; false hides the button whatever its text.
    bool ShowAction() const { return FShowAction; }
    void SetShowAction(bool Value);
    /// The button's palette style; by default bsPrimary.
    TQuarvelButtonStyle ActionStyle() const { return FActionStyle; }
    void SetActionStyle(TQuarvelButtonStyle Value);
    /// The icon's colour (outside offline and error) and the link's; by default bsPrimary.
    TQuarvelButtonStyle AccentStyle() const { return FAccentStyle; }
    void SetAccentStyle(TQuarvelButtonStyle Value);
    /// 0 (the default) picks the colour from the controller or the kind.
    fw::TAlphaColor IconColor() const { return FIconColor; }
    void SetIconColor(fw::TAlphaColor Value);
    /// Diameter of the icon's disc; by default 72, 0 hides the icon, negative values ignored.
    float IconSize() const { return FIconSize; }
    void SetIconSize(float Value);
    /// SVG path data of an own, filled icon; empty (the default) draws the kind's icon.
    const QString& IconData() const { return FIconData; }
    void SetIconData(const QString& Value);
    /// An image list whose ImageIndex image replaces the path icon. Not owned.
    fw::TCustomImageList* Images() const { return FImages; }
    void SetImages(fw::TCustomImageList* Value);
    /// By default -1 (none).
    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t Value);
    /// 0 (the default) picks the colour from the controller or the style.
    fw::TAlphaColor TitleColor() const { return FTitleColor; }
    void SetTitleColor(fw::TAlphaColor Value);
    /// 0 (the default) picks the colour from the controller or the style.
    fw::TAlphaColor MessageColor() const { return FMessageColor; }
    void SetMessageColor(fw::TAlphaColor Value);
    /// Take automatic text colours from the active platform style. By default true.
    bool FollowStyle() const { return FFollowStyle; }
    void SetFollowStyle(bool Value);
    /// The panel sizes its height to its stack. By default false.
    bool AutoHeight() const { return FAutoHeight; }
    void SetAutoHeight(bool Value);
    /// Widest the title and message wrap to; by default 320, values below 80 ignored.
    float MaxTextWidth() const { return FMaxTextWidth; }
    void SetMaxTextWidth(float Value);
    /// Size 14 by default; the title is 4 larger and bold. Owned; the setter copies.
    fw::TFont* Font() const { return FFont.get(); }
    void SetFont(fw::TFont* Value);
    /// The theming component whose empty-state group applies. By default none.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    /// Sender is the panel.
    fw::TNotifyEvent OnAction() const { return FOnAction; }
    void SetOnAction(const fw::TNotifyEvent& Value) { FOnAction = Value; }
    fw::TNotifyEvent OnSecondaryAction() const { return FOnSecondaryAction; }
    void SetOnSecondaryAction(const fw::TNotifyEvent& Value) { FOnSecondaryAction = Value; }

    QString DisplayTitle() const;
    QString DisplayMessage() const;
    QString DisplayActionText() const;
    void Relayout();
    void ApplyThemeColors();

    fw::TAlphaColor EffectiveIconColor() const;
    fw::TAlphaColor EffectiveTitleColor() const;
    fw::TAlphaColor EffectiveMessageColor() const;
    /// The kind's built-in icon as SVG path data on a 24 x 24 grid; empty for esCustom.
    static QString KindIconPath(TQuarvelEmptyStateKind AKind);

    /// The parts and the rectangles of the last Relayout, for callers that inspect them.
    TQuarvelAdvancedButton* ActionButton() const { return FActionButton; }
    fw::TText* SecondaryLink() const { return FSecondaryLink; }
    const fw::TRectF& IconRect() const { return FIconRect; }
    const fw::TRectF& TitleRect() const { return FTitleRect; }
    const fw::TRectF& MessageRect() const { return FMessageRect; }

    void Loaded() override;

protected:
    virtual void DoAction();
    virtual void DoSecondaryAction();

    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void ParentChanged() override;
    void DoRootChanged() override;
    void Paint() override;
    void Resize() override;
    fw::TSizeF GetDefaultSize() const override { return { 320, 300 }; }

private:
    void CreateParts();
    void RefreshActionParts();
    float MeasureWrappedHeight(const QString& Text, float Size, bool Bold, float Width) const;
    float MeasureLineWidth(const QString& Text, float Size) const;
    float ApplyAutoHeight(float Total);
    void PaintIcon(fw::TCanvas* ACanvas);
    void PaintGlyph(fw::TCanvas* ACanvas, const fw::TRectF& Glyph, fw::TAlphaColor Color);
    void PaintText(
        fw::TCanvas* ACanvas, const fw::TRectF& R, const QString& Text, float Size, bool Bold, fw::TAlphaColor Color);
    void ActionButtonClick(fw::TObject* Sender);
    void SecondaryLinkClick(fw::TObject* Sender);
    void ControllerChanged(fw::TObject* Sender);
    bool IsLoading() const;
    bool IsDestroying() const;
    bool IsDesigning() const;

    TQuarvelEmptyStateKind FKind = TQuarvelEmptyStateKind::esNoData;
    QString FTitle;
    QString FMessage;
    QString FActionText;
    QString FSecondaryText;
    bool FShowAction = true;
    TQuarvelButtonStyle FActionStyle = TQuarvelButtonStyle::bsPrimary;
    TQuarvelButtonStyle FAccentStyle = TQuarvelButtonStyle::bsPrimary;
    fw::TAlphaColor FIconColor = 0;
    float FIconSize = 72;
    QString FIconData;
    fw::TCustomImageList* FImages = nullptr;
    int32_t FImageIndex = -1;
    fw::TAlphaColor FTitleColor = 0;
    fw::TAlphaColor FMessageColor = 0;
    bool FFollowStyle = true;
    bool FAutoHeight = false;
    float FMaxTextWidth = 320;
    std::unique_ptr<fw::TFont> FFont;
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelEmptyState::ControllerChanged) };
    fw::TNotifyEvent FOnAction;
    fw::TNotifyEvent FOnSecondaryAction;

    TQuarvelAdvancedButton* FActionButton = nullptr;
    fw::TText* FSecondaryLink = nullptr;
    fw::TRectF FIconRect;
    fw::TRectF FTitleRect;
    fw::TRectF FMessageRect;
    fw::TAlphaColor FThemeText = 0;
    fw::TAlphaColor FThemeBackground = 0;
    bool FLayingOut = false;
    int32_t FStyleMessageId = 0;
};

void RegisterEmptyStateClasses();

} // namespace Quarvel
