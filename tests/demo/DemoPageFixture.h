#pragma once
// The main form made offscreen as the program makes it, for the tests of the demo: a topic page
// is opened through the main form's own action and then left to settle on the manual clock.

#include "demo/MainForm.h"

#include "framework/Bitmap.h"
#include "framework/Clock.h"
#include "framework/Platform.h"
#include "framework/TabControl.h"
#include "framework/Threads.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace DemoPage {

/// Records the framework message boxes a page shows instead of opening real ones.
class TRecordingMessageBox final : public fw::IMessageBoxService {
public:
    explicit TRecordingMessageBox(QStringList* Shown)
        : FShown(Shown)
    {
    }
    void ShowMessage(const QString& Text) override { *FShown << Text; }
    fw::TModalResult MessageDlg(const QString& Text, fw::TMsgDlgType, fw::TMsgDlgButtons, fw::TMsgDlgBtn) override
    {
        *FShown << Text;
        return fw::mrOk;
    }

private:
    QStringList* FShown;
};

/// The main form, made as the program makes it and freed after each test.
class TDemoFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterDemoForms();
        fw::Application->CreateForm(QuarvelDemoForm);
        Form = QuarvelDemoForm;
    }
    void TearDown() override { Form->Free(); }

    TQuarvelDemoForm* Form = nullptr;
};

class TDemoPageTest : public TDemoFormTest {
protected:
    void SetUp() override
    {
        fw::SetMessageBoxService(std::make_unique<TRecordingMessageBox>(&Messages));
        TDemoFormTest::SetUp();
    }
    void TearDown() override
    {
        TDemoFormTest::TearDown();
        fw::SetMessageBoxService(nullptr);
    }

    /// Runs the page's create-frame action and lets its grids lay out; the frame made there.
    template <class TFrameClass> TFrameClass* Open(void (TQuarvelDemoForm::*Action)(fw::TObject*), const char* Page)
    {
        std::invoke(Action, Form, nullptr);
        EXPECT_EQ(Form->TabControlMain()->ActiveTab()->Name(), QLatin1String(Page));
        Frame = Form->FrameOfPage(QLatin1String(Page));
        Settle();
        return dynamic_cast<TFrameClass*>(Frame);
    }

    /// Deferred grid passes run on the clock and rich-text labels take their height when painted,
    /// so a few rounds of both bring the page to rest.
    void Settle()
    {
        for (int32_t Round = 0; Round < 4; ++Round) {
            fw::TClock::Advance(250);
            fw::TThread::ProcessQueuedEvents();
            if (Frame)
                std::unique_ptr<fw::TBitmap>(Frame->MakeScreenshot());
        }
    }

    template <class T> T* Part(const char* Name) const
    {
        return Frame ? dynamic_cast<T*>(Frame->FindComponent(QLatin1String(Name))) : nullptr;
    }

    fw::TFrame* Frame = nullptr;
    QStringList Messages;
};

} // namespace DemoPage
