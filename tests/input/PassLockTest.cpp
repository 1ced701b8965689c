// The pass-code lock: checking and learning codes, the keys and keyboard, the dots' colours, the
// inner box and key fonts as the lock is sized, theming, and what a saved form holds.

#include "controls/Quarvel.AdvancedButton.h"
#include "input/Quarvel.PassLock.h"

#include "core/Quarvel.StyleController.h"
#include "registration/Quarvel.Registration.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/GridPanelLayout.h"
#include "framework/Shapes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarvel;

namespace {

// Opens the keyboard hook to the tests.
class TTestPassLock : public TQuarvelPassLock {
public:
    using TQuarvelPassLock::KeyDown;
    using TQuarvelPassLock::TQuarvelPassLock;
};

class PassLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = new fw::TForm(nullptr);
        Form->SetClientSize(800, 900);
        Lock = fw::Create<TTestPassLock>(Form);
        Lock->SetParent(Form);
        Lock->SetOnValidPassword(fw::TNotifyEvent(Form, [this](fw::TObject*) { Log += u'V'; }));
        Lock->SetOnInvalidPassword(fw::TNotifyEvent(Form, [this](fw::TObject*) { Log += u'I'; }));
        Lock->SetOnCancel(fw::TNotifyEvent(Form, [this](fw::TObject*) { Log += u'C'; }));
    }
    void TearDown() override { Form->Free(); }

    /// Clicks keys by caption: digits, 'c' for "CE", 'k' for "OK".
    void Press(const QString& Keys)
    {
        for (const QChar K : Keys) {
            const int32_t Index = K == u'c' ? TQuarvelPassLock::ClearKey
                : K == u'k'                 ? TQuarvelPassLock::OKKey
                : K == u'0'                 ? TQuarvelPassLock::ZeroKey
                                            : K.unicode() - u'1';
            Lock->Key(Index)->Click();
        }
    }

    /// How many dots are filled, after checking every dot's outline is the accent.
    int FilledDots() const
    {
        int Filled = 0;
        for (int I = 0; I < 4; ++I) {
            EXPECT_EQ(Lock->Dot(I)->Stroke()->Color(), Lock->GetAccentColor()) << I;
            if (Lock->Dot(I)->Fill()->Color() == Lock->GetAccentColor())
                ++Filled;
            else
                EXPECT_EQ(Lock->Dot(I)->Fill()->Color(), 0u) << I;
        }
        return Filled;
    }

    fw::TForm* Form = nullptr;
    TTestPassLock* Lock = nullptr;
    QString Log;
};

TEST_F(PassLockTest, ChecksTheEntryOnceItIsAsLongAsTheCode)
{
    const struct {
        const char* Keys;
        const char* Events;
        const char* Entered;
    } Cases[] = {
        { "1234", "V", "1234" }, // the fourth digit checks without OK; a valid entry stays
        { "1235", "I", "" }, // an invalid entry is cleared
        { "12345", "V", "1234" }, // a digit past MaxCodeLength is ignored and checks nothing
        { "12k", "C", "12" }, // OK on a short entry cancels
        { "c", "C", "" }, // CE on an empty entry cancels
        { "12c", "", "1" }, // CE takes back one digit
        { "12cc3", "", "3" },
    };
    for (const auto& C : Cases) {
        Lock->InitPassCodes(QStringLiteral("1234"), QString());
        Log.clear();
        Press(QString::fromLatin1(C.Keys));
        EXPECT_EQ(Log, QString::fromLatin1(C.Events)) << C.Keys;
        EXPECT_EQ(Lock->EnteredCode(), QString::fromLatin1(C.Entered)) << C.Keys;
        EXPECT_EQ(FilledDots(), int(qstrlen(C.Entered))) << C.Keys;
    }
}

TEST_F(PassLockTest, ACheckHandlerHasTheLastWord)
{
    Lock->InitPassCodes(QStringLiteral("1234"), QString());
    QString Seen;
    Lock->SetOnPasswordCheck(TPasswordCheckEvent(Form, [&](fw::TObject*, const QString& Code, bool& IsValid) {
        Seen = Code;
        IsValid = true;
    }));
    Press(QStringLiteral("9999"));
    EXPECT_EQ(Seen, QStringLiteral("9999"));
    EXPECT_EQ(Log, QStringLiteral("V"));
}

TEST_F(PassLockTest, AnEmptyCodeNeverOpensTheLock)
{
    // Fault: with no real code, OK on an empty entry opened the lock.
    Lock->SetOnPasswordCheck(
        TPasswordCheckEvent(Form, [](fw::TObject*, const QString&, bool& IsValid) { IsValid = true; }));
    Press(QStringLiteral("k"));
    Press(QStringLiteral("7"));
    EXPECT_EQ(Log, QStringLiteral("II"));
    EXPECT_TRUE(Lock->EnteredCode().isEmpty());
}

TEST_F(PassLockTest, LearningReportsTheFullEntryAndKeepsIt)
{
    Lock->SetLearningMode(true);
    Lock->SetMaxCodeLength(6);
    Press(QStringLiteral("123456")); // no handler: nothing happens
    EXPECT_EQ(Log, QString());
    Lock->Reset();
    QStringList Learned;
    Lock->SetOnLearnCode(TLearningModeEvent(Form, [&](fw::TObject*, const QString& Code) { Learned.append(Code); }));
    Press(QStringLiteral("12345"));
    EXPECT_TRUE(Learned.isEmpty());
    Press(QStringLiteral("67"));
    EXPECT_EQ(Learned, QStringList { QStringLiteral("123456") });
    EXPECT_EQ(Lock->EnteredCode(), QStringLiteral("123456"));
    EXPECT_EQ(Log, QString());
}

TEST_F(PassLockTest, KeyboardAndSendKeyPressTheKeys)
{
    Lock->InitPassCodes(QStringLiteral("1234"), QString());
    uint16_t Key = 0;
    QChar Char(u'5');
    Lock->KeyDown(Key, Char, {});
    Lock->SendKey(u'A');
    Lock->SendKey(u'0');
    EXPECT_EQ(Lock->EnteredCode(), QStringLiteral("50"));
    Key = fw::vkBack;
    Char = QChar();
    Lock->KeyDown(Key, Char, {});
    Lock->SendKey(QChar(8));
    EXPECT_EQ(Lock->EnteredCode(), QString());
    Lock->SendKey(QChar(8));
    EXPECT_EQ(Log, QStringLiteral("C"));

    for (const int Refused : { 0, 11 }) {
        Lock->SetMaxCodeLength(Refused);
        EXPECT_EQ(Lock->MaxCodeLength(), 4) << Refused;
    }
}

TEST_F(PassLockTest, TheKeysFillTheKeypadRowByRow)
{
    Lock->SetSize(320, 480);
    fw::TGridPanelLayout* Keypad = Lock->Keypad();
    for (int32_t I = 0; I < TQuarvelPassLock::KeyCount; ++I) {
        TQuarvelAdvancedButton* Key = Lock->Key(I);
        ASSERT_EQ(Keypad->ControlCollection()->ControlItems(I % 3, I / 3), Key) << I;
        // The cells are thirds of the keypad, so the sides are compared with a float's slack.
        const fw::TRectF Cell = Keypad->CellRect(I % 3, I / 3);
        const fw::TRectF Bounds = Key->BoundsRect();
        EXPECT_NEAR(Bounds.Left, Cell.Left + 4, 1e-3) << I;
        EXPECT_NEAR(Bounds.Top, Cell.Top + 4, 1e-3) << I;
        EXPECT_NEAR(Bounds.Right, Cell.Right - 4, 1e-3) << I;
        EXPECT_NEAR(Bounds.Bottom, Cell.Bottom - 4, 1e-3) << I;
    }
    EXPECT_EQ(Lock->Key(TQuarvelPassLock::OKKey)->Text(), QStringLiteral("OK"));
    EXPECT_EQ(Lock->Key(TQuarvelPassLock::ZeroKey)->Text(), QStringLiteral("0"));
    // The dots sit in the middle of their cells.
    for (int32_t I = 0; I < 4; ++I)
        EXPECT_EQ(Lock->Dot(I)->BoundsRect().CenterPoint(), Lock->DotGrid()->CellRect(I, 0).CenterPoint()) << I;
}

TEST_F(PassLockTest, TheInnerBoxIsCentredAndNeverNegative)
{
    const struct {
        float W, H;
        fw::TRectF Box;
    } Cases[] = {
        { 800, 900, { 200, 200, 600, 700 } }, // MaxWidth and MaxHeight bound the box
        { 320, 480, { 10, 10, 310, 470 } }, // a 10-pixel frame
        // Fault: a lock narrower than its frame got a box of negative width.
        { 15, 12, { 7.5f, 6, 7.5f, 6 } },
    };
    for (const auto& C : Cases) {
        Lock->SetSize(C.W, C.H);
        EXPECT_EQ(Lock->InnerBox()->BoundsRect(), C.Box) << C.W;
        EXPECT_GE(Lock->Keypad()->Width(), 0) << C.W;
    }
}

TEST_F(PassLockTest, KeyFontsFitTheirCells)
{
    float Previous = 0;
    for (const fw::TSizeF Size : { fw::TSizeF(200, 300), fw::TSizeF(320, 480), fw::TSizeF(800, 900) }) {
        Lock->SetSize(Size.Width, Size.Height);
        const float CellWidth = Lock->Keypad()->Width() / 3 - 8;
        const float CellHeight = Lock->Keypad()->Height() / 4 - 8;
        for (int32_t I = 0; I < TQuarvelPassLock::KeyCount; ++I) {
            TQuarvelAdvancedButton* Key = Lock->Key(I);
            fw::TFont Font;
            Font.SetSize(Key->Font()->Size());
            fw::TBitmap Bitmap(1, 1);
            Bitmap.Canvas()->SetFont(&Font);
            EXPECT_LE(Bitmap.Canvas()->TextWidth(Key->Text()), CellWidth * 0.7f) << Size.Width << " " << I;
            EXPECT_LE(Key->Font()->Size(), CellHeight / 2) << Size.Width << " " << I;
        }
        // A larger lock never gets smaller keys' text.
        EXPECT_GE(Lock->Key(0)->Font()->Size(), Previous) << Size.Width;
        Previous = Lock->Key(0)->Font()->Size();
    }
    // "OK" is wider than "1", so it never gets the larger font.
    EXPECT_LE(Lock->Key(TQuarvelPassLock::OKKey)->Font()->Size(), Lock->Key(0)->Font()->Size());

    Lock->SetAutoSizeButtonFont(false);
    Lock->SetButtonFontSize(18);
    for (int32_t I = 0; I < TQuarvelPassLock::KeyCount; ++I)
        EXPECT_EQ(Lock->Key(I)->Font()->Size(), 18) << I;
    EXPECT_EQ(TQuarvelPassLock::FitFontSize(1, 1, QStringLiteral("OK")), 10); // never below 10
}

TEST_F(PassLockTest, DotsAndKeysFollowTheStyleAndController)
{
    Lock->SetButtonStyle(TQuarvelButtonStyle::bsOutlineDanger);
    Lock->InitPassCodes(QStringLiteral("1234"), QString());
    Press(QStringLiteral("12"));
    EXPECT_EQ(Lock->GetAccentColor(), 0xFFDC3545);
    EXPECT_EQ(FilledDots(), 2);
    EXPECT_EQ(Lock->Key(5)->ButtonStyle(), TQuarvelButtonStyle::bsOutlineDanger);

    auto* Controller = fw::Create<TQuarvelStyleController>(Form);
    Controller->SetColorScheme(TQuarvelGridColorScheme::gcsSuccess);
    Controller->PassLockStyles()->SetAutoSizeButtonFont(TQuarvelStyleBoolean::sbFalse);
    Controller->PassLockStyles()->SetButtonFontSize(22);
    Lock->SetStyleController(Controller);
    EXPECT_EQ(Lock->ButtonStyle(), TQuarvelButtonStyle::bsColorScheme);
    EXPECT_EQ(Lock->GetAccentColor(), Controller->GetEffectiveButtonBackgroundColor());
    EXPECT_EQ(FilledDots(), 2);
    EXPECT_FALSE(Lock->AutoSizeButtonFont());
    EXPECT_EQ(Lock->Key(0)->Font()->Size(), 22);
    EXPECT_EQ(Lock->Key(0)->StyleController(), Controller);

    Lock->SetStyleController(nullptr);
    EXPECT_EQ(Lock->ButtonStyle(), TQuarvelButtonStyle::bsColorScheme);
    EXPECT_EQ(Lock->GetAccentColor(), 0xFF808080);
    EXPECT_EQ(FilledDots(), 2);

    // A controller that goes leaves no link behind.
    Lock->SetStyleController(Controller);
    Controller->Free();
    EXPECT_EQ(Lock->StyleController(), nullptr);
}

TEST_F(PassLockTest, ASavedFormHoldsNoCode)
{
    // Fault: the real code was a stored property and sat in the clear in the form file.
    RegisterQuarvelClasses();
    Lock->SetName(QStringLiteral("Lock1"));
    Lock->SetMaxCodeLength(6);
    Lock->InitPassCodes(QStringLiteral("918273"), QStringLiteral("564738"));
    const QString Text = fw::WriteComponentText(Lock);
    EXPECT_FALSE(Text.contains(QStringLiteral("918273"))) << Text.toStdString();
    EXPECT_FALSE(Text.contains(QStringLiteral("564738"))) << Text.toStdString();
    EXPECT_FALSE(Text.contains(QStringLiteral("PassCode"))) << Text.toStdString();
    // The keypad is rebuilt, never written.
    EXPECT_EQ(Text.count(QStringLiteral("object ")), 1) << Text.toStdString();

    std::unique_ptr<fw::TComponent> Read(fw::ReadComponentText(Text));
    auto* Copy = dynamic_cast<TQuarvelPassLock*>(Read.get());
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(Copy->MaxCodeLength(), 6);
    EXPECT_TRUE(Copy->RealPassCode().isEmpty());
    EXPECT_EQ(Copy->Keypad()->ControlCollection()->Count(), TQuarvelPassLock::KeyCount);
}

} // namespace
