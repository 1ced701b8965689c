#pragma once
// The pass-code lock: a panel with four indicator dots and a twelve-key numeric keypad. Entered
// digits are checked against the real code as soon as the entry is as long as it; in learning
// mode the entry is reported instead once it reaches MaxCodeLength. Digits come from the keys, the
// keyboard while the lock has focus, and SendKey.

#include "controls/Quarvel.ButtonStyle.h"
#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.Types.h"

#include "framework/Event.h"
#include "framework/Panels.h"

#include <array>

namespace fw {
class TCircle;
class TGridPanelLayout;
class TLayout;
} // namespace fw

namespace Quarvel {

class TQuarvelAdvancedButton;

class TQuarvelStyleController;

/// Has the last word on whether an entry is valid.
using TPasswordCheckEvent = fw::TEvent<void(fw::TObject* Sender, const QString& EnteredCode, bool& IsValid)>;
/// Reports the code entered in learning mode.
using TLearningModeEvent = fw::TEvent<void(fw::TObject* Sender, const QString& NewCode)>;

class TQuarvelPassLock : public fw::TPanel, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    // The codes are secrets: they are set at run time (InitPassCodes) and never written to a form
    // file, where they would sit in the clear.
    Q_PROPERTY(QString RealPassCode READ RealPassCode WRITE SetRealPassCode STORED false)
    Q_PROPERTY(QString FakePassCode READ FakePassCode WRITE SetFakePassCode STORED false)
    Q_PROPERTY(int MaxCodeLength READ MaxCodeLength WRITE SetMaxCodeLength)
    Q_CLASSINFO("default:MaxCodeLength", "4")
    Q_PROPERTY(int MaxWidth READ MaxWidth WRITE SetMaxWidth)
    Q_CLASSINFO("default:MaxWidth", "400")
    Q_PROPERTY(int MaxHeight READ MaxHeight WRITE SetMaxHeight)
    Q_CLASSINFO("default:MaxHeight", "500")
    Q_PROPERTY(bool LearningMode READ LearningMode WRITE SetLearningMode)
    Q_CLASSINFO("default:LearningMode", "false")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle ButtonStyle READ ButtonStyle WRITE SetButtonStyle)
    Q_CLASSINFO("default:ButtonStyle", "bsPrimary")
    Q_PROPERTY(float ButtonFontSize READ ButtonFontSize WRITE SetButtonFontSize)
    Q_CLASSINFO("default:ButtonFontSize", "28")
    Q_PROPERTY(bool AutoSizeButtonFont READ AutoSizeButtonFont WRITE SetAutoSizeButtonFont)
    Q_CLASSINFO("default:AutoSizeButtonFont", "true")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TPasswordCheckEvent OnPasswordCheck READ OnPasswordCheck WRITE SetOnPasswordCheck)
    Q_PROPERTY(Quarvel::TLearningModeEvent OnLearnCode READ OnLearnCode WRITE SetOnLearnCode)
    Q_PROPERTY(fw::TNotifyEvent OnValidPassword READ OnValidPassword WRITE SetOnValidPassword)
    Q_PROPERTY(fw::TNotifyEvent OnInvalidPassword READ OnInvalidPassword WRITE SetOnInvalidPassword)
    Q_PROPERTY(fw::TNotifyEvent OnCancel READ OnCancel WRITE SetOnCancel)
    Q_CLASSINFO("default:ClipChildren", "false")
    Q_CLASSINFO("default:CanFocus", "true")
public:
    /// Key indices: 0 to 8 are "1" to "9", then "CE", "0" and "OK".
    static constexpr int32_t KeyCount = 12;
    static constexpr int32_t ClearKey = 9;
    static constexpr int32_t ZeroKey = 10;
    static constexpr int32_t OKKey = 11;

    explicit TQuarvelPassLock(fw::TComponent* AOwner);
    ~TQuarvelPassLock() override;

    /// The code that opens the lock, compared ignoring case. Empty (the default) means the lock
    /// is not configured: no entry opens it.
    const QString& RealPassCode() const { return FRealPassCode; }
    void SetRealPassCode(const QString& Value) { FRealPassCode = Value; }
    /// Kept for the application; the lock never compares it. Empty by default.
    const QString& FakePassCode() const { return FFakePassCode; }
    void SetFakePassCode(const QString& Value) { FFakePassCode = Value; }
    /// The most digits accepted; by default 4. Values outside 1..10 are ignored.
    int32_t MaxCodeLength() const { return FMaxCodeLength; }
    void SetMaxCodeLength(int32_t Value);
    /// Greatest width of the inner box; by default 400. Values of 0 or less are ignored.
    int32_t MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int32_t Value);
    /// Greatest height of the inner box; by default 500. Values of 0 or less are ignored.
    int32_t MaxHeight() const { return FMaxHeight; }
    void SetMaxHeight(int32_t Value);
    /// Report the entered code through OnLearnCode instead of checking it; by default false.
    bool LearningMode() const { return FLearningMode; }
    void SetLearningMode(bool Value) { FLearningMode = Value; }
    /// The keys' style and the dots' accent; by default bsPrimary.
    TQuarvelButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TQuarvelButtonStyle Value);
    /// The key font size while AutoSizeButtonFont is off; by default 28.
    float ButtonFontSize() const { return FButtonFontSize; }
    void SetButtonFontSize(float Value);
    /// Fit the key fonts to the key cells; by default true.
    bool AutoSizeButtonFont() const { return FAutoSizeButtonFont; }
    void SetAutoSizeButtonFont(bool Value);
    /// The theming component whose pass-lock group applies; by default none.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);

    TPasswordCheckEvent OnPasswordCheck() const { return FOnPasswordCheck; }
    void SetOnPasswordCheck(const TPasswordCheckEvent& Value) { FOnPasswordCheck = Value; }
    TLearningModeEvent OnLearnCode() const { return FOnLearnCode; }
    void SetOnLearnCode(const TLearningModeEvent& Value) { FOnLearnCode = Value; }
    fw::TNotifyEvent OnValidPassword() const { return FOnValidPassword; }
    void SetOnValidPassword(const fw::TNotifyEvent& Value) { FOnValidPassword = Value; }
    fw::TNotifyEvent OnInvalidPassword() const { return FOnInvalidPassword; }
    void SetOnInvalidPassword(const fw::TNotifyEvent& Value) { FOnInvalidPassword = Value; }
    fw::TNotifyEvent OnCancel() const { return FOnCancel; }
    void SetOnCancel(const fw::TNotifyEvent& Value) { FOnCancel = Value; }

    /// The digits entered so far.
    const QString& EnteredCode() const { return FEnteredCode; }

    /// Sets both codes, clears the entry and takes focus when the lock can.
    void InitPassCodes(const QString& RealCode, const QString& FakeCode);
    /// "0" to "9" press that digit's key, backspace (8) presses "CE"; anything else is ignored.
    void SendKey(QChar aKey);
    /// Clears the entry and empties the dots.
    void Reset();

    /// The dots' colour for the current ButtonStyle.
    fw::TAlphaColor GetAccentColor() const;
    /// The largest font size from 10 to 72 at which Text takes at most 70 per cent of CellWidth
    /// and the size is at most half of CellHeight (10 when even that is too large).
    static float FitFontSize(float CellWidth, float CellHeight, const QString& Text);

    // The inner parts, for the tests and for applications that look at the keypad.
    fw::TGridPanelLayout* Keypad() const { return FGrdPassLock; }
    fw::TGridPanelLayout* DotGrid() const { return FGpCodes; }
    fw::TControl* InnerBox() const;
    TQuarvelAdvancedButton* Key(int32_t Index) const;
    fw::TCircle* Dot(int32_t Index) const;

    void Loaded() override;

protected:
    void KeyDown(uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift) override;
    void Resize() override;
    /// Draws the look's focus ring around the pad while it has the focus.
    void AfterPaint() override;
    void DoEnter() override;
    void DoExit() override;
    /// The bounds grown by the focus ring's outer ring.
    fw::TRectF DrawingRect() const override;
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;

private:
    void BuildControls();
    TQuarvelAdvancedButton* CreateKey(int32_t Index, const QString& Caption);
    void HandleResize();
    void Layout1Resize(fw::TObject* Sender);
    void HandleKeyClick(fw::TObject* Sender);
    void PressKey(int32_t Index);
    void CheckCode();
    void RaiseCancel();
    void UpdateDots();
    void UpdateDot(int32_t Index, bool Filled);
    void ClearDot(int32_t Index);
    void ResetDotColors();
    void RestyleKeys();
    void FitKeyFonts();
    void ApplyKeyFontSize(float Size);
    void ApplyStyleController();
    void HandleStyleControllerChange(fw::TObject* Sender);

    QString FRealPassCode;
    QString FFakePassCode;
    QString FEnteredCode;
    int32_t FMaxCodeLength = 4;
    int32_t FMaxWidth = 400;
    int32_t FMaxHeight = 500;
    bool FLearningMode = false;
    TQuarvelButtonStyle FButtonStyle = TQuarvelButtonStyle::bsPrimary;
    float FButtonFontSize = 28;
    bool FAutoSizeButtonFont = true;
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelPassLock::HandleStyleControllerChange) };

    fw::TLayout* FLayout1 = nullptr;
    fw::TLayout* FLoPassLock = nullptr;
    fw::TLayout* FLayout3 = nullptr;
    fw::TGridPanelLayout* FGpCodes = nullptr;
    std::array<fw::TCircle*, 4> FDots {};
    fw::TGridPanelLayout* FGrdPassLock = nullptr;
    std::array<TQuarvelAdvancedButton*, KeyCount> FButtons {};

    TPasswordCheckEvent FOnPasswordCheck;
    TLearningModeEvent FOnLearnCode;
    fw::TNotifyEvent FOnValidPassword;
    fw::TNotifyEvent FOnInvalidPassword;
    fw::TNotifyEvent FOnCancel;
};

/// Registers the lock and its event types with the form streams.
void RegisterPassLockClasses();

} // namespace Quarvel
