#pragma once
// The card: a rounded, shadowed rectangle showing an image cropped to its top, a title, a
// subtitle, a body text and a right-aligned row of action buttons, as tall as that content.

#include "controls/Quarvel.ButtonStyle.h"
#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"

#include "framework/Collections.h"
#include "framework/Shapes.h"

#include <QString>

#include <memory>

namespace fw {
class TBitmap;
class TFont;
class TShadowEffect;
class TText;
} // namespace fw

namespace Quarvel {

class TQuarvelAdvancedButton;

class TQuarvelCard;
class TQuarvelStyleController;

using TQuarvelCardActionEvent = fw::TEvent<void(fw::TObject* Sender, int32_t Index)>;

/// One action of a card; each visible action gets one button, made and freed by the card.
class TQuarvelCardAction : public fw::TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_CLASSINFO("default:Text", "nodefault")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle ButtonStyle READ ButtonStyle WRITE SetButtonStyle)
    Q_CLASSINFO("default:ButtonStyle", "bsPrimary")
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "true")
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "true")
    Q_PROPERTY(qint64 Tag READ Tag WRITE SetTag)
    Q_CLASSINFO("default:Tag", "0")
public:
    TQuarvelCardAction();
    ~TQuarvelCardAction() override;

    /// From another action: all five values, then one rebuild; anything else as a collection item.
    void Assign(fw::TPersistent* Source) override;

    /// "Action n" for the n-th action made. A change rebuilds the buttons.
    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    /// By default bsPrimary; a change restyles the live button without a rebuild.
    TQuarvelButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TQuarvelButtonStyle Value);
    /// By default true; a change reaches the live button without a rebuild.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    /// By default true; a hidden action has no button. A change rebuilds the buttons.
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    /// Free for the user. By default 0.
    qint64 Tag() const { return FTag; }
    void SetTag(qint64 Value) { FTag = Value; }

    /// The button made for the action, or nullptr.
    TQuarvelAdvancedButton* ActionButton() const { return FActionButton; }

protected:
    QString GetDisplayName() const override;

private:
    friend class TQuarvelCard;
    friend class TQuarvelCardActions;
    TQuarvelCard* Card() const;
    void ReleaseButton();

    QString FText;
    TQuarvelButtonStyle FButtonStyle = TQuarvelButtonStyle::bsPrimary;
    bool FEnabled = true;
    bool FVisible = true;
    qint64 FTag = 0;
    TQuarvelAdvancedButton* FActionButton = nullptr;
};

/// The card's actions; every change of the list or of an action's text or visibility rebuilds
/// the card's buttons.
class TQuarvelCardActions : public fw::TOwnedCollection {
    Q_OBJECT
public:
    explicit TQuarvelCardActions(fw::TPersistent* AOwner);
    TQuarvelCardAction* Add();
    TQuarvelCardAction* GetItem(int32_t Index) const;

protected:
    void Update(fw::TCollectionItem* Item) override;
    void Notify(fw::TCollectionItem* Item, fw::TCollectionNotification Action) override;
};

class TQuarvelCard : public fw::TRectangle, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_MOC_INCLUDE("framework/Bitmap.h")
    Q_PROPERTY(fw::TBitmap* Image READ Image WRITE SetImage)
    Q_PROPERTY(float ImageHeight READ ImageHeight WRITE SetImageHeight)
    Q_CLASSINFO("default:ImageHeight", "160")
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_CLASSINFO("default:Title", "Card title")
    Q_PROPERTY(QString Subtitle READ Subtitle WRITE SetSubtitle)
    Q_PROPERTY(QString BodyText READ BodyText WRITE SetBodyText)
    Q_CLASSINFO("default:BodyText", "Some text to describe what the card is about.")
    Q_PROPERTY(Quarvel::TQuarvelCardActions* Actions READ Actions WRITE SetActions)
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_CLASSINFO("default:BorderStyle", "bsCustomColour")
    Q_PROPERTY(bool Shadow READ Shadow WRITE SetShadow)
    Q_CLASSINFO("default:Shadow", "true")
    Q_PROPERTY(float ContentPadding READ ContentPadding WRITE SetContentPadding)
    Q_CLASSINFO("default:ContentPadding", "16")
    Q_PROPERTY(bool AutoHeight READ AutoHeight WRITE SetAutoHeight)
    Q_CLASSINFO("default:AutoHeight", "true")
    Q_PROPERTY(fw::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(uint TitleColor READ TitleColor WRITE SetTitleColor)
    Q_CLASSINFO("default:TitleColor", "$FF212529")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "$FF495057")
    Q_PROPERTY(bool FollowStyle READ FollowStyle WRITE SetFollowStyle)
    Q_CLASSINFO("default:FollowStyle", "true")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelCardActionEvent OnActionClick READ OnActionClick WRITE SetOnActionClick)
public:
    explicit TQuarvelCard(fw::TComponent* AOwner);
    ~TQuarvelCard() override;

    /// The picture over the card's top. Owned; the setter copies. Empty by default.
    fw::TBitmap* Image() const { return FImage.get(); }
    void SetImage(fw::TBitmap* Value);
    /// By default 160; negative values are ignored.
    float ImageHeight() const { return FImageHeight; }
    void SetImageHeight(float Value);
    /// By default "Card title"; an empty text takes no room.
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value);
    const QString& Subtitle() const { return FSubtitle; }
    void SetSubtitle(const QString& Value);
    const QString& BodyText() const { return FBodyText; }
    void SetBodyText(const QString& Value);
    /// Owned; the setter copies item by item.
    TQuarvelCardActions* Actions() const { return FActions.get(); }
    void SetActions(TQuarvelCardActions* Value);
    /// An accent border (and title) from the palette; bsCustomColour (the default) keeps the
    /// stroke's own colour, 1 thick.
    TQuarvelButtonStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQuarvelButtonStyle Value);
    /// By default true.
    bool Shadow() const { return FShadow; }
    void SetShadow(bool Value);
    /// Room around the content. By default 16; negative values are ignored.
    float ContentPadding() const { return FContentPadding; }
    void SetContentPadding(float Value);
    /// The card sizes its height to its content. By default true.
    bool AutoHeight() const { return FAutoHeight; }
    void SetAutoHeight(bool Value);
    /// The body font (size 14 by default); the title and subtitle derive theirs. Owned; the
    /// setter copies.
    fw::TFont* Font() const { return FFont.get(); }
    void SetFont(fw::TFont* Value);
    /// By default $FF212529; the platform style's text wins while FollowStyle is on.
    fw::TAlphaColor TitleColor() const { return FTitleColor; }
    void SetTitleColor(fw::TAlphaColor Value);
    /// By default $FF495057.
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    /// Take colours from the active platform style. By default true.
    bool FollowStyle() const { return FFollowStyle; }
    void SetFollowStyle(bool Value);
    /// The theming component whose card group applies. By default none.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    /// Sender is the card, Index the clicked action's index in Actions.
    TQuarvelCardActionEvent OnActionClick() const { return FOnActionClick; }
    void SetOnActionClick(const TQuarvelCardActionEvent& Value) { FOnActionClick = Value; }

    void BeginUpdate() override;
    void EndUpdate() override;
    void RebuildActions();
    void LayoutCard();
    void ApplyThemeColors();

    /// The parts, for callers that restyle or inspect them.
    fw::TRectangle* ImagePart() const { return FImagePart; }
    fw::TText* TitlePart() const { return FTitlePart; }
    fw::TText* SubtitlePart() const { return FSubtitlePart; }
    fw::TText* BodyPart() const { return FBodyPart; }
    fw::TShadowEffect* ShadowEffect() const { return FShadowEffect; }

    void Loaded() override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void DoRealign() override;
    void Resize() override;
    void ParentChanged() override;

private:
    friend class TQuarvelCardAction;

    void CreateParts();
    void UpdateImagePart();
    float LayoutTextPart(fw::TText* Part, const QString& Text, float Y, float ContentWidth);
    float ContentBottom(float TextBottom) const;
    void ApplyAutoHeight(float Wanted);
    void PlaceActionButtons(float Padding);
    void ApplyCardColors();
    void ApplyControllerStyles(fw::TObject* Sender = nullptr);
    void ActionButtonClick(fw::TObject* Sender);
    void DisposeActionButton(TQuarvelAdvancedButton* Button);
    void QueueRebuild();
    bool IsOwnPart(const fw::TControl* Control) const;
    bool IsDestroying() const;
    bool IsLoading() const;

    std::unique_ptr<fw::TBitmap> FImage;
    float FImageHeight = 160;
    QString FTitle;
    QString FSubtitle;
    QString FBodyText;
    std::unique_ptr<TQuarvelCardActions> FActions;
    TQuarvelButtonStyle FBorderStyle = TQuarvelButtonStyle::bsCustomColour;
    bool FShadow = true;
    float FContentPadding = 16;
    bool FAutoHeight = true;
    std::unique_ptr<fw::TFont> FFont;
    fw::TAlphaColor FTitleColor = 0xFF212529;
    fw::TAlphaColor FTextColor = 0xFF495057;
    bool FFollowStyle = true;
    TQuarvelStyleControllerLink FStyleController { this, fw::TNotifyEvent(this, &TQuarvelCard::ApplyControllerStyles) };
    TQuarvelCardActionEvent FOnActionClick;

    fw::TRectangle* FImagePart = nullptr;
    fw::TText* FTitlePart = nullptr;
    fw::TText* FSubtitlePart = nullptr;
    fw::TText* FBodyPart = nullptr;
    fw::TShadowEffect* FShadowEffect = nullptr;
    int32_t FStyleMessageId = 0;
    fw::TAlphaColor FThemeBackground = 0;
    fw::TAlphaColor FThemeText = 0;
    float FCropWidth = 0;
    float FCropHeight = 0;
    bool FLayingOut = false;
    int32_t FUpdateCount = 0;
    // While an action button's click runs, rebuilding would free that very button under it.
    int32_t FActionClickDepth = 0;
    bool FRebuildQueued = false;
};

} // namespace Quarvel
