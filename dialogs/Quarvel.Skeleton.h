#pragma once
// The loading placeholder: grey bones in the shape of a list, cards, a profile or text, with a
// moving shimmer or a soft pulse. Given a target it stands in the target's place while loading
// and fades over to it when loading ends.

#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"
#include "framework/Clock.h"
#include "framework/Controls.h"
#include "framework/Types.h"

#include <QList>
#include <QPointer>

#include <memory>

namespace fw {
class TCanvas;
class TTimer;
class TBrush;
} // namespace fw

namespace Quarvel {

class TQuarvelStyleController;

inline namespace SkeletonEnums {
Q_NAMESPACE

enum class TQuarvelSkeletonTemplate : uint8_t { stList, stCard, stProfile, stText, stCustom };
Q_ENUM_NS(TQuarvelSkeletonTemplate)

enum class TQuarvelSkeletonAnimation : uint8_t { saShimmer, saPulse, saNone };
Q_ENUM_NS(TQuarvelSkeletonAnimation)

} // namespace SkeletonEnums

class TQuarvelSkeleton : public fw::TControl, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_CLASSINFO("default:ClipChildren", "true")
    Q_PROPERTY(Quarvel::SkeletonEnums::TQuarvelSkeletonTemplate Template READ Template WRITE SetTemplate)
    Q_CLASSINFO("default:Template", "stList")
    Q_PROPERTY(int Count READ Count WRITE SetCount)
    Q_CLASSINFO("default:Count", "0")
    Q_PROPERTY(Quarvel::SkeletonEnums::TQuarvelSkeletonAnimation Animation READ Animation WRITE SetAnimation)
    Q_CLASSINFO("default:Animation", "saShimmer")
    Q_PROPERTY(float Duration READ Duration WRITE SetDuration)
    Q_CLASSINFO("default:Duration", "1.3")
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_CLASSINFO("default:Active", "true")
    Q_PROPERTY(fw::TControl* Target READ Target WRITE SetTarget)
    Q_PROPERTY(float FadeDuration READ FadeDuration WRITE SetFadeDuration)
    Q_CLASSINFO("default:FadeDuration", "0.25")
    Q_PROPERTY(float RowHeight READ RowHeight WRITE SetRowHeight)
    Q_CLASSINFO("default:RowHeight", "64")
    Q_PROPERTY(int CardColumns READ CardColumns WRITE SetCardColumns)
    Q_CLASSINFO("default:CardColumns", "0")
    Q_PROPERTY(float MinCardWidth READ MinCardWidth WRITE SetMinCardWidth)
    Q_CLASSINFO("default:MinCardWidth", "180")
    Q_PROPERTY(float Spacing READ Spacing WRITE SetSpacing)
    Q_CLASSINFO("default:Spacing", "12")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("default:CornerRadius", "6")
    Q_PROPERTY(uint BoneColor READ BoneColor WRITE SetBoneColor)
    Q_CLASSINFO("default:BoneColor", "0")
    Q_PROPERTY(uint ShineColor READ ShineColor WRITE SetShineColor)
    Q_CLASSINFO("default:ShineColor", "0")
    Q_PROPERTY(bool FollowStyle READ FollowStyle WRITE SetFollowStyle)
    Q_CLASSINFO("default:FollowStyle", "true")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(fw::TNotifyEvent OnHidden READ OnHidden WRITE SetOnHidden)
public:
    /// One placeholder shape, in the skeleton's local coordinates. A frame bone is outlined, not
    /// filled (a card's outer rectangle).
    struct TBone {
        fw::TRectF R;
        float Radius = 0;
        bool Frame = false;
    };

    explicit TQuarvelSkeleton(fw::TComponent* AOwner);
    ~TQuarvelSkeleton() override;

    /// By default stList. A change rebuilds the bones.
    TQuarvelSkeletonTemplate Template() const { return FTemplate; }
    void SetTemplate(TQuarvelSkeletonTemplate Value);
    /// Rows, cards or lines to make; 0 (the default) makes as many as fit. Negative counts as 0.
    int32_t Count() const { return FCount; }
    void SetCount(int32_t Value);
    /// By default saShimmer; saNone draws still bones.
    TQuarvelSkeletonAnimation Animation() const { return FAnimation; }
    void SetAnimation(TQuarvelSkeletonAnimation Value);
    /// Seconds per animation cycle; by default 1.3, values of 0 or less ignored.
    float Duration() const { return FDuration; }
    void SetDuration(float Value);
    /// True (the default) while loading: the bones show and the target is covered. False fades
    /// over to the target.
    bool Active() const { return FActive; }
    void SetActive(bool Value);
    /// The control the skeleton stands in for; by default none. Not owned, cleared when freed.
    fw::TControl* Target() const { return FTarget; }
    void SetTarget(fw::TControl* Value);
    /// Seconds of the closing fade; by default 0.25; 0 or less ends loading at once.
    float FadeDuration() const { return FFadeDuration; }
    void SetFadeDuration(float Value) { FFadeDuration = Value; }
    /// List row height; by default 64, values below 16 ignored.
    float RowHeight() const { return FRowHeight; }
    void SetRowHeight(float Value);
    /// Card columns; 0 (the default) fits them to MinCardWidth. Negative counts as 0.
    int32_t CardColumns() const { return FCardColumns; }
    void SetCardColumns(int32_t Value);
    /// By default 180, values below 40 ignored.
    float MinCardWidth() const { return FMinCardWidth; }
    void SetMinCardWidth(float Value);
    /// Gap between rows, cards and lines; by default 12, negative values ignored.
    float Spacing() const { return FSpacing; }
    void SetSpacing(float Value);
    /// By default 6, negative values ignored.
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);
    /// 0 (the default) picks the colour from the controller or the style.
    fw::TAlphaColor BoneColor() const { return FBoneColor; }
    void SetBoneColor(fw::TAlphaColor Value);
    /// 0 (the default) picks the colour from the controller or the style.
    fw::TAlphaColor ShineColor() const { return FShineColor; }
    void SetShineColor(fw::TAlphaColor Value);
    /// Take automatic colours from the active platform style. By default true.
    bool FollowStyle() const { return FFollowStyle; }
    void SetFollowStyle(bool Value);
    /// The theming component whose skeleton group applies. By default none.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    /// Fired when a closing fade has ended and the skeleton is hidden.
    fw::TNotifyEvent OnHidden() const { return FOnHidden; }
    void SetOnHidden(const fw::TNotifyEvent& Value) { FOnHidden = Value; }

    void BeginLoading() { SetActive(true); }
    void EndLoading() { SetActive(false); }
    void Refresh() { LayoutBones(); }
    void ApplyThemeColors();

    fw::TAlphaColor EffectiveBoneColor() const;
    fw::TAlphaColor EffectiveShineColor() const;
    float EffectiveCornerRadius() const;

    /// The bones as last built.
    const QList<TBone>& Bones() const { return FBones; }
    /// Rebuilds the bones for the template and repaints.
    void LayoutBones();
    /// True while the closing fade runs.
    bool Fading() const { return FFading; }
    /// True while the skeleton stands in for its target.
    bool Covering() const { return FCovering; }
    /// The animation timer, once it was first needed; nullptr before.
    fw::TTimer* AnimationTimer() const { return FTimer.get(); }

    /// A fixed, natural-looking fraction between Lo and Hi for a row and a variant.
    static float VaryFraction(int32_t Row, int32_t Variant, float Lo, float Hi);
    /// Each channel (alpha too) blended by T clamped to 0..1, rounded half to even.
    static fw::TAlphaColor LerpColor(fw::TAlphaColor A, fw::TAlphaColor B, float T);
    /// 0.299 R + 0.587 G + 0.114 B above 140.
    static bool IsLightColor(fw::TAlphaColor Color);

    void Loaded() override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void ParentChanged() override;
    void DoAddObject(fw::TFmxObject* AObject) override;
    void DoRemoveObject(fw::TFmxObject* AObject) override;
    void PaintChildren(fw::TCanvas* ACanvas, const fw::TMatrix& AMatrix) override;
    void Paint() override;
    void Resize() override;
    void VisibleChanged() override;
    fw::TSizeF GetDefaultSize() const override { return { 320, 260 }; }

private:
    void AddBone(const fw::TRectF& R, float Radius, bool Frame = false);
    void LayoutList(float X0, float Y0, float W, float H);
    void LayoutCards(float X0, float Y0, float W, float H);
    void LayoutProfile(float X0, float Y0, float W, float H);
    void LayoutText(float X0, float Y0, float W, float H);
    void BuildCustomBones();
    void PaintBones(fw::TCanvas* ACanvas, float Phase);
    void PaintShimmer(fw::TCanvas* ACanvas, float Phase);
    void UpdateTimer();
    void AnimationTick(fw::TObject* Sender);
    void FinishFade();
    void CoverTarget();
    void UncoverTarget();
    void ControllerChanged(fw::TObject* Sender);
    bool IsLoading() const;
    bool IsDestroying() const;
    bool IsDesigning() const;

    TQuarvelSkeletonTemplate FTemplate = TQuarvelSkeletonTemplate::stList;
    int32_t FCount = 0;
    TQuarvelSkeletonAnimation FAnimation = TQuarvelSkeletonAnimation::saShimmer;
    float FDuration = 1.3f;
    bool FActive = true;
    fw::TControl* FTarget = nullptr;
    float FFadeDuration = 0.25f;
    float FRowHeight = 64;
    int32_t FCardColumns = 0;
    float FMinCardWidth = 180;
    float FSpacing = 12;
    float FCornerRadius = 6;
    fw::TAlphaColor FBoneColor = 0;
    fw::TAlphaColor FShineColor = 0;
    bool FFollowStyle = true;
    TQuarvelStyleControllerLink FStyleController { this, fw::TNotifyEvent(this, &TQuarvelSkeleton::ControllerChanged) };
    fw::TNotifyEvent FOnHidden;

    QList<TBone> FBones;
    std::unique_ptr<fw::TTimer> FTimer;
    // The shine band's gradient, rebuilt only when the shine colour changes.
    std::unique_ptr<fw::TBrush> FShineBrush;
    fw::TAlphaColor FShineBrushColor = 0;
    fw::TStopwatch FAnimationClock;
    fw::TStopwatch FFadeClock;
    bool FFading = false;
    float FSavedTargetOpacity = 1;
    bool FSavedTargetVisible = true;
    bool FCovering = false;
    fw::TAlphaColor FThemeText = 0;
    fw::TAlphaColor FThemeBackground = 0;
    int32_t FStyleMessageId = 0;
};

void RegisterSkeletonClasses();

} // namespace Quarvel
