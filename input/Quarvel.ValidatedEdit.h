#pragma once
// The validated edit: a CSS-aware edit that checks what is typed against a format, an edit mask
// and a chain of rules, draws its border in the error or valid colour and says what is wrong on
// a line beneath it. The checking half lives in Quarvel.ValidatedEdit.Rules.cpp, the control
// (composition, drawing, size, theming) in Quarvel.ValidatedEdit.cpp.

#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.Types.h"

#include "framework/Controls.h"
#include "framework/Edit.h"
#include "framework/Event.h"
#include "framework/TextSettings.h"

#include <QRegularExpression>

#include <memory>

namespace fw {
class TBitmap;
class TCustomImageList;
class TMessageBase;
class TRectangle;
class TText;
struct TFormatSettings;
} // namespace fw

namespace Quarvel {

class TQuarvelEdit;
class TQuarvelStyleController;

inline namespace ValidatedEditEnums {
Q_NAMESPACE

enum class TQuarvelEditFormat : uint8_t {
    efText,
    efEmail,
    efPhone,
    efUKPostcode,
    efUSZip,
    efURL,
    efInteger,
    efDecimal,
    efCurrency
};
Q_ENUM_NS(TQuarvelEditFormat)

enum class TQuarvelValidateWhen : uint8_t { evOnExit, evOnChange, evManual };
Q_ENUM_NS(TQuarvelValidateWhen)

enum class TQuarvelValidationState : uint8_t { vsNone, vsValid, vsInvalid };
Q_ENUM_NS(TQuarvelValidationState)

} // namespace ValidatedEditEnums

/// The application's own last rule: it sees the trimmed text and may clear Valid and give a
/// message.
using TQuarvelValidateEvent
    = fw::TEvent<void(fw::TObject* Sender, const QString& AText, bool& Valid, QString& AMessage)>;

/// Reads a number text strictly: digits, at most one sign, the separators and currency string of
/// Settings and blanks; anything else (letters, a second sign) is no number. The digits, sign
/// and decimal separator left are parsed with the decimal separator of Settings.
bool TryReadNumberText(const QString& AText, double& Value, const fw::TFormatSettings& Settings);

class TQuarvelValidatedEdit : public fw::TControl, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_MOC_INCLUDE("framework/Bitmap.h")
    Q_MOC_INCLUDE("framework/ImageList.h")
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(Quarvel::ValidatedEditEnums::TQuarvelEditFormat Format READ Format WRITE SetFormat)
    Q_CLASSINFO("default:Format", "efText")
    Q_PROPERTY(QString EditMask READ EditMask WRITE SetEditMask)
    Q_PROPERTY(QString Pattern READ Pattern WRITE SetPattern)
    Q_PROPERTY(bool Required READ Required WRITE SetRequired)
    Q_CLASSINFO("default:Required", "false")
    Q_PROPERTY(int MinLength READ MinLength WRITE SetMinLength)
    Q_CLASSINFO("default:MinLength", "0")
    Q_PROPERTY(double MinValue READ MinValue WRITE SetMinValue)
    Q_CLASSINFO("default:MinValue", "0")
    Q_PROPERTY(double MaxValue READ MaxValue WRITE SetMaxValue)
    Q_CLASSINFO("default:MaxValue", "100")
    Q_PROPERTY(bool UseRange READ UseRange WRITE SetUseRange)
    Q_CLASSINFO("default:UseRange", "false")
    Q_PROPERTY(QString ErrorMessage READ ErrorMessage WRITE SetErrorMessage)
    Q_PROPERTY(QString RequiredMessage READ RequiredMessage WRITE SetRequiredMessage)
    Q_CLASSINFO("default:RequiredMessage", "This is required")
    Q_PROPERTY(Quarvel::ValidatedEditEnums::TQuarvelValidateWhen ValidateWhen READ ValidateWhen WRITE SetValidateWhen)
    Q_CLASSINFO("default:ValidateWhen", "evOnExit")
    Q_PROPERTY(float EditHeight READ EditHeight WRITE SetEditHeight)
    Q_CLASSINFO("default:EditHeight", "36")
    Q_PROPERTY(float BorderRadius READ BorderRadius WRITE SetBorderRadius)
    Q_CLASSINFO("default:BorderRadius", "4")
    Q_PROPERTY(QString HelpText READ HelpText WRITE SetHelpText)
    Q_PROPERTY(bool ShowValidState READ ShowValidState WRITE SetShowValidState)
    Q_CLASSINFO("default:ShowValidState", "false")
    Q_PROPERTY(bool ReserveMessageSpace READ ReserveMessageSpace WRITE SetReserveMessageSpace)
    Q_CLASSINFO("default:ReserveMessageSpace", "false")
    Q_PROPERTY(uint ErrorColor READ ErrorColor WRITE SetErrorColor)
    Q_CLASSINFO("default:ErrorColor", "$FFDC3545")
    Q_PROPERTY(uint ValidColor READ ValidColor WRITE SetValidColor)
    Q_CLASSINFO("default:ValidColor", "$FF198754")
    Q_PROPERTY(uint HelpTextColor READ HelpTextColor WRITE SetHelpTextColor)
    Q_CLASSINFO("default:HelpTextColor", "$FF6C757D")
    Q_PROPERTY(bool FollowStyle READ FollowStyle WRITE SetFollowStyle)
    Q_CLASSINFO("default:FollowStyle", "true")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(QString TextPrompt READ TextPrompt WRITE SetTextPrompt)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_CLASSINFO("default:MaxLength", "0")
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_CLASSINFO("default:ReadOnly", "false")
    Q_PROPERTY(bool Password READ Password WRITE SetPassword)
    Q_CLASSINFO("default:Password", "false")
    Q_PROPERTY(fw::TTextSettings* TextSettings READ TextSettings WRITE SetTextSettings)
    Q_PROPERTY(fw::TStyledSettings StyledSettings READ StyledSettings WRITE SetStyledSettings)
    Q_CLASSINFO("default:StyledSettings", "[Family, Size, Style, FontColor]")
    Q_PROPERTY(fw::TBitmap* LeftImage READ LeftImage WRITE SetLeftImage)
    Q_CLASSINFO("stored:LeftImage", "IsLeftImageStored")
    Q_PROPERTY(fw::TCustomImageList* Images READ Images WRITE SetImages)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_CLASSINFO("default:ImageIndex", "-1")
    Q_PROPERTY(float ImageSize READ ImageSize WRITE SetImageSize)
    Q_CLASSINFO("default:ImageSize", "20")
    Q_PROPERTY(float ImageSpacing READ ImageSpacing WRITE SetImageSpacing)
    Q_CLASSINFO("default:ImageSpacing", "8")
    Q_PROPERTY(uint ImageTintColor READ ImageTintColor WRITE SetImageTintColor)
    Q_CLASSINFO("default:ImageTintColor", "0")
    Q_PROPERTY(QString LinkText READ LinkText WRITE SetLinkText)
    Q_PROPERTY(QString LinkURL READ LinkURL WRITE SetLinkURL)
    Q_PROPERTY(uint LinkColor READ LinkColor WRITE SetLinkColor)
    Q_CLASSINFO("default:LinkColor", "$FF1A73E8")
    Q_PROPERTY(float LinkSpacing READ LinkSpacing WRITE SetLinkSpacing)
    Q_CLASSINFO("default:LinkSpacing", "8")
    Q_PROPERTY(fw::TReturnKeyType ReturnKeyType READ ReturnKeyType WRITE SetReturnKeyType)
    Q_CLASSINFO("default:ReturnKeyType", "Default")
    Q_PROPERTY(bool KillFocusByReturn READ KillFocusByReturn WRITE SetKillFocusByReturn)
    Q_CLASSINFO("default:KillFocusByReturn", "false")
    Q_PROPERTY(Quarvel::TQuarvelValidateEvent OnValidate READ OnValidate WRITE SetOnValidate)
    Q_PROPERTY(fw::TNotifyEvent OnValidated READ OnValidated WRITE SetOnValidated)
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
    Q_PROPERTY(fw::TKeyEvent OnKeyDown READ OnKeyDown WRITE SetOnKeyDown)
    Q_PROPERTY(fw::TKeyEvent OnKeyUp READ OnKeyUp WRITE SetOnKeyUp)
    Q_PROPERTY(fw::TNotifyEvent OnImageClick READ OnImageClick WRITE SetOnImageClick)
    Q_PROPERTY(fw::TNotifyEvent OnLinkClick READ OnLinkClick WRITE SetOnLinkClick)
public:
    explicit TQuarvelValidatedEdit(fw::TComponent* AOwner);
    ~TQuarvelValidatedEdit() override;

    // ---- checking settings
    /// The inner edit's text. While loading it is only stored; otherwise the mask applies.
    const QString& Text() const;
    void SetText(const QString& Value);
    /// By default efText. Sets the keyboard and the typed-character filter.
    TQuarvelEditFormat Format() const { return FFormat; }
    void SetFormat(TQuarvelEditFormat Value);
    /// By default empty (no mask): # and 9 take a digit, A a letter made upper case, a a letter,
    /// * a letter or digit, a backslash makes the next character literal.
    const QString& EditMask() const { return FEditMask; }
    void SetEditMask(const QString& Value);
    /// A regular expression the whole trimmed text must match. By default empty. A pattern that
    /// does not compile never fails a check.
    const QString& Pattern() const { return FPattern; }
    void SetPattern(const QString& Value);
    /// Blank text fails. By default false.
    bool Required() const { return FRequired; }
    void SetRequired(bool Value) { FRequired = Value; }
    /// The least length of the trimmed text in UTF-16 units; 0 (the default) or less: none.
    int32_t MinLength() const { return FMinLength; }
    void SetMinLength(int32_t Value) { FMinLength = Value; }
    /// The inclusive range of the number formats while UseRange is on. By default 0 and 100.
    double MinValue() const { return FMinValue; }
    void SetMinValue(double Value) { FMinValue = Value; }
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double Value) { FMaxValue = Value; }
    /// By default false.
    bool UseRange() const { return FUseRange; }
    void SetUseRange(bool Value) { FUseRange = Value; }
    /// Replaces every format's default message when not empty. By default empty.
    const QString& ErrorMessage() const { return FErrorMessage; }
    void SetErrorMessage(const QString& Value) { FErrorMessage = Value; }
    /// By default "This is required".
    const QString& RequiredMessage() const { return FRequiredMessage; }
    void SetRequiredMessage(const QString& Value) { FRequiredMessage = Value; }
    /// By default evOnExit.
    TQuarvelValidateWhen ValidateWhen() const { return FValidateWhen; }
    void SetValidateWhen(TQuarvelValidateWhen Value) { FValidateWhen = Value; }

    // ---- outcome
    /// vsNone until the first check.
    TQuarvelValidationState State() const { return FState; }
    /// The message of the last failed check; empty otherwise.
    const QString& ValidationMessage() const { return FMessage; }
    /// With an edit mask, only the letters and digits of Text; else Text.
    QString RawText() const;
    /// The text read as a number (TryReadNumberText under the process settings); 0 when it is
    /// none.
    double Value() const;

    /// Runs the rules on the inner edit's text, records and shows the outcome, fires
    /// OnValidated and returns it. An exception from OnValidate leaves State as it was.
    bool Validate();
    /// Back to vsNone without a message; after this the box is no longer checked while typed.
    void ResetValidation();
    /// Validates every visible, enabled validated edit under AParent (AParent included), even
    /// after a failure; with AFocusFirst the first failing one takes the focus. True when all
    /// passed.
    static bool ValidateAll(fw::TFmxObject* AParent, bool AFocusFirst);

    // ---- the mask routines, pure functions of their arguments
    /// The letters and digits of a text (Unicode), in order.
    static QString ExtractMaskInput(const QString& AText);
    /// Lays ARaw into AMask; the result ends with the last input character placed.
    static QString FormatWithMask(const QString& AMask, const QString& ARaw);
    /// The number of input slots in AMask; an escaped character counts as none.
    static int32_t CountMaskSlots(const QString& AMask);

    // ---- look
    /// The inner edit's height. By default 36; values below 20 are ignored.
    float EditHeight() const { return FEditHeight; }
    void SetEditHeight(float Value);
    /// By default 4; negative values are ignored.
    float BorderRadius() const { return FBorderRadius; }
    void SetBorderRadius(float Value);
    /// Shown under the edit while the state is not vsInvalid. By default empty.
    const QString& HelpText() const { return FHelpText; }
    void SetHelpText(const QString& Value);
    /// Draw the border in ValidColor while vsValid. By default false.
    bool ShowValidState() const { return FShowValidState; }
    void SetShowValidState(bool Value);
    /// Keep the message line's height while it is hidden. By default false.
    bool ReserveMessageSpace() const { return FReserveMessageSpace; }
    void SetReserveMessageSpace(bool Value);
    /// By default $FFDC3545, $FF198754 and $FF6C757D.
    fw::TAlphaColor ErrorColor() const { return FErrorColor; }
    void SetErrorColor(fw::TAlphaColor Value);
    fw::TAlphaColor ValidColor() const { return FValidColor; }
    void SetValidColor(fw::TAlphaColor Value);
    fw::TAlphaColor HelpTextColor() const { return FHelpTextColor; }
    void SetHelpTextColor(fw::TAlphaColor Value);
    /// The help text takes the platform style's text colour. By default true.
    bool FollowStyle() const { return FFollowStyle; }
    void SetFollowStyle(bool Value);
    /// By default none; cleared by free notification.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);

    // ---- the inner edit's settings, read and written through
    TQuarvelEdit* Edit() const { return FEdit; }
    QString TextPrompt() const;
    void SetTextPrompt(const QString& Value);
    int32_t MaxLength() const;
    void SetMaxLength(int32_t Value);
    bool ReadOnly() const;
    void SetReadOnly(bool Value);
    bool Password() const;
    void SetPassword(bool Value);
    fw::TTextSettings* TextSettings() const;
    void SetTextSettings(fw::TTextSettings* Value);
    fw::TStyledSettings StyledSettings() const;
    void SetStyledSettings(fw::TStyledSettings Value);
    fw::TBitmap* LeftImage() const;
    void SetLeftImage(fw::TBitmap* Value);
    Q_INVOKABLE bool IsLeftImageStored() const;
    fw::TCustomImageList* Images() const;
    void SetImages(fw::TCustomImageList* Value);
    int32_t ImageIndex() const;
    void SetImageIndex(int32_t Value);
    float ImageSize() const;
    void SetImageSize(float Value);
    float ImageSpacing() const;
    void SetImageSpacing(float Value);
    fw::TAlphaColor ImageTintColor() const;
    void SetImageTintColor(fw::TAlphaColor Value);
    QString LinkText() const;
    void SetLinkText(const QString& Value);
    QString LinkURL() const;
    void SetLinkURL(const QString& Value);
    fw::TAlphaColor LinkColor() const;
    void SetLinkColor(fw::TAlphaColor Value);
    float LinkSpacing() const;
    void SetLinkSpacing(float Value);
    fw::TReturnKeyType ReturnKeyType() const;
    void SetReturnKeyType(fw::TReturnKeyType Value);
    bool KillFocusByReturn() const;
    void SetKillFocusByReturn(bool Value);
    /// The inner edit's OpenLink.
    void OpenLink();

    // ---- events
    TQuarvelValidateEvent OnValidate() const { return FOnValidate; }
    void SetOnValidate(const TQuarvelValidateEvent& Value) { FOnValidate = Value; }
    fw::TNotifyEvent OnValidated() const { return FOnValidated; }
    void SetOnValidated(const fw::TNotifyEvent& Value) { FOnValidated = Value; }
    /// After every text change the inner edit reports while it is edited (not the control's
    /// own rewrites).
    fw::TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const fw::TNotifyEvent& Value) { FOnChange = Value; }
    /// Raised from the inner edit's key events with the validated edit as Sender.
    fw::TKeyEvent OnKeyDown() const { return FOnKeyDown; }
    void SetOnKeyDown(const fw::TKeyEvent& Value) { FOnKeyDown = Value; }
    fw::TKeyEvent OnKeyUp() const { return FOnKeyUp; }
    void SetOnKeyUp(const fw::TKeyEvent& Value) { FOnKeyUp = Value; }
    fw::TNotifyEvent OnImageClick() const { return FOnImageClick; }
    void SetOnImageClick(const fw::TNotifyEvent& Value);
    fw::TNotifyEvent OnLinkClick() const { return FOnLinkClick; }
    void SetOnLinkClick(const fw::TNotifyEvent& Value);

    /// Re-reads the platform style's text colour (FollowStyle) and refreshes the visuals.
    void ApplyThemeColors();

    /// The border and the message line, for checks.
    fw::TRectangle* Border() const { return FBorder; }
    fw::TText* MessagePart() const { return FMessagePart; }

    void Loaded() override;

protected:
    void DoEnter() override;
    void Resize() override;
    void DoRootChanged() override;
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    fw::TSizeF GetDefaultSize() const override { return { 260, 36 }; }

private:
    // rules (Quarvel.ValidatedEdit.Rules.cpp)
    bool CheckText(const QString& AText, QString& AMessage);
    bool CheckFormat(const QString& T, QString& AMessage) const;
    QString GetDefaultErrorMessage() const;
    QString NormaliseText(const QString& AText) const;
    void UpdateInputKind();
    void ApplyEditMask();
    bool MatchesPattern(const QString& T) const;
    void EditChangeTracking(fw::TObject* Sender);
    void EditExit(fw::TObject* Sender);
    void SetEditTextQuietly(const QString& Value);
    // control (Quarvel.ValidatedEdit.cpp)
    void UpdateVisuals();
    void LayoutParts();
    void ApplyStyleGroup();
    void StyleControllerChanged(fw::TObject* Sender);
    void StyleChangedHandler(fw::TObject* Sender, fw::TMessageBase* Message);
    void EditKeyDown(fw::TObject* Sender, uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift);
    void EditKeyUp(fw::TObject* Sender, uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift);
    void EditImageClick(fw::TObject* Sender);
    void EditLinkClick(fw::TObject* Sender);
    bool IsLoading() const;
    bool IsDestroying() const;

    TQuarvelEdit* FEdit = nullptr;
    fw::TRectangle* FBorder = nullptr;
    fw::TText* FMessagePart = nullptr;
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelValidatedEdit::StyleControllerChanged) };

    TQuarvelEditFormat FFormat = TQuarvelEditFormat::efText;
    QString FEditMask;
    QString FPattern;
    // The user pattern compiled once when it is set, wrapped to match the whole text.
    QRegularExpression FPatternRegex;
    bool FRequired = false;
    int32_t FMinLength = 0;
    double FMinValue = 0;
    double FMaxValue = 100;
    bool FUseRange = false;
    QString FErrorMessage;
    QString FRequiredMessage = QStringLiteral("This is required");
    TQuarvelValidateWhen FValidateWhen = TQuarvelValidateWhen::evOnExit;
    TQuarvelValidationState FState = TQuarvelValidationState::vsNone;
    QString FMessage;
    bool FShownError = false;
    bool FMasking = false;

    float FEditHeight = 36;
    float FBorderRadius = 4;
    QString FHelpText;
    bool FShowValidState = false;
    bool FReserveMessageSpace = false;
    fw::TAlphaColor FErrorColor = 0xFFDC3545;
    fw::TAlphaColor FValidColor = 0xFF198754;
    fw::TAlphaColor FHelpTextColor = 0xFF6C757D;
    bool FFollowStyle = true;
    fw::TAlphaColor FThemeText = 0;
    int32_t FStyleChangedID = 0;
    bool FLayingOut = false;

    TQuarvelValidateEvent FOnValidate;
    fw::TNotifyEvent FOnValidated;
    fw::TNotifyEvent FOnChange;
    fw::TKeyEvent FOnKeyDown;
    fw::TKeyEvent FOnKeyUp;
    fw::TNotifyEvent FOnImageClick;
    fw::TNotifyEvent FOnLinkClick;
};

/// Registers the validated edit with the form streams.
void RegisterValidatedEditClasses();

} // namespace Quarvel
