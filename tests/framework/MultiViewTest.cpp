// The drawer: toggled by its master button through the form's routing, sliding on the manual
// clock, its shadow dimming the form and closing it when clicked, its events, and its looks.

#include "framework/MultiView.h"
#include "framework/Buttons.h"
#include "framework/Clock.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Shapes.h"
#include "framework/Styles.h"

#include "tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fw;

namespace {

int32_t MultiViewLuma(TAlphaColor C)
{
    return int32_t((C >> 16) & 0xFF) + int32_t((C >> 8) & 0xFF) + int32_t(C & 0xFF);
}

class MultiViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientSize(400, 300);
        Button = new TRectangle(Form.get());
        Button->SetParent(Form.get());
        Button->SetBounds(340, 10, 50, 30);
        Button->SetOnClick([this](TObject*) { Log << QStringLiteral("ButtonClick"); });
        Drawer = new TMultiView(Form.get());
        Drawer->SetParent(Form.get());
        Drawer->SetMode(TMultiViewMode::Drawer);
        Drawer->SetWidth(250);
        Drawer->SetMasterButton(Button);
        Drawer->SetOnStartShowing([this](TObject*) { Log << QStringLiteral("StartShowing"); });
        Drawer->SetOnShown([this](TObject*) { Log << QStringLiteral("Shown"); });
        Drawer->SetOnStartHiding([this](TObject*) { Log << QStringLiteral("StartHiding"); });
        Drawer->SetOnHidden([this](TObject*) { Log << QStringLiteral("Hidden"); });
    }

    void Click(float X, float Y)
    {
        Form->MouseDown(mbLeft, ssLeft, X, Y);
        Form->MouseUp(mbLeft, {}, X, Y);
    }

    QStringList Take()
    {
        QStringList R = Log;
        Log.clear();
        return R;
    }

    std::unique_ptr<TForm> Form;
    TRectangle* Button = nullptr;
    TMultiView* Drawer = nullptr;
    QStringList Log;
};

TEST_F(MultiViewTest, MasterButtonTogglesTheDrawerWhichSlidesOnTheClock)
{
    EXPECT_FALSE(Drawer->IsShowed());
    EXPECT_FALSE(Drawer->Visible());

    Click(360, 20);
    EXPECT_TRUE(Drawer->IsShowed());
    EXPECT_TRUE(Drawer->Visible());
    EXPECT_EQ(Take(), (QStringList { "ButtonClick", "StartShowing" })); // the button's own click first
    EXPECT_EQ(Drawer->Position()->X(), -250);
    EXPECT_EQ(Drawer->Height(), 300); // as tall as the form

    TClock::Advance(100);
    EXPECT_GT(Drawer->Position()->X(), -250);
    EXPECT_LT(Drawer->Position()->X(), 0);
    EXPECT_TRUE(Take().isEmpty());
    TClock::Advance(150);
    EXPECT_EQ(Drawer->Position()->X(), 0);
    EXPECT_EQ(Take(), (QStringList { "Shown" }));
    ASSERT_NE(Drawer->Shadow(), nullptr);
    EXPECT_FLOAT_EQ(Drawer->Shadow()->Opacity(), 0.3f);

    Click(360, 20); // the shadow now covers the button: the click lands on it and closes the drawer
    EXPECT_FALSE(Drawer->IsShowed());
    TClock::Advance(250);
    EXPECT_FALSE(Drawer->Visible());
    EXPECT_FALSE(Drawer->Shadow()->Visible());
    EXPECT_EQ(Take(), (QStringList { "StartHiding", "Hidden" }));
}

TEST_F(MultiViewTest, ClickOnTheShadowClosesTheDrawer)
{
    Drawer->ShowMaster();
    TClock::Advance(250);
    Take();
    Click(300, 200); // beside the drawer, on the shadow
    EXPECT_FALSE(Drawer->IsShowed());
    TClock::Advance(250);
    EXPECT_EQ(Take(), (QStringList { "StartHiding", "Hidden" }));
    // A click inside the drawer does not close it.
    Drawer->ShowMaster();
    TClock::Advance(250);
    Click(100, 200);
    EXPECT_TRUE(Drawer->IsShowed());
}

TEST_F(MultiViewTest, ReversingHalfWayAndRepeatedCallsAreHarmless)
{
    Drawer->HideMaster(); // already hidden: nothing
    EXPECT_TRUE(Take().isEmpty());
    Drawer->ShowMaster();
    TClock::Advance(100);
    const float HalfWay = Drawer->Position()->X();
    Drawer->ShowMaster(); // already showing: nothing more
    Drawer->HideMaster();
    EXPECT_EQ(Drawer->Position()->X(), HalfWay); // turns back from where it stands
    TClock::Advance(250);
    EXPECT_FALSE(Drawer->Visible());
    EXPECT_EQ(Take(), (QStringList { "StartShowing", "StartHiding", "Hidden" }));
    EXPECT_EQ(TClock::PendingCount(), 0);
}

TEST_F(MultiViewTest, ChangingOrLosingTheMasterButtonGivesItsClickBack)
{
    auto* Other = new TRectangle(Form.get());
    Drawer->SetMasterButton(Other);
    Click(360, 20);
    EXPECT_EQ(Take(), (QStringList { "ButtonClick" }));
    EXPECT_FALSE(Drawer->IsShowed());

    Other->Free();
    EXPECT_EQ(Drawer->MasterButton(), nullptr);
}

TEST_F(MultiViewTest, PanelModeDocksTheViewBesideTheOtherControls)
{
    auto* Rest = new TRectangle(Form.get());
    Rest->SetParent(Form.get());
    Rest->SetAlign(TAlignLayout::Client);
    Rest->SetHitTest(false);
    Drawer->SetMode(TMultiViewMode::Panel);
    EXPECT_TRUE(Drawer->Visible());
    EXPECT_TRUE(Drawer->IsShowed());
    EXPECT_EQ(Drawer->BoundsRect(), TRectF(0, 0, 250, 300));
    EXPECT_EQ(Rest->BoundsRect(), TRectF(250, 0, 400, 300)); // the view takes its room
    EXPECT_FALSE(Button->Visible()); // nothing to toggle
    Drawer->HideMaster(); // a docked view stays
    EXPECT_TRUE(Drawer->Visible());
    EXPECT_TRUE(Take().isEmpty());

    Drawer->SetMode(TMultiViewMode::Drawer);
    EXPECT_FALSE(Drawer->Visible());
    EXPECT_FALSE(Drawer->IsShowed());
    EXPECT_TRUE(Button->Visible());
    EXPECT_EQ(Rest->BoundsRect(), TRectF(0, 0, 400, 300));
    Click(360, 20);
    EXPECT_TRUE(Drawer->IsShowed());
    TClock::Advance(250);
}

// An opened drawer left the focus on the page, so its items answered the keyboard only after a
// Tab; closing it left the focus inside the hidden drawer.
TEST_F(MultiViewTest, TheDrawerTakesTheFocusWhileShownAndGivesItBack)
{
    QPointer<TButton> Page = new TButton(Form.get());
    Page->SetParent(Form.get());
    Page->SetBounds(10, 250, 80, 30);
    QList<TButton*> Items;
    for (int I = 0; I < 2; ++I) {
        Items << new TButton(Form.get());
        Items.last()->SetParent(Drawer);
        Items.last()->SetBounds(10, 10 + I * 40, 100, 30);
    }
    Page->SetFocus();
    Drawer->ShowMaster();
    TClock::Advance(250);
    EXPECT_EQ(Form->Focused(), Items[0]);
    Drawer->HideMaster();
    TClock::Advance(250);
    EXPECT_EQ(Form->Focused(), Page.data());

    // An opener freed meanwhile is not focused again.
    Drawer->ShowMaster();
    Page->Free();
    Drawer->HideMaster();
    TClock::Advance(250);
    EXPECT_FALSE(Page);
    EXPECT_NE(Form->Focused(), Items[0]);
}

TEST(MultiViewStreams, AStreamedMasterButtonTogglesTheDrawerAfterLoading)
{
    RegisterFrameworkClasses();
    auto* Form = new TForm(nullptr);
    Form->SetName(QStringLiteral("DrawerForm"));
    Form->SetClientSize(400, 300);
    auto* Button = new TRectangle(Form);
    Button->SetName(QStringLiteral("butMenu"));
    Button->SetParent(Form);
    Button->SetBounds(340, 10, 50, 30);
    auto* Drawer = new TMultiView(Form);
    Drawer->SetName(QStringLiteral("mvMain"));
    Drawer->SetParent(Form);
    Drawer->SetMasterButton(Button);
    const QString Text = WriteComponentText(Form);
    Form->Free();
    EXPECT_TRUE(Text.contains(QStringLiteral("MasterButton = butMenu")));
    EXPECT_FALSE(Text.contains(QStringLiteral("Visible")));

    std::unique_ptr<TForm> Back(dynamic_cast<TForm*>(ReadComponentText(Text)));
    ASSERT_NE(Back, nullptr);
    auto* BackDrawer = dynamic_cast<TMultiView*>(Back->FindComponent(QStringLiteral("mvMain")));
    ASSERT_NE(BackDrawer, nullptr);
    EXPECT_FALSE(BackDrawer->Visible());
    Back->MouseDown(mbLeft, ssLeft, 360, 20);
    Back->MouseUp(mbLeft, {}, 360, 20);
    EXPECT_TRUE(BackDrawer->IsShowed());
    TClock::Advance(250);
}

TEST(MultiViewLooks, DrawerAndShadowFollowTheLook)
{
    int32_t Panel[2] = {};
    int32_t Shaded[2] = {};
    for (int Dark = 0; Dark < 2; ++Dark) {
        TForm Form(nullptr);
        Form.SetClientSize(400, 300);
        auto* Book = new TStyleBook(&Form);
        Book->SetLook(Dark ? TStyleLook::Dark : TStyleLook::Light);
        Form.SetStyleBook(Book);
        auto* Drawer = new TMultiView(&Form);
        Drawer->SetParent(&Form);
        Drawer->ShowMaster();
        TClock::Advance(250);
        std::unique_ptr<TBitmap> Shot(Form.MakeScreenshot());
        Panel[Dark] = MultiViewLuma(PixelAt(*Shot, 100, 150));
        Shaded[Dark] = MultiViewLuma(PixelAt(*Shot, 350, 150));
    }
    EXPECT_GT(Panel[0], 3 * 0xF0); // a light drawer
    EXPECT_LT(Panel[1], 3 * 0x40); // a dark drawer
    // The form behind is dimmed: darker than the drawer in the light look.
    EXPECT_LT(Shaded[0], Panel[0] - 3 * 0x30);
}

} // namespace
