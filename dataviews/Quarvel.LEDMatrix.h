#pragma once
// The LED dot-matrix sign: a grid of round or square dots showing a text in a 5 x 7 dot font,
// still or scrolling as a marquee, with an optional pause at the centre of each pass and a pulse,
// glow, colour or flash emphasis. A 16 ms timer runs only while something moves.

#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"
#include "framework/Canvas.h"
#include "framework/Clock.h"
#include "framework/Controls.h"
#include "framework/Types.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace fw {
class TTimer;
} // namespace fw

namespace Quarvel {

class TQuarvelStyleController;

inline namespace LEDMatrixEnums {
Q_NAMESPACE

enum class TQuarvelScrollDirection : uint8_t { sdLeftToRight, sdRightToLeft };
Q_ENUM_NS(TQuarvelScrollDirection)

enum class TQuarvelEmphasisStyle : uint8_t { esPulse, esGlow, esColour, esFlash };
Q_ENUM_NS(TQuarvelEmphasisStyle)

enum class TQuarvelLEDDotShape : uint8_t { ldsRound, ldsSquare };
Q_ENUM_NS(TQuarvelLEDDotShape)

enum class TQuarvelLEDMatrixState : uint8_t { lmsStatic, lmsScrolling, lmsPaused };
Q_ENUM_NS(TQuarvelLEDMatrixState)

} // namespace LEDMatrixEnums

class TQuarvelLEDMatrix : public fw::TControl, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_CLASSINFO("default:Text", "nodefault")
    Q_PROPERTY(bool ScrollDisplay READ ScrollDisplay WRITE SetScrollDisplay)
    Q_CLASSINFO("default:ScrollDisplay", "false")
    Q_PROPERTY(
        Quarvel::LEDMatrixEnums::TQuarvelScrollDirection ScrollDirection READ ScrollDirection WRITE SetScrollDirection)
    Q_CLASSINFO("default:ScrollDirection", "sdRightToLeft")
    Q_PROPERTY(int ScrollPauseTime READ ScrollPauseTime WRITE SetScrollPauseTime)
    Q_CLASSINFO("default:ScrollPauseTime", "0")
    Q_PROPERTY(float ScrollSpeed READ ScrollSpeed WRITE SetScrollSpeed)
    Q_CLASSINFO("stored:ScrollSpeed", "IsScrollSpeedStored")
    Q_CLASSINFO("default:ScrollSpeed", "nodefault")
    Q_PROPERTY(bool Emphasise READ Emphasise WRITE SetEmphasise)
    Q_CLASSINFO("default:Emphasise", "false")
    Q_PROPERTY(Quarvel::LEDMatrixEnums::TQuarvelEmphasisStyle EmphasisStyle READ EmphasisStyle WRITE SetEmphasisStyle)
    Q_CLASSINFO("default:EmphasisStyle", "esPulse")
    Q_PROPERTY(fw::TTextAlign TextAlign READ TextAlign WRITE SetTextAlign)
    Q_CLASSINFO("default:TextAlign", "Center")
    Q_PROPERTY(bool Proportional READ Proportional WRITE SetProportional)
    Q_CLASSINFO("default:Proportional", "true")
    Q_PROPERTY(int CharSpacing READ CharSpacing WRITE SetCharSpacing)
    Q_CLASSINFO("default:CharSpacing", "1")
    Q_PROPERTY(int MarginDots READ MarginDots WRITE SetMarginDots)
    Q_CLASSINFO("default:MarginDots", "1")
    Q_PROPERTY(Quarvel::LEDMatrixEnums::TQuarvelLEDDotShape DotShape READ DotShape WRITE SetDotShape)
    Q_CLASSINFO("default:DotShape", "ldsRound")
    Q_PROPERTY(float DotGap READ DotGap WRITE SetDotGap)
    Q_CLASSINFO("stored:DotGap", "IsDotGapStored")
    Q_CLASSINFO("default:DotGap", "nodefault")
    Q_PROPERTY(bool Glow READ Glow WRITE SetGlow)
    Q_CLASSINFO("default:Glow", "true")
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "$FF141414")
    Q_PROPERTY(uint LEDColor READ LEDColor WRITE SetLEDColor)
    Q_CLASSINFO("default:LEDColor", "$FFFF3B1F")
    Q_PROPERTY(uint OffColor READ OffColor WRITE SetOffColor)
    Q_CLASSINFO("default:OffColor", "0")
    Q_PROPERTY(uint EmphasiseColor READ EmphasiseColor WRITE SetEmphasiseColor)
    Q_CLASSINFO("default:EmphasiseColor", "$FFFFB300")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "0")
    Q_PROPERTY(float BorderThickness READ BorderThickness WRITE SetBorderThickness)
    Q_CLASSINFO("stored:BorderThickness", "IsBorderThicknessStored")
    Q_CLASSINFO("default:BorderThickness", "nodefault")
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_CLASSINFO("stored:CornerRadius", "IsCornerRadiusStored")
    Q_CLASSINFO("default:CornerRadius", "nodefault")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(fw::TNotifyEvent OnScrollPause READ OnScrollPause WRITE SetOnScrollPause)
    Q_PROPERTY(fw::TNotifyEvent OnScrollResume READ OnScrollResume WRITE SetOnScrollResume)
    Q_PROPERTY(fw::TNotifyEvent OnScrollCycle READ OnScrollCycle WRITE SetOnScrollCycle)
public:
    explicit TQuarvelLEDMatrix(fw::TComponent* AOwner);
    ~TQuarvelLEDMatrix() override;

    /// The message. By default "Quarvel". A change rebuilds the columns and restarts the sign.
    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    /// Scroll the text through the sign. By default false (the text stands still).
    bool ScrollDisplay() const { return FScrollDisplay; }
    void SetScrollDisplay(bool Value);
    /// By default sdRightToLeft: the text enters from the right.
    TQuarvelScrollDirection ScrollDirection() const { return FScrollDirection; }
    void SetScrollDirection(TQuarvelScrollDirection Value);
    /// Seconds each pass stops at the centre; 0 (the default) never stops. 0 ends a running pause.
    int32_t ScrollPauseTime() const { return FScrollPauseTime; }
    void SetScrollPauseTime(int32_t Value);
    /// Dot columns per second, 1 to 500. By default 20.
    float ScrollSpeed() const { return FScrollSpeed; }
    void SetScrollSpeed(float Value);
    /// Animate the text while it stands still or pauses. By default false.
    bool Emphasise() const { return FEmphasise; }
    void SetEmphasise(bool Value);
    /// By default esPulse.
    TQuarvelEmphasisStyle EmphasisStyle() const { return FEmphasisStyle; }
    void SetEmphasisStyle(TQuarvelEmphasisStyle Value);
    /// Where a still text stands. By default Center.
    fw::TTextAlign TextAlign() const { return FTextAlign; }
    void SetTextAlign(fw::TTextAlign Value);
    /// Trim each glyph to its lit columns. By default true.
    bool Proportional() const { return FProportional; }
    void SetProportional(bool Value);
    /// Blank columns between characters, 0 to 10. By default 1.
    int32_t CharSpacing() const { return FCharSpacing; }
    void SetCharSpacing(int32_t Value);
    /// Blank dot rows above and below the text, 0 to 10. By default 1.
    int32_t MarginDots() const { return FMarginDots; }
    void SetMarginDots(int32_t Value);
    /// By default ldsRound.
    TQuarvelLEDDotShape DotShape() const { return FDotShape; }
    void SetDotShape(TQuarvelLEDDotShape Value);
    /// Part of the pitch left between dots, 0 to 0.6. By default 0.22.
    float DotGap() const { return FDotGap; }
    void SetDotGap(float Value);
    /// A soft halo around lit dots. By default true.
    bool Glow() const { return FGlow; }
    void SetGlow(bool Value);
    /// By default $FF141414.
    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    /// By default $FFFF3B1F.
    fw::TAlphaColor LEDColor() const { return FLEDColor; }
    void SetLEDColor(fw::TAlphaColor Value);
    /// 0 (the default) derives the unlit dots from the background and LED colours.
    fw::TAlphaColor OffColor() const { return FOffColor; }
    void SetOffColor(fw::TAlphaColor Value);
    /// The colour esColour moves to. By default $FFFFB300.
    fw::TAlphaColor EmphasiseColor() const { return FEmphasiseColor; }
    void SetEmphasiseColor(fw::TAlphaColor Value);
    /// 0 (the default) draws no border.
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    /// By default 1; negative counts as 0.
    float BorderThickness() const { return FBorderThickness; }
    void SetBorderThickness(float Value);
    /// By default 6; negative counts as 0.
    float CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(float Value);
    /// The theming component whose LEDMatrixStyles apply. By default none.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    /// Fired when a pass stops at the centre.
    fw::TNotifyEvent OnScrollPause() const { return FOnScrollPause; }
    void SetOnScrollPause(const fw::TNotifyEvent& Value) { FOnScrollPause = Value; }
    /// Fired when a pause ends.
    fw::TNotifyEvent OnScrollResume() const { return FOnScrollResume; }
    void SetOnScrollResume(const fw::TNotifyEvent& Value) { FOnScrollResume = Value; }
    /// Fired when the text has left the sign at the end of a pass.
    fw::TNotifyEvent OnScrollCycle() const { return FOnScrollCycle; }
    void SetOnScrollCycle(const fw::TNotifyEvent& Value) { FOnScrollCycle = Value; }

    TQuarvelLEDMatrixState State() const { return FState; }
    /// Dot columns that fit the width at the pitch the height gives; 0 when the dots are too small.
    int32_t VisibleColumns() const;
    /// Dot columns of the whole message.
    int32_t MessageColumns() const { return int32_t(FColumns.size()); }
    /// The visible column at which message column 0 is drawn now.
    int32_t FirstDrawnColumn() const;
    /// The scroll position in dot columns (the visible column of message column 0).
    double ScrollPosition() const { return FPosition; }
    /// The timer, owned; enabled only while something moves.
    fw::TTimer* Timer() const { return FTimer.get(); }

    /// Starts the sign afresh: still, or scrolling in from the start position.
    void Restart();
    /// Ends a pause early.
    void Resume();
    /// Whether the dot font has a glyph for ACh.
    static bool HasGlyph(QChar ACh);

    Q_INVOKABLE bool IsScrollSpeedStored() const { return FScrollSpeed != 20.0f; }
    Q_INVOKABLE bool IsDotGapStored() const;
    Q_INVOKABLE bool IsBorderThicknessStored() const { return FBorderThickness != 1.0f; }
    Q_INVOKABLE bool IsCornerRadiusStored() const { return FCornerRadius != 6.0f; }

    void Loaded() override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void Paint() override;
    void Resize() override;
    void VisibleChanged() override;
    fw::TSizeF GetDefaultSize() const override { return { 320, 54 }; }

private:
    struct TDotGrid;

    void BuildLEDColumns();
    void UpdateTimer();
    void Tick(fw::TObject* Sender);
    void TickScrolling(double Dt);
    void PauseAtCentre();
    bool EmphasisActive() const;
    int32_t StartPosition() const;
    int32_t CentrePosition() const;
    int32_t StaticPosition() const;
    double Pitch() const;
    void StyleControllerChanged(fw::TObject* Sender);
    void PaintDots(fw::TCanvas* ACanvas, const TDotGrid& Grid);
    bool IsLoading() const;
    bool IsDestroying() const;
    bool IsDesigning() const;

    QString FText = QStringLiteral("Quarvel");
    bool FScrollDisplay = false;
    TQuarvelScrollDirection FScrollDirection = TQuarvelScrollDirection::sdRightToLeft;
    int32_t FScrollPauseTime = 0;
    float FScrollSpeed = 20;
    bool FEmphasise = false;
    TQuarvelEmphasisStyle FEmphasisStyle = TQuarvelEmphasisStyle::esPulse;
    fw::TTextAlign FTextAlign = fw::TTextAlign::Center;
    bool FProportional = true;
    int32_t FCharSpacing = 1;
    int32_t FMarginDots = 1;
    TQuarvelLEDDotShape FDotShape = TQuarvelLEDDotShape::ldsRound;
    float FDotGap = 0.22f;
    bool FGlow = true;
    fw::TAlphaColor FBackgroundColor = 0xFF141414;
    fw::TAlphaColor FLEDColor = 0xFFFF3B1F;
    fw::TAlphaColor FOffColor = 0;
    fw::TAlphaColor FEmphasiseColor = 0xFFFFB300;
    fw::TAlphaColor FBorderColor = 0;
    float FBorderThickness = 1;
    float FCornerRadius = 6;
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelLEDMatrix::StyleControllerChanged) };
    fw::TNotifyEvent FOnScrollPause;
    fw::TNotifyEvent FOnScrollResume;
    fw::TNotifyEvent FOnScrollCycle;

    QByteArray FColumns;
    TQuarvelLEDMatrixState FState = TQuarvelLEDMatrixState::lmsStatic;
    double FPosition = 0;
    bool FPausedThisPass = false;
    double FPauseLeft = 0;
    double FEmphasisClock = 0;
    std::unique_ptr<fw::TTimer> FTimer;
    fw::TStopwatch FStopwatch;
    double FLastTick = 0;
};

void RegisterLEDMatrixClasses();

} // namespace Quarvel
