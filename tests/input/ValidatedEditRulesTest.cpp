// The validated edit's checking half: format checks, the rule chain and its messages, number
// texts under two locales, masks with caret movement, the tidying on exit, when checks run by
// themselves, and ValidateAll over a form.

#include "input/Quarvel.ValidatedEdit.h"

#include "core/Quarvel.Controls.h"

#include "framework/Forms.h"
#include "framework/SysUtils.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Quarvel;

namespace {

class ValidatedEditRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = new fw::TForm(nullptr);
        Form->SetClientSize(400, 300);
        Edit = fw::Create<TQuarvelValidatedEdit>(Form);
        Edit->SetParent(Form);
    }
    void TearDown() override
    {
        Form->Free();
        fw::SetFormatSettings(fw::TFormatSettings());
    }
    /// Sets the text without a check and validates it.
    bool Check(const QString& Text)
    {
        Edit->SetText(Text);
        return Edit->Validate();
    }
    /// Types into the inner edit as a user would, one character at a time.
    void Type(const QString& S)
    {
        for (const QChar C : S) {
            uint16_t Key = 0;
            QChar Char = C;
            Edit->Edit()->KeyDown(Key, Char, {});
        }
    }

    fw::TForm* Form = nullptr;
    TQuarvelValidatedEdit* Edit = nullptr;
};

struct TFormatCase {
    TQuarvelEditFormat Format;
    const char16_t* Text;
    bool Valid;
};

} // namespace

TEST_F(ValidatedEditRulesTest, FormatChecks)
{
    using enum TQuarvelEditFormat;
    const TFormatCase Cases[] = {
        { efText, u"anything at all", true },
        { efEmail, u"a@b.co", true },
        { efEmail, u"  first.last@sub.example.org  ", true }, // trimmed before the check
        { efEmail, u"a@b.c", false }, // top level of one letter
        { efEmail, u"a@@b.com", false },
        { efEmail, u"a b@c.com", false },
        { efPhone, u"123456", false }, // six digits
        { efPhone, u"1234567", true }, // seven
        { efPhone, u"+44 (0)20-7946.0958", true }, // the punctuation may stand anywhere
        { efPhone, u"123456789012345", true }, // fifteen
        { efPhone, u"1234567890123456", false }, // sixteen
        { efPhone, u"0207 946 095x", false }, // a letter
        { efUKPostcode, u"SW1A 1AA", true },
        { efUKPostcode, u"sw1a1aa", true },
        { efUKPostcode, u"M1 1AA", true },
        { efUKPostcode, u"1AB 1AA", false },
        { efUSZip, u"12345", true },
        { efUSZip, u"12345-6789", true },
        { efUSZip, u"12345-678", false },
        { efUSZip, u"1234", false },
        { efURL, u"example.com", true },
        { efURL, u"HTTPS://Example.COM:8080/a/b?c=d", true }, // ignoring case
        { efURL, u"http://localhost", false }, // needs a dot
        { efURL, u"ftp://example.com", false },
        { efInteger, u"-9223372036854775808", true }, // the whole 64-bit range
        { efInteger, u"9223372036854775808", false },
        { efInteger, u"12.5", false },
        { efDecimal, u"1,234.50", true }, // thousands separator ignored
        { efDecimal, u"$12", true }, // currency string ignored
        { efDecimal, u"-", false }, // no digits
        { efCurrency, u"$ 1,000", true },
    };
    for (const auto& C : Cases) {
        Edit->SetFormat(C.Format);
        EXPECT_EQ(Check(QString::fromUtf16(C.Text)), C.Valid) << QString::fromUtf16(C.Text).toStdString();
    }
}

TEST_F(ValidatedEditRulesTest, NumberTextsAcceptOnlyNumberCharacters)
{
    // Letters and stray signs used to be dropped before parsing, so "12abc" passed and Value read
    // a number nobody typed.
    Edit->SetFormat(TQuarvelEditFormat::efDecimal);
    const struct {
        const char16_t* Text;
        bool Valid;
        double Value;
    } Cases[] = {
        { u"12abc", false, 0 },
        { u"1a2", false, 0 },
        { u"--5", false, 0 },
        { u"-5+", false, 0 },
        { u"12.5", true, 12.5 },
        { u"-1,234.5", true, -1234.5 },
        { u"$ 7", true, 7 },
        { u"+3", true, 3 },
    };
    for (const auto& C : Cases) {
        const QString Text = QString::fromUtf16(C.Text);
        EXPECT_EQ(Check(Text), C.Valid) << Text.toStdString();
        EXPECT_EQ(Edit->Value(), C.Value) << Text.toStdString();
        if (!C.Valid) {
            EXPECT_EQ(Edit->ValidationMessage(), "Enter a number");
        }
    }
}

TEST_F(ValidatedEditRulesTest, NumberTextsFollowTheFormatSettings)
{
    fw::TFormatSettings German = fw::TFormatSettings::Create(QLocale(QLocale::German, QLocale::Germany));
    German.CurrencyString = QStringLiteral("€");
    fw::SetFormatSettings(German);
    Edit->SetFormat(TQuarvelEditFormat::efCurrency);
    EXPECT_TRUE(Check(QStringLiteral("1.234,5 €")));
    EXPECT_DOUBLE_EQ(Edit->Value(), 1234.5);
    EXPECT_FALSE(Check(QStringLiteral("12a")));
    Edit->SetUseRange(true);
    Edit->SetMinValue(0.5);
    Edit->SetMaxValue(10);
    EXPECT_FALSE(Check(QStringLiteral("11")));
    EXPECT_EQ(Edit->ValidationMessage(), "Enter a number from 0,5 to 10");
    // The typed-character filter follows the settings of the moment the format was set.
    Edit->SetFormat(TQuarvelEditFormat::efDecimal);
    EXPECT_EQ(Edit->Edit()->FilterChar(), QStringLiteral("0123456789-,.€"));

    fw::SetFormatSettings(fw::TFormatSettings());
    Edit->SetUseRange(false);
    EXPECT_TRUE(Check(QStringLiteral("1,234.5")));
    EXPECT_DOUBLE_EQ(Edit->Value(), 1234.5);
}

TEST_F(ValidatedEditRulesTest, RuleChainStopsAtTheFirstFailure)
{
    int Calls = 0;
    bool HandlerVerdict = true;
    QString HandlerMessage;
    QString Seen;
    Edit->SetOnValidate(TQuarvelValidateEvent([&](fw::TObject*, const QString& T, bool& Valid, QString& Message) {
        ++Calls;
        Seen = T;
        Valid = HandlerVerdict;
        Message = HandlerMessage;
    }));

    // 1-2: blank text passes unless required; the handler is not asked.
    EXPECT_TRUE(Check(QStringLiteral("   ")));
    Edit->SetRequired(true);
    EXPECT_FALSE(Check(QString()));
    EXPECT_EQ(Edit->ValidationMessage(), "This is required");
    EXPECT_EQ(Calls, 0);

    // 3: range, with the bounds themselves inside.
    Edit->SetFormat(TQuarvelEditFormat::efInteger);
    Edit->SetUseRange(true);
    EXPECT_TRUE(Check(QStringLiteral("0")));
    EXPECT_TRUE(Check(QStringLiteral("100")));
    EXPECT_FALSE(Check(QStringLiteral("101")));
    EXPECT_EQ(Edit->ValidationMessage(), "Enter a number from 0 to 100");
    // 4: the format's own message, or ErrorMessage in its place.
    EXPECT_FALSE(Check(QStringLiteral("x")));
    EXPECT_EQ(Edit->ValidationMessage(), "Enter a whole number");
    Edit->SetErrorMessage(QStringLiteral("Digits please"));
    EXPECT_FALSE(Check(QStringLiteral("x")));
    EXPECT_EQ(Edit->ValidationMessage(), "Digits please");
    Edit->SetErrorMessage(QString());
    Edit->SetFormat(TQuarvelEditFormat::efText);

    // 6: length in UTF-16 units: one emoji is two.
    Edit->SetMinLength(3);
    EXPECT_FALSE(Check(QStringLiteral("ab")));
    EXPECT_EQ(Edit->ValidationMessage(), "Use at least 3 characters");
    EXPECT_TRUE(Check(QStringLiteral("a\U0001F600")));
    Edit->SetMinLength(0);

    // 7: the pattern matches the whole trimmed text.
    Edit->SetPattern(QStringLiteral("[a-z]+|[0-9]+"));
    EXPECT_FALSE(Check(QStringLiteral("abc123")));
    EXPECT_EQ(Edit->ValidationMessage(), "This is not valid");
    EXPECT_TRUE(Check(QStringLiteral("  123 ")));
    EXPECT_EQ(Seen, "123");

    // 8: the handler last; a failure without a message takes the default one.
    HandlerVerdict = false;
    EXPECT_FALSE(Check(QStringLiteral("abc")));
    EXPECT_EQ(Edit->ValidationMessage(), "This is not valid");
    HandlerMessage = QStringLiteral("Taken");
    EXPECT_FALSE(Check(QStringLiteral("abc")));
    EXPECT_EQ(Edit->ValidationMessage(), "Taken");
    EXPECT_EQ(Edit->State(), TQuarvelValidationState::vsInvalid);
}

TEST_F(ValidatedEditRulesTest, APatternThatDoesNotCompileNeverFails)
{
    Edit->SetPattern(QStringLiteral("[unclosed"));
    EXPECT_TRUE(Check(QStringLiteral("anything")));
}

TEST_F(ValidatedEditRulesTest, PatternsMatchAsPcre2testDoes)
{
    // Expected results from pcre2test -16 over the same wrapped patterns (UTF mode, no Unicode
    // properties: \d, \w and \s stay ASCII).
    const struct {
        const char16_t* Pattern;
        const char16_t* Text;
        bool Match;
    } Cases[] = {
        { u"[a-z]+|[0-9]+", u"abc", true },
        { u"[a-z]+|[0-9]+", u"abc123", false }, // the alternation is wrapped as one whole
        { u"[A-Z]{2}\\d{6}[A-D]", u"AB123456C", true },
        { u"[A-Z]{2}\\d{6}[A-D]", u"ab123456c", false },
        { u"\\d{3}-\\d{2}", u"123-45", true },
        { u"\\d{3}-\\d{2}", u"\u0661\u0662\u0663-\u0664\u0665", false }, // Arabic-Indic digits
        { u"(a+)+b", u"aaab", true },
        // pcre2test: "error -47: match limit exceeded": the check gives up instead of hanging.
        { u"(\\w+\\s?)*", u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa!", false },
        { u"(\\w+\\s?)*", u"hello world", true },
    };
    for (const auto& C : Cases) {
        Edit->SetPattern(QString::fromUtf16(C.Pattern));
        EXPECT_EQ(Check(QString::fromUtf16(C.Text)), C.Match) << QString::fromUtf16(C.Pattern).toStdString();
    }
}

TEST_F(ValidatedEditRulesTest, BuiltInPatternsMatchAsPcre2testDoes)
{
    using enum TQuarvelEditFormat;
    // Rows pcre2test -16 gave for the wrapped built-in patterns.
    const TFormatCase Cases[] = {
        { efEmail, u"a@b.com.", false },
        { efUKPostcode, u"EC1A  1BB", true }, // any run of blanks inside
        { efUKPostcode, u"SW1A 1A", false },
        { efUSZip, u"12345 6789", false },
        { efURL, u"www.ex\u00E4mple.com", false }, // \w is ASCII only
        { efURL, u"my-site.co.uk/path with space", false },
    };
    for (const auto& C : Cases) {
        Edit->SetFormat(C.Format);
        EXPECT_EQ(Check(QString::fromUtf16(C.Text)), C.Valid) << QString::fromUtf16(C.Text).toStdString();
    }
}

TEST_F(ValidatedEditRulesTest, HostileTextNeverBreaksACheck)
{
    const QString LoneSurrogates = QString(QChar(0xD800)) + QChar(0xDFFF) + QStringLiteral("@x.com");
    const QString Huge = QString(50000, u'a') + QStringLiteral("@") + QString(50000, u'.');
    const QString Texts[] = { LoneSurrogates, Huge, QString(QChar(0)), QStringLiteral("\\\\\\"), QStringLiteral("-") };
    for (int F = 0; F <= int(TQuarvelEditFormat::efCurrency); ++F) {
        Edit->SetFormat(TQuarvelEditFormat(F));
        Edit->SetEditMask(F % 2 ? QStringLiteral("(999) 999-9999\\") : QString());
        Edit->SetPattern(F % 3 ? QStringLiteral("(\\w+\\s?)*") : QStringLiteral("(("));
        for (const QString& T : Texts) {
            Edit->SetText(T);
            Edit->Validate();
            (void)Edit->Value();
            (void)Edit->RawText();
        }
    }
    // The edit still checks ordinary text as before.
    Edit->SetFormat(TQuarvelEditFormat::efEmail);
    Edit->SetEditMask(QString());
    Edit->SetPattern(QString());
    Edit->SetText(QStringLiteral("a@b.co"));
    EXPECT_TRUE(Edit->Validate());
}

TEST_F(ValidatedEditRulesTest, MaskFormatting)
{
    const struct {
        const char16_t* Mask;
        const char16_t* Raw;
        const char16_t* Result;
    } Cases[] = {
        { u"99-99", u"12", u"12" }, // literals only once more input follows
        { u"99-99", u"123", u"12-3" }, { u"99-99", u"", u"" }, { u"(999) 999", u"12345", u"(123) 45" },
        { u"AA-99", u"ab12", u"AB-12" }, // A upper-cases
        { u"aa", u"Ab", u"Ab" }, // a keeps the case
        { u"99", u"a1b2", u"12" }, // input the slot cannot take is skipped
        { u"**", u"\u00E93", u"\u00E93" }, // Unicode letters count
        { u"\\9\\A9", u"5", u"9A5" }, // escaped slots are literals
        { u"9\\", u"12", u"1" }, // a trailing backslash shows nothing
    };
    for (const auto& C : Cases)
        EXPECT_EQ(TQuarvelValidatedEdit::FormatWithMask(QString::fromUtf16(C.Mask), QString::fromUtf16(C.Raw)),
            QString::fromUtf16(C.Result))
            << QString::fromUtf16(C.Mask).toStdString();
    EXPECT_EQ(TQuarvelValidatedEdit::CountMaskSlots(QStringLiteral("(999) \\9AA-*")), 6);
    EXPECT_EQ(TQuarvelValidatedEdit::ExtractMaskInput(QStringLiteral("(12) a-B")), "12aB");
}

TEST_F(ValidatedEditRulesTest, TypingIntoAMaskMovesTheCaretPastLiterals)
{
    Edit->SetEditMask(QStringLiteral("(999) 999-9999"));
    Edit->Edit()->SetFocus();
    Type(QStringLiteral("0207"));
    EXPECT_EQ(Edit->Text(), "(020) 7");
    EXPECT_EQ(Edit->Edit()->CaretPosition(), 7);
    Type(QStringLiteral("946x"));
    EXPECT_EQ(Edit->Text(), "(020) 794-6"); // a letter has no slot here
    EXPECT_EQ(Edit->RawText(), "0207946");
    // Typing in the middle keeps the caret after the character just typed.
    Edit->Edit()->SetCaretPosition(2);
    Type(QStringLiteral("5"));
    EXPECT_EQ(Edit->Text(), "(052) 079-46");
    EXPECT_EQ(Edit->Edit()->CaretPosition(), 3);
    // After the last digit of a group the caret skips the literals that follow.
    Type(QStringLiteral("1"));
    EXPECT_EQ(Edit->Text(), "(051) 207-946");
    EXPECT_EQ(Edit->Edit()->CaretPosition(), 6);

    EXPECT_FALSE(Edit->Validate());
    EXPECT_EQ(Edit->ValidationMessage(), "Complete all of it");
}

TEST_F(ValidatedEditRulesTest, LeavingTidiesTheText)
{
    const struct {
        TQuarvelEditFormat Format;
        const char16_t* Typed;
        const char16_t* Tidied;
        bool Valid;
    } Cases[] = {
        { TQuarvelEditFormat::efUKPostcode, u" sw1a1aa ", u"SW1A 1AA", true },
        { TQuarvelEditFormat::efUKPostcode, u"ab1", u"AB1", false }, // too short for a space
        { TQuarvelEditFormat::efEmail, u"  a@b.co ", u"a@b.co", true },
        { TQuarvelEditFormat::efCurrency, u"1234.5", u"1,234.50", true },
        { TQuarvelEditFormat::efCurrency, u"12x", u"12x", false }, // stays as typed and fails
        { TQuarvelEditFormat::efPhone, u" 0207946095 ", u" 0207946095 ", true },
    };
    auto* Other = fw::Create<TQuarvelEdit>(Form);
    Other->SetParent(Form);
    for (const auto& C : Cases) {
        Edit->SetFormat(C.Format);
        Edit->ResetValidation();
        int Changes = 0;
        Edit->SetOnChange(fw::TNotifyEvent([&](fw::TObject*) { ++Changes; }));
        Edit->SetText(QString::fromUtf16(C.Typed));
        Changes = 0;
        Edit->Edit()->SetFocus();
        Other->SetFocus();
        EXPECT_EQ(Edit->Text(), QString::fromUtf16(C.Tidied));
        EXPECT_EQ(Edit->State() == TQuarvelValidationState::vsValid, C.Valid)
            << QString::fromUtf16(C.Typed).toStdString();
        EXPECT_EQ(Changes, 0); // the tidying is no user change
    }
}

TEST_F(ValidatedEditRulesTest, WhenChecksRunByThemselves)
{
    auto* Other = fw::Create<TQuarvelEdit>(Form);
    Other->SetParent(Form);
    Edit->SetFormat(TQuarvelEditFormat::efInteger);
    int Validated = 0;
    Edit->SetOnValidated(fw::TNotifyEvent([&](fw::TObject*) { ++Validated; }));

    // On exit: typing alone checks nothing until a first failure...
    Edit->Edit()->SetFocus();
    Type(QStringLiteral("1-"));
    EXPECT_EQ(Validated, 0);
    Other->SetFocus();
    EXPECT_EQ(Validated, 1);
    EXPECT_EQ(Edit->State(), TQuarvelValidationState::vsInvalid);
    // ...after which every keystroke checks, until ResetValidation.
    Edit->Edit()->SetFocus();
    Edit->Edit()->GoToTextEnd();
    uint16_t Back = fw::vkBack;
    QChar None;
    Edit->Edit()->KeyDown(Back, None, {});
    EXPECT_EQ(Validated, 2);
    EXPECT_EQ(Edit->State(), TQuarvelValidationState::vsValid);
    Edit->ResetValidation();
    EXPECT_EQ(Edit->State(), TQuarvelValidationState::vsNone);
    Type(QStringLiteral("2"));
    EXPECT_EQ(Validated, 2);

    Edit->SetValidateWhen(TQuarvelValidateWhen::evOnChange);
    Type(QStringLiteral("3"));
    EXPECT_EQ(Validated, 3);

    Edit->SetValidateWhen(TQuarvelValidateWhen::evManual);
    Type(QStringLiteral("x"));
    Other->SetFocus();
    EXPECT_EQ(Validated, 3);
}

TEST_F(ValidatedEditRulesTest, AHandlerThatRaisesKeepsTheLastOutcome)
{
    EXPECT_TRUE(Check(QStringLiteral("fine")));
    Edit->SetOnValidate(TQuarvelValidateEvent(
        [](fw::TObject*, const QString&, bool&, QString&) { throw std::runtime_error("lookup failed"); }));
    EXPECT_THROW(Check(QStringLiteral("other")), std::runtime_error);
    EXPECT_EQ(Edit->State(), TQuarvelValidationState::vsValid);
    EXPECT_TRUE(Edit->ValidationMessage().isEmpty());
}

TEST_F(ValidatedEditRulesTest, ValidateAllChecksEveryShownEnabledEdit)
{
    auto* Panel = fw::Create<fw::TRectangle>(Form);
    Panel->SetParent(Form);
    auto Make = [&](fw::TFmxObject* Parent, bool Required) {
        auto* E = fw::Create<TQuarvelValidatedEdit>(Form);
        E->SetParent(Parent);
        E->SetRequired(Required);
        return E;
    };
    Edit->SetRequired(false);
    TQuarvelValidatedEdit* FirstBad = Make(Panel, true);
    TQuarvelValidatedEdit* SecondBad = Make(Panel, true);
    TQuarvelValidatedEdit* Hidden = Make(Panel, true);
    Hidden->SetVisible(false);
    TQuarvelValidatedEdit* Disabled = Make(Form, true);
    Disabled->SetEnabled(false);

    EXPECT_FALSE(TQuarvelValidatedEdit::ValidateAll(Form, true));
    EXPECT_EQ(Edit->State(), TQuarvelValidationState::vsValid);
    EXPECT_EQ(FirstBad->State(), TQuarvelValidationState::vsInvalid);
    EXPECT_EQ(SecondBad->State(), TQuarvelValidationState::vsInvalid); // checked after a failure
    EXPECT_EQ(Hidden->State(), TQuarvelValidationState::vsNone);
    EXPECT_EQ(Disabled->State(), TQuarvelValidationState::vsNone);
    EXPECT_TRUE(FirstBad->Edit()->IsFocused());

    EXPECT_TRUE(TQuarvelValidatedEdit::ValidateAll(nullptr, true));
    auto* Empty = fw::Create<fw::TRectangle>(Form);
    Empty->SetParent(Form);
    EXPECT_TRUE(TQuarvelValidatedEdit::ValidateAll(Empty, false));
}
