/*
 * Drives the modal CSS class editor as a user would: a callback queued before the editor opens
 * finds its window among the screen's forms, types into the memo and presses a button while the
 * opening call is still waiting. The fixture swaps the message box service for one that writes to
 * a string list, so the editor's messages are compared as text. The stored classes are then read
 * back through TControlCSSHelper.
 */
#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Helpers.h"
#include "core/Quarvel.SimpleRuntimeCSSEditor.h"
#include "core/Quarvel.Types.h"

#include "framework/Buttons.h"
#include "framework/Exceptions.h"
#include "framework/Forms.h"
#include "framework/Memo.h"
#include "framework/Platform.h"
#include "framework/Shapes.h"
#include "framework/Threads.h"

#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

// Answers without showing anything: the text goes to the caller's list, and MessageDlg returns
// mrOk at once.
class TRecordingMessageBox final : public fw::IMessageBoxService {
public:
    explicit TRecordingMessageBox(QStringList& Log)
        : FLog(Log)
    {
    }
    void ShowMessage(const QString& Text) override { FLog.append(Text); }
    fw::TModalResult MessageDlg(const QString& Text, fw::TMsgDlgType, fw::TMsgDlgButtons, fw::TMsgDlgBtn) override
    {
        FLog.append(Text);
        return fw::mrOk;
    }

private:
    QStringList& FLog;
};

// What a user sees of the open editor.
struct TEditorView {
    fw::TCommonCustomForm* Form = nullptr;
    fw::TMemo* Memo = nullptr;
    fw::TButton* OK = nullptr;
    fw::TButton* Cancel = nullptr;
};

// Recognises the editor by its caption and by being modal, then sorts its components by type. What
// was not found stays null, so callers check before use.
TEditorView FindOpenEditor()
{
    TEditorView View;
    for (int32_t I = 0; I < fw::Screen->FormCount(); ++I) {
        fw::TCommonCustomForm* Form = fw::Screen->Forms(I);
        if (Form->Caption() == QStringLiteral("Quarvel CSS Classes Editor") && Form->IsModal())
            View.Form = Form;
    }
    if (!View.Form)
        return View;
    // Any button not captioned "OK" is taken for Cancel, so a further button in the editor could
    // replace the real one in the view.
    for (int32_t I = 0; I < View.Form->ComponentCount(); ++I) {
        fw::TComponent* C = View.Form->Components(I);
        if (auto* Memo = dynamic_cast<fw::TMemo*>(C))
            View.Memo = Memo;
        else if (auto* Button = dynamic_cast<fw::TButton*>(C))
            (Button->Text() == QStringLiteral("OK") ? View.OK : View.Cancel) = Button;
    }
    return View;
}

struct TEditorFixture {
    QStringList Shown;
    fw::TForm* Host = new fw::TForm(nullptr);
    fw::TRectangle* Target = new fw::TRectangle(Host);
    QString SeenText;

    TEditorFixture()
    {
        Target->SetParent(Host);
        fw::SetMessageBoxService(std::make_unique<TRecordingMessageBox>(Shown));
    }
    ~TEditorFixture()
    {
        // Done before the members go, because the recording service holds a reference to Shown.
        fw::SetMessageBoxService(nullptr);
        Host->Free();
    }
    /// Opens the editor on Control and lets Act work it once it shows; returns the editor's result.
    bool Run(fw::TControl* Control, const std::function<void(TEditorView&)>& Act)
    {
        // Queued first because ShowCSSEditor returns only after the editor has closed, so the
        // callback has to run inside its modal loop. Capturing by reference works since this frame
        // stays alive until then.
        fw::TThread::ForceQueue(nullptr, [&] {
            TEditorView View = FindOpenEditor();
            if (!View.Form)
                return;
            if (!View.Memo || !View.OK || !View.Cancel) {
                // Without this the editor would stay modal with nothing left to press a button,
                // and the test would hang.
                View.Form->Close();
                return;
            }
            // Read before Act changes the memo, so it holds what the editor itself loaded.
            SeenText = View.Memo->Text();
            Act(View);
        });
        return TQuarvelRuntimeCSSEditor::ShowCSSEditor(Control);
    }
};

} // namespace

TEST(RuntimeCSSEditorTest, OkAppliesTheTypedClassesAndCancelLeavesThem)
{
    TEditorFixture F;
    EXPECT_TRUE(F.Run(F.Target, [](TEditorView& V) {
        V.Memo->SetText(QStringLiteral("btn btn-primary"));
        V.OK->Click();
    }));
    EXPECT_EQ(TControlCSSHelper::GetCSS(F.Target), QStringLiteral("btn btn-primary"));
    EXPECT_EQ(F.Shown, QStringList { QStringLiteral("CSS applied successfully!") });

    // Classes outside the vocabulary are stored unvalidated.
    EXPECT_TRUE(F.Run(F.Target, [](TEditorView& V) {
        V.Memo->SetText(QStringLiteral("foo bar"));
        V.OK->Click();
    }));
    EXPECT_EQ(F.SeenText, QStringLiteral("btn btn-primary"));
    EXPECT_EQ(TControlCSSHelper::GetCSS(F.Target), QStringLiteral("foo bar"));

    // Cancel and closing the window must count alike: the result is false and the classes stay
    // "foo bar".
    const std::function<void(TEditorView&)> Dismissals[] = {
        [](TEditorView& V) {
            V.Memo->SetText(QStringLiteral("col-6"));
            V.Cancel->Click();
        },
        [](TEditorView& V) {
            V.Memo->SetText(QStringLiteral("col-6"));
            V.Form->Close();
        },
    };
    for (const auto& Dismiss : Dismissals) {
        EXPECT_FALSE(F.Run(F.Target, Dismiss));
        EXPECT_EQ(TControlCSSHelper::GetCSS(F.Target), QStringLiteral("foo bar"));
    }
    // One message from each of the two accepted runs; the dismissals add none.
    EXPECT_EQ(F.Shown.size(), 2);
}

TEST(RuntimeCSSEditorTest, NothingToEditOrToApply)
{
    TEditorFixture F;
    const int32_t Forms = fw::Screen->FormCount();
    EXPECT_FALSE(TQuarvelRuntimeCSSEditor::ShowCSSEditor(nullptr));
    EXPECT_EQ(fw::Screen->FormCount(), Forms);

    // An empty text applies nothing and says nothing, but still counts as OK.
    EXPECT_TRUE(F.Run(F.Target, [](TEditorView& V) {
        V.Memo->SetText(QString());
        V.OK->Click();
    }));
    EXPECT_EQ(TControlCSSHelper::GetCSS(F.Target), QString());
    EXPECT_TRUE(F.Shown.isEmpty());
}

TEST(RuntimeCSSEditorTest, HintLinesAreNeverAppliedAsClasses)
{
    // Fault: OK on the untouched hint stored the "//" lines as the class string and reported success.
    TEditorFixture F;
    EXPECT_TRUE(F.Run(F.Target, [](TEditorView& V) { V.OK->Click(); }));
    EXPECT_TRUE(F.SeenText.startsWith(QStringLiteral("// No CSS classes found for this control")));
    EXPECT_EQ(TControlCSSHelper::GetCSS(F.Target), QString());
    EXPECT_TRUE(F.Shown.isEmpty());

    EXPECT_TRUE(F.Run(F.Target, [](TEditorView& V) {
        // The hint stays in front of the typed line, so the text mixes both: the "//" lines are
        // dropped and only "btn btn-success" is stored.
        V.Memo->SetText(V.Memo->Text() + QStringLiteral("\nbtn btn-success"));
        V.OK->Click();
    }));
    EXPECT_EQ(TControlCSSHelper::GetCSS(F.Target), QStringLiteral("btn btn-success"));
    EXPECT_EQ(F.Shown, QStringList { QStringLiteral("CSS applied successfully!") });
}

TEST(RuntimeCSSEditorTest, AnErrorWhileApplyingIsShownAndTheEditorStillCloses)
{
    TEditorFixture F;
    TControlCSSHelper::SetCSS(F.Target, QStringLiteral("btn"));
    // Installed after SetCSS, so that the setup itself does not throw and only the editor's change
    // does. The exception's text, "refused", then follows the editor's own prefix in the message.
    TControlCSSHelper::GetCSSObject(F.Target)->SetOnChange(
        [](fw::TObject*) { throw fw::EInvalidOperation(QStringLiteral("refused")); });
    EXPECT_TRUE(F.Run(F.Target, [](TEditorView& V) {
        V.Memo->SetText(QStringLiteral("btn btn-danger"));
        V.OK->Click();
    }));
    EXPECT_EQ(F.Shown, QStringList { QStringLiteral("Error applying CSS: refused") });
}

TEST(RuntimeCSSEditorTest, WindowIsBuiltToItsLayout)
{
    std::unique_ptr<TQuarvelRuntimeCSSEditor> Editor(fw::Create<TQuarvelRuntimeCSSEditor>(nullptr));
    EXPECT_FLOAT_EQ(Editor->ClientWidth(), 600);
    EXPECT_FLOAT_EQ(Editor->ClientHeight(), 500);
    // Makes the memo show its no-selection text; the window is never opened, so no queued callback
    // is needed.
    Editor->SetTargetControl(nullptr);
    fw::TMemo* Memo = nullptr;
    for (int32_t I = 0; I < Editor->ComponentCount(); ++I)
        if (auto* M = dynamic_cast<fw::TMemo*>(Editor->Components(I)))
            Memo = M;
    ASSERT_NE(Memo, nullptr);
    EXPECT_EQ(Memo->Text(), QStringLiteral("// No control selected"));
    EXPECT_EQ(Memo->BoundsRect(), fw::TRectF(0, 25, 580, 430));
}
TEST(RuntimeCSSEditorTest, AdvancedButtonOpensTheEditorOnItsOwnClasses)
{
    TEditorFixture F;
    auto* Button = fw::Create<TQuarvelAdvancedButton>(F.Host);
    Button->SetParent(F.Host);
    const QString Own = TControlCSSHelper::GetCSS(Button);
    QString Seen;
    bool Opened = false;
    // The button opens the editor itself, so the fixture's Run cannot be used and the callback is
    // queued by hand.
    fw::TThread::ForceQueue(nullptr, [&] {
        TEditorView View = FindOpenEditor();
        Opened = View.Form && View.Cancel;
        if (!Opened)
            return;
        Seen = View.Memo->Text();
        View.Cancel->Click();
    });
    Button->EditCSSClasses();
    ASSERT_TRUE(Opened);
    // Compares two booleans, so the test holds whatever classes a new button starts with: the hint
    // appears exactly when there are none, and otherwise the memo shows them unchanged.
    EXPECT_EQ(Seen.startsWith(QStringLiteral("//")), Own.isEmpty());
    if (!Own.isEmpty()) {
        EXPECT_EQ(Seen, Own);
    }
}
