// The validated edit's checking half: formats with their keyboards, filters and patterns, the
// edit mask, the rule chain and its messages, the tidying on exit and ValidateAll. What the user
// types or pastes is outside input: every routine here walks it with bounds checks, and every
// pattern runs on PCRE2 under a match limit so that no text can make a check hang.

#include "input/Quarvel.ValidatedEdit.h"

#include "core/Quarvel.Controls.h"

#include "framework/FlagScope.h"
#include "framework/SysUtils.h"

#include <QPointer>

namespace Quarvel {

namespace {

// Caps the backtracking of every pattern, the application's own included: a pattern such as
// (a+)+b against a long run of a's gives up (no match) instead of running for hours.
const QString MatchLimit = QStringLiteral("(*LIMIT_MATCH=1000000)");

// Wraps the pattern in a non-capturing group between the anchors so that an alternation is held to
// the whole text: without the group, a|b would become ^a|b$ and accept "ax". MatchLimit has to
// stay in front, since PCRE2 reads such settings at the very start of a pattern.
QRegularExpression CompileWhole(const QString& Pattern, QRegularExpression::PatternOptions Options = {})
{
    QRegularExpression Regex(MatchLimit + QStringLiteral("^(?:") + Pattern + QStringLiteral(")$"), Options);
    Regex.optimize();
    return Regex;
}

// A match that gives up at the limit reports no match, so it counts as a failed check and not as
// an error.
bool MatchesWhole(const QRegularExpression& Regex, const QString& Text)
{
    return Regex.match(Text).hasMatch();
}

const QRegularExpression& EmailRegex()
{
    static const QRegularExpression Regex = CompileWhole(QStringLiteral(R"([^@\s]+@[^@\s]+\.[^@\s.]{2,})"));
    return Regex;
}

// The optional character before the gap is given back when the second half needs it: in "M11AA"
// the halves are M1 and 1AA. Either case and a missing space pass here; PostcodeForm tidies both
// on exit.
const QRegularExpression& UKPostcodeRegex()
{
    static const QRegularExpression Regex
        = CompileWhole(QStringLiteral(R"([A-Za-z]{1,2}[0-9][A-Za-z0-9]?\s*[0-9][A-Za-z]{2})"));
    return Regex;
}

const QRegularExpression& USZipRegex()
{
    static const QRegularExpression Regex = CompileWhole(QStringLiteral(R"([0-9]{5}(-[0-9]{4})?)"));
    return Regex;
}

const QRegularExpression& URLRegex()
{
    static const QRegularExpression Regex = CompileWhole(
        QStringLiteral(R"((https?://)?[\w-]+(\.[\w-]+)+(:\d+)?(/\S*)?)"), QRegularExpression::CaseInsensitiveOption);
    return Regex;
}

// Narrower than QChar::isDigit, which also accepts the digits of other scripts.
bool IsAsciiDigit(QChar C)
{
    return C >= u'0' && C <= u'9';
}

// Any other mask character is a literal. To show one of these five as itself, the mask puts a
// backslash before it.
bool IsMaskSlot(QChar C)
{
    return C == u'#' || C == u'9' || C == u'A' || C == u'a' || C == u'*';
}

// The default branch serves the * slot, so the caller must have passed IsMaskSlot first.
bool SlotTakes(QChar Slot, QChar C)
{
    switch (Slot.unicode()) {
    case u'#':
    case u'9':
        return C.isDigit();
    case u'A':
    case u'a':
        return C.isLetter();
    default:
        return C.isLetter() || C.isDigit();
    }
}

// The union of what the slots take. Punctuation and spaces that a mask inserted therefore drop out
// when the input is extracted again.
bool IsMaskInput(QChar C)
{
    return C.isLetter() || C.isDigit();
}

// Counts digits and ignores the listed punctuation, so the 7 to 15 limit applies to digits and not
// to the length of the text: "555-0100" has 7 and passes, "555-0100 x2" fails at the x.
bool CheckPhone(const QString& T)
{
    int32_t Digits = 0;
    for (const QChar C : T) {
        if (IsAsciiDigit(C))
            ++Digits;
        else if (!QStringView(u" ()+-.").contains(C))
            return false;
    }
    return Digits >= 7 && Digits <= 15;
}

// Thousands separators are refused, and a number too large for 64 bits fails instead of wrapping.
bool TryReadInt64(const QString& T, int64_t& Value)
{
    bool Ok = false;
    Value = T.toLongLong(&Ok, 10);
    return Ok;
}

QString DefaultMessageOf(TQuarvelEditFormat Format, bool HasMask)
{
    switch (Format) {
    case TQuarvelEditFormat::efText:
        return HasMask ? QStringLiteral("Complete all of it") : QStringLiteral("This is not valid");
    case TQuarvelEditFormat::efEmail:
        return QStringLiteral("Enter an email address, such as name@example.com");
    case TQuarvelEditFormat::efPhone:
        return QStringLiteral("Enter a phone number");
    case TQuarvelEditFormat::efUKPostcode:
        return QStringLiteral("Enter a postcode, such as SW1A 1AA");
    case TQuarvelEditFormat::efUSZip:
        return QStringLiteral("Enter a ZIP code, such as 12345 or 12345-6789");
    case TQuarvelEditFormat::efURL:
        return QStringLiteral("Enter a web address, such as www.example.com");
    case TQuarvelEditFormat::efInteger:
        return QStringLiteral("Enter a whole number");
    case TQuarvelEditFormat::efDecimal:
    case TQuarvelEditFormat::efCurrency:
        break;
    }
    return QStringLiteral("Enter a number");
}

// Spaces go first, so a gap in the wrong place is corrected too: "sw1 a1aa" becomes "SW1A1AA", 7
// characters, and the space goes in at 4 to give "SW1A 1AA". Below 5 characters the text is too
// short to split and gets no space.
QString PostcodeForm(const QString& AText)
{
    QString S = fw::Trim(AText);
    S.remove(u' ');
    S = S.toUpper();
    if (S.size() >= 5)
        S.insert(S.size() - 3, u' ');
    return S;
}

} // namespace

// Reduces the text to digits, decimal separator and minus, then converts that. With a dot as
// decimal and a comma as thousands separator, "1,234.50" is read as "1234.50". Text refused in the
// loop leaves Value at 0.
bool TryReadNumberText(const QString& AText, double& Value, const fw::TFormatSettings& Settings)
{
    Value = 0;
    QString T = fw::Trim(AText);
    // Must come before the loop, which would refuse a currency string made of letters.
    if (!Settings.CurrencyString.isEmpty())
        T.remove(Settings.CurrencyString);
    // Only what a number text can hold: a letter or a second sign means the user typed something
    // else, and reading the digits around it would give a value nobody entered.
    QString NumberChars;
    NumberChars.reserve(T.size());
    int32_t Signs = 0;
    for (const QChar C : T) {
        if (IsAsciiDigit(C) || C == Settings.DecimalSeparator) {
            NumberChars.append(C);
        } else if (C == u'-' || C == u'+') {
            // A plus counts as a sign but is not copied, so "+5" is read as "5" while "+-5" is
            // refused.
            if (++Signs > 1)
                return false;
            if (C == u'-')
                NumberChars.append(C);
        } else if (C != Settings.ThousandSeparator && C != u' ') {
            return false;
        }
    }
    return fw::TryStrToFloat(NumberChars, Value, Settings);
}

// ---------------------------------------------------------------- mask routines

QString TQuarvelValidatedEdit::ExtractMaskInput(const QString& AText)
{
    QString Result;
    Result.reserve(AText.size());
    for (const QChar C : AText)
        if (IsMaskInput(C))
            Result.append(C);
    return Result;
}

// Walks mask and input side by side and stops when either ends. With the mask "(###) ###", "12345"
// gives "(123) 45" and "123" gives "(123": literals behind the last input are left off, so
// deleting backwards does not bring them straight back. Input beyond the last slot is dropped, and
// empty input gives empty text.
QString TQuarvelValidatedEdit::FormatWithMask(const QString& AMask, const QString& ARaw)
{
    QString Result;
    qsizetype I = 0;
    qsizetype J = 0;
    while (I < AMask.size() && J < ARaw.size()) {
        const QChar M = AMask[I];
        // The character after a backslash is copied as a literal, even if it would otherwise be a
        // slot. A lone backslash at the end adds nothing.
        if (M == u'\\') {
            if (I + 1 < AMask.size())
                Result.append(AMask[I + 1]);
            I += 2;
            continue;
        }
        if (!IsMaskSlot(M)) {
            Result.append(M);
            ++I;
            continue;
        }
        // Input that does not fit the slot is skipped, not kept for a later one: "1a2" under "##"
        // gives "12".
        while (J < ARaw.size() && !SlotTakes(M, ARaw[J]))
            ++J;
        if (J >= ARaw.size())
            break;
        // A upper-cases its letter; a keeps the case as typed.
        Result.append(M == u'A' ? ARaw[J].toUpper() : ARaw[J]);
        ++I;
        ++J;
    }
    return Result;
}

// Must treat backslashes as FormatWithMask does, because CheckText compares this count with the
// input: "\9##" has two slots, not three.
int32_t TQuarvelValidatedEdit::CountMaskSlots(const QString& AMask)
{
    int32_t Count = 0;
    for (qsizetype I = 0; I < AMask.size(); ++I) {
        if (AMask[I] == u'\\')
            ++I;
        else if (IsMaskSlot(AMask[I]))
            ++Count;
    }
    return Count;
}

// ---------------------------------------------------------------- settings of the checking half

const QString& TQuarvelValidatedEdit::Text() const
{
    return FEdit->Text();
}

// While loading, the text goes in as given, with no masking, check or OnChange. Later calls mask
// it; ApplyEditMask does nothing if the text already has its masked form.
void TQuarvelValidatedEdit::SetText(const QString& Value)
{
    if (IsLoading()) {
        SetEditTextQuietly(Value);
        return;
    }
    FEdit->SetText(Value);
    ApplyEditMask();
}

// Changes the keyboard and filter but runs no check, so the validation state stays until the next
// Validate or ResetValidation.
void TQuarvelValidatedEdit::SetFormat(TQuarvelEditFormat Value)
{
    if (FFormat == Value)
        return;
    FFormat = Value;
    if (!IsLoading())
        UpdateInputKind();
}

void TQuarvelValidatedEdit::SetEditMask(const QString& Value)
{
    if (FEditMask == Value)
        return;
    FEditMask = Value;
    if (IsLoading())
        return;
    // The mask has a say in the keyboard, so the input kind is set again before the present text
    // is reformatted. Clearing the mask leaves the literals in the text.
    UpdateInputKind();
    ApplyEditMask();
}

void TQuarvelValidatedEdit::SetPattern(const QString& Value)
{
    if (FPattern == Value)
        return;
    FPattern = Value;
    // Compiled here once, also while loading, so that checks do not compile it on each keystroke.
    FPatternRegex = Value.isEmpty() ? QRegularExpression() : CompileWhole(Value);
}

QString TQuarvelValidatedEdit::RawText() const
{
    return FEditMask.isEmpty() ? Text() : ExtractMaskInput(Text());
}

// Unreadable text gives 0, the same as an entered zero; a caller that must tell them apart needs
// Validate or TryReadNumberText.
double TQuarvelValidatedEdit::Value() const
{
    double Result = 0;
    return TryReadNumberText(Text(), Result, fw::FormatSettings()) ? Result : 0;
}

// ---------------------------------------------------------------- rules

bool TQuarvelValidatedEdit::CheckFormat(const QString& T, QString& AMessage) const
{
    switch (FFormat) {
    case TQuarvelEditFormat::efText:
        return true;
    case TQuarvelEditFormat::efEmail:
        return MatchesWhole(EmailRegex(), T);
    case TQuarvelEditFormat::efPhone:
        return CheckPhone(T);
    case TQuarvelEditFormat::efUKPostcode:
        return MatchesWhole(UKPostcodeRegex(), T);
    case TQuarvelEditFormat::efUSZip:
        return MatchesWhole(USZipRegex(), T);
    case TQuarvelEditFormat::efURL:
        return MatchesWhole(URLRegex(), T);
    case TQuarvelEditFormat::efInteger:
    case TQuarvelEditFormat::efDecimal:
    case TQuarvelEditFormat::efCurrency:
        break;
    }
    const fw::TFormatSettings& Settings = fw::FormatSettings();
    double Number = 0;
    if (FFormat == TQuarvelEditFormat::efInteger) {
        int64_t Whole = 0;
        if (!TryReadInt64(T, Whole))
            return false;
        // A double holds whole numbers exactly up to 2^53, so the range test on larger ones works
        // on a rounded value.
        Number = double(Whole);
    } else if (!TryReadNumberText(T, Number, Settings)) {
        return false;
    }
    // Both ends belong to the range: with 1 to 10, 10 passes and 11 fails.
    if (FUseRange && (Number < FMinValue || Number > FMaxValue)) {
        AMessage = QStringLiteral("Enter a number from %1 to %2")
                       .arg(fw::FloatToStr(FMinValue, Settings), fw::FloatToStr(FMaxValue, Settings));
        return false;
    }
    return true;
}

bool TQuarvelValidatedEdit::MatchesPattern(const QString& T) const
{
    // Without the isValid test a broken pattern would match nothing and fail all text.
    if (FPattern.isEmpty() || !FPatternRegex.isValid())
        return true; // A pattern that does not compile never fails a check.
    return MatchesWhole(FPatternRegex, T);
}

// Runs the rules in a fixed order, from required through format, mask, length and pattern to
// OnValidate, and stops at the first failure, whose message is returned. It records nothing;
// Validate does that.
bool TQuarvelValidatedEdit::CheckText(const QString& AText, QString& AMessage)
{
    AMessage.clear();
    const QString T = fw::Trim(AText);
    // Empty optional text passes here, before the other rules, so OnValidate is not asked about
    // it.
    if (T.isEmpty()) {
        if (FRequired)
            AMessage = FRequiredMessage;
        return !FRequired;
    }
    QString RangeMessage;
    if (!CheckFormat(T, RangeMessage)) {
        AMessage = RangeMessage.isEmpty() ? GetDefaultErrorMessage() : RangeMessage;
        return false;
    }
    // Compares letters and digits with slots: "(123) 45" under "(###) ###" has 5 of 6 and is
    // incomplete.
    if (!FEditMask.isEmpty() && ExtractMaskInput(T).size() < CountMaskSlots(FEditMask)) {
        AMessage = GetDefaultErrorMessage();
        return false;
    }
    // Counts the trimmed text with its mask literals, so "(123) 456" has length 9, not 6.
    if (FMinLength > 0 && T.size() < FMinLength) {
        AMessage = QStringLiteral("Use at least %1 characters").arg(FMinLength);
        return false;
    }
    if (!MatchesPattern(T)) {
        AMessage = GetDefaultErrorMessage();
        return false;
    }
    if (!FOnValidate)
        return true;
    bool Valid = true;
    // The handler sees trimmed text that has passed the built-in rules. It may supply its own
    // message; a refusal without one gets the default.
    FOnValidate(this, T, Valid, AMessage);
    if (!Valid && AMessage.isEmpty())
        AMessage = GetDefaultErrorMessage();
    return Valid;
}

// The application's ErrorMessage replaces the format's wording, but not the messages for required,
// range and length failures, which CheckText handles apart.
QString TQuarvelValidatedEdit::GetDefaultErrorMessage() const
{
    return FErrorMessage.isEmpty() ? DefaultMessageOf(FFormat, !FEditMask.isEmpty()) : FErrorMessage;
}

bool TQuarvelValidatedEdit::Validate()
{
    QString Message;
    // An exception from OnValidate leaves before anything is recorded.
    const bool Valid = CheckText(Text(), Message);
    if (Valid) {
        FState = TQuarvelValidationState::vsValid;
        FMessage.clear();
    } else {
        FState = TQuarvelValidationState::vsInvalid;
        FMessage = Message;
        // Stays set after a later success. Under evOnExit, EditChangeTracking then checks while
        // the user types, until ResetValidation clears it.
        FShownError = true;
    }
    UpdateVisuals();
    // Raised after state, message and visuals are up to date, on success and failure alike.
    if (FOnValidated)
        FOnValidated(this);
    return Valid;
}

// Also makes evOnExit quiet during typing again until the next failure. The text is untouched and
// OnValidated is not raised.
void TQuarvelValidatedEdit::ResetValidation()
{
    FState = TQuarvelValidationState::vsNone;
    FMessage.clear();
    FShownError = false;
    UpdateVisuals();
}

bool TQuarvelValidatedEdit::ValidateAll(fw::TFmxObject* AParent, bool AFocusFirst)
{
    if (!AParent)
        return true;
    // Validate runs application handlers, which could destroy the remembered edit before the focus
    // is set; the QPointer then becomes null.
    QPointer<TQuarvelEdit> FirstFailed;
    bool AllPassed = true;
    // Depth first in child order; a shown, enabled validated edit is checked and not entered.
    QList<fw::TFmxObject*> Stack { AParent };
    while (!Stack.isEmpty()) {
        fw::TFmxObject* Obj = Stack.takeLast();
        auto* Edit = dynamic_cast<TQuarvelValidatedEdit*>(Obj);
        if (Edit && Edit->Visible() && Edit->Enabled()) {
            // A failure does not end the walk, so the remaining edits show their errors too.
            if (!Edit->Validate()) {
                if (AllPassed)
                    FirstFailed = Edit->Edit();
                AllPassed = false;
            }
            continue;
        }
        const QList<fw::TFmxObject*> Children = Obj->Children();
        // Pushed last to first because the stack is taken from its end; the first child is then
        // visited first, and the focus goes to the first failure in child order.
        for (qsizetype I = Children.size() - 1; I >= 0; --I)
            Stack.append(Children[I]);
    }
    if (AFocusFirst && FirstFailed && FirstFailed->CanFocus())
        FirstFailed->SetFocus();
    return AllPassed;
}

// ---------------------------------------------------------------- typing and leaving

void TQuarvelValidatedEdit::SetEditTextQuietly(const QString& Value)
{
    fw::TFlagScope Masking(FMasking);
    FEdit->SetText(Value);
}

void TQuarvelValidatedEdit::EditChangeTracking(fw::TObject*)
{
    if (FMasking || IsLoading())
        return;
    // Validate calls application handlers that may destroy this control, so the guard is tested
    // before FOnChange is touched.
    QPointer<TQuarvelValidatedEdit> Guard(this);
    // Masking comes first so that the check and OnChange see the formatted text.
    ApplyEditMask();
    // Under evOnExit typing is checked once an error has been shown, so the error can go as soon
    // as the text is corrected.
    if (FValidateWhen == TQuarvelValidateWhen::evOnChange
        || (FValidateWhen == TQuarvelValidateWhen::evOnExit && FShownError))
        Validate();
    if (Guard && FOnChange)
        FOnChange(this);
}

void TQuarvelValidatedEdit::EditExit(fw::TObject*)
{
    // Tidied before the check, so the check sees the final text. The write is quiet, so tidying
    // raises no OnChange, and it happens under evManual too.
    const QString T = NormaliseText(Text());
    if (T != Text())
        SetEditTextQuietly(T);
    if (FValidateWhen != TQuarvelValidateWhen::evManual)
        Validate();
}

QString TQuarvelValidatedEdit::NormaliseText(const QString& AText) const
{
    switch (FFormat) {
    case TQuarvelEditFormat::efEmail:
    case TQuarvelEditFormat::efURL:
        return fw::Trim(AText);
    case TQuarvelEditFormat::efUKPostcode:
        return PostcodeForm(AText);
    case TQuarvelEditFormat::efCurrency: {
        double Amount = 0;
        // Unreadable text is returned as typed, for the user to correct. Otherwise, with comma and
        // dot as separators, "1234.5" becomes "1,234.50".
        if (!TryReadNumberText(AText, Amount, fw::FormatSettings()))
            return AText;
        return fw::FormatFloat(QStringLiteral("#,##0.00"), Amount, fw::FormatSettings());
    }
    default:
        return AText;
    }
}

void TQuarvelValidatedEdit::UpdateInputKind()
{
    FEdit->SetFilterChar(QString());
    fw::TVirtualKeyboardType Keyboard = fw::TVirtualKeyboardType::Default;
    QString Filter;
    switch (FFormat) {
    case TQuarvelEditFormat::efText:
    case TQuarvelEditFormat::efUKPostcode:
        break;
    case TQuarvelEditFormat::efEmail:
        Keyboard = fw::TVirtualKeyboardType::EmailAddress;
        break;
    case TQuarvelEditFormat::efPhone:
        Keyboard = fw::TVirtualKeyboardType::PhonePad;
        break;
    case TQuarvelEditFormat::efUSZip:
        Keyboard = fw::TVirtualKeyboardType::NumberPad;
        break;
    case TQuarvelEditFormat::efURL:
        Keyboard = fw::TVirtualKeyboardType::URL;
        break;
    case TQuarvelEditFormat::efInteger:
        Keyboard = fw::TVirtualKeyboardType::NumberPad;
        Filter = QStringLiteral("0123456789-");
        break;
    case TQuarvelEditFormat::efDecimal:
    case TQuarvelEditFormat::efCurrency: {
        const fw::TFormatSettings& Settings = fw::FormatSettings();
        Keyboard = fw::TVirtualKeyboardType::DecimalNumberPad;
        // Lets in the separators and currency characters that TryReadNumberText later strips or
        // reads.
        Filter = QStringLiteral("0123456789-") + Settings.DecimalSeparator + Settings.ThousandSeparator
            + Settings.CurrencyString;
        break;
    }
    }
    // A mask may ask for letters as well as digits, so it overrides the format's keyboard. The
    // format's filter still applies.
    if (!FEditMask.isEmpty())
        Keyboard = fw::TVirtualKeyboardType::Default;
    FEdit->SetKeyboardType(Keyboard);
    FEdit->SetFilterChar(Filter);
}

// Rebuilds the text from its letters and digits and keeps the caret behind the same number of
// them. With "(###) ###", "(1234" and the caret at 5 has 4 typed characters before it; the text
// becomes "(123) 4" and the caret moves to 7.
void TQuarvelValidatedEdit::ApplyEditMask()
{
    if (FMasking || FEditMask.isEmpty())
        return;
    const QString Cur = FEdit->Text();
    const QString Formatted = FormatWithMask(FEditMask, ExtractMaskInput(Cur));
    // Leaving early keeps the caret where it is when there is nothing to reformat.
    if (Formatted == Cur)
        return;
    const qsizetype Caret = qBound(qsizetype(0), qsizetype(FEdit->CaretPosition()), Cur.size());
    int32_t Typed = 0;
    for (qsizetype I = 0; I < Caret; ++I)
        if (IsMaskInput(Cur[I]))
            ++Typed;
    SetEditTextQuietly(Formatted);
    qsizetype NewCaret = 0;
    if (Typed > 0) {
        int32_t Seen = 0;
        while (NewCaret < Formatted.size() && Seen < Typed) {
            if (IsMaskInput(Formatted[NewCaret]))
                ++Seen;
            ++NewCaret;
        }
        // Steps over literals to the next input character: with the caret behind the 3 of "(123)
        // 4", it moves from 4 to 6, just before the 4. With nothing typed before the caret it
        // stays at 0.
        while (NewCaret < Formatted.size() && !IsMaskInput(Formatted[NewCaret]))
            ++NewCaret;
    }
    FEdit->SetCaretPosition(int32_t(NewCaret));
}

} // namespace Quarvel
