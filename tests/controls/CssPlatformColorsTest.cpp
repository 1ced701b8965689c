// Reading the text and background colours of the style a control shows, and telling which style
// changes concern a control, against real style books, forms and the style manager.

#include "controls/Quarvel.AdvancedButton.h"

#include "framework/Controls.h"
#include "framework/Forms.h"
#include "framework/Messages.h"
#include "framework/Shapes.h"
#include "framework/Styles.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Quarvel;

namespace {

struct TStyleColors {
    bool Found = false;
    fw::TAlphaColor Background = 1;
    fw::TAlphaColor Text = 1;
};

TStyleColors ReadColors(const fw::TControl* Control)
{
    TStyleColors C;
    C.Found = GetPlatformStyleColors(Control, C.Background, C.Text);
    return C;
}

/// The application's style and default look are process-wide: every test puts them back.
class CssPlatformColorsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        fw::TStyleManager::SetStyle(nullptr);
        fw::TStyleManager::SetDefaultLook(fw::TStyleLook::Light);
    }

    /// A book owned by the form, freed with it.
    fw::TStyleBook* NewBook(fw::TStyleLook Look)
    {
        auto* Book = fw::Create<fw::TStyleBook>(&Form);
        Book->SetLook(Look);
        return Book;
    }

    /// A control two levels down, so that the scene is found through its parents.
    fw::TControl* NewNestedControl(fw::TForm& Host)
    {
        auto* Outer = new fw::TControl(&Host);
        Outer->SetParent(&Host);
        auto* Inner = new fw::TControl(&Host);
        Inner->SetParent(Outer);
        return Inner;
    }

    fw::TForm Form { nullptr };
};

void ExpectLook(const TStyleColors& C, fw::TStyleLook Look)
{
    const fw::TStylePalette& P = fw::StylePalette(Look);
    EXPECT_TRUE(C.Found);
    EXPECT_EQ(C.Text, P.Text);
    EXPECT_EQ(C.Background, P.Background);
}

} // namespace

TEST_F(CssPlatformColorsTest, FormsBookDecidesAndSwitchingItFlipsTheColours)
{
    fw::TControl* Control = NewNestedControl(Form);
    fw::TStyleBook* Light = NewBook(fw::TStyleLook::Light);
    fw::TStyleBook* Dark = NewBook(fw::TStyleLook::Dark);
    // The application's style is dark, so a light result can only come from the form's book.
    fw::TStyleManager::SetStyle(Dark);

    Form.SetStyleBook(Light);
    const TStyleColors OnLight = ReadColors(Control);
    ExpectLook(OnLight, fw::TStyleLook::Light);
    EXPECT_LT(RelativeLuminance(OnLight.Text), 0.2f); // dark text
    EXPECT_GT(RelativeLuminance(OnLight.Background), 0.8f); // on a light background

    Form.SetStyleBook(Dark);
    fw::TStyleManager::SetStyle(nullptr);
    const TStyleColors OnDark = ReadColors(Control);
    ExpectLook(OnDark, fw::TStyleLook::Dark);
    EXPECT_GT(RelativeLuminance(OnDark.Text), 0.8f);
    EXPECT_LT(RelativeLuminance(OnDark.Background), 0.2f);
}

TEST_F(CssPlatformColorsTest, WithoutABookTheApplicationsStyleDecides)
{
    fw::TControl* OnForm = NewNestedControl(Form);
    fw::TControl Loose(nullptr);

    ExpectLook(ReadColors(OnForm), fw::TStyleLook::Light); // the platform default
    ExpectLook(ReadColors(&Loose), fw::TStyleLook::Light);

    fw::TStyleManager::SetStyle(NewBook(fw::TStyleLook::Dark));
    ExpectLook(ReadColors(OnForm), fw::TStyleLook::Dark);
    ExpectLook(ReadColors(&Loose), fw::TStyleLook::Dark); // a control on no form too

    fw::TStyleManager::SetStyle(nullptr);
    fw::TStyleManager::SetDefaultLook(fw::TStyleLook::Dark);
    ExpectLook(ReadColors(OnForm), fw::TStyleLook::Dark);
    ExpectLook(ReadColors(&Loose), fw::TStyleLook::Dark);
}

TEST_F(CssPlatformColorsTest, ReadsTheResourcesOfAHandMadeBook)
{
    enum class TBack { None, Opaque, Translucent, Gradient, NotAShape };
    const struct {
        const char* Name;
        bool LabelText; // "text" inside "labelstyle", else a "text" of its own
        fw::TAlphaColor TextColor;
        TBack Back;
        bool Found;
        fw::TAlphaColor Background, Text;
    } Cases[] = {
        { "label text, opaque background", true, 0xFF102030, TBack::Opaque, true, 0xFFABCDEF, 0xFF102030 },
        { "stand-alone text", false, 0xFF102030, TBack::Opaque, true, 0xFFABCDEF, 0xFF102030 },
        // A background that is not one opaque colour is guessed from the text.
        { "translucent, dark text", true, 0xFF102030, TBack::Translucent, true, 0xFFFFFFFF, 0xFF102030 },
        { "translucent, light text", true, 0xFFF0F0F0, TBack::Translucent, true, 0xFF2B3035, 0xFFF0F0F0 },
        { "gradient", true, 0xFFF0F0F0, TBack::Gradient, true, 0xFF2B3035, 0xFFF0F0F0 },
        { "background not a shape", true, 0xFF102030, TBack::NotAShape, true, 0xFFFFFFFF, 0xFF102030 },
        { "no background", true, 0xFFF0F0F0, TBack::None, true, 0xFF2B3035, 0xFFF0F0F0 },
        // Invisible text: nothing usable, and the background is not even looked at.
        { "text alpha 0", true, 0x00102030, TBack::Opaque, false, 0, 0x00102030 },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        fw::TForm Host(nullptr);
        fw::TControl* Control = NewNestedControl(Host);
        auto* Book = fw::Create<fw::TStyleBook>(&Host); // Look None: only what is added here
        fw::TFmxObject* Style = Book->Style();

        auto* Text = fw::Create<fw::TText>(nullptr);
        Text->SetStyleName(QStringLiteral("text"));
        Text->SetFontColor(C.TextColor);
        if (C.LabelText) {
            auto* Label = fw::Create<fw::TLayout>(nullptr);
            Label->SetStyleName(QStringLiteral("labelstyle"));
            Label->AddObject(Text);
            Style->AddObject(Label);
        } else {
            Style->AddObject(Text);
        }
        fw::TControl* Back = nullptr;
        if (C.Back == TBack::NotAShape) {
            Back = fw::Create<fw::TLayout>(nullptr);
        } else if (C.Back != TBack::None) {
            auto* Rect = fw::Create<fw::TRectangle>(nullptr);
            Rect->Fill()->SetKind(C.Back == TBack::Gradient ? fw::TBrushKind::Gradient : fw::TBrushKind::Solid);
            Rect->Fill()->SetColor(C.Back == TBack::Translucent ? 0xFEABCDEF : 0xFFABCDEF);
            Back = Rect;
        }
        if (Back) {
            Back->SetStyleName(QStringLiteral("backgroundstyle"));
            Style->AddObject(Back);
        }
        Host.SetStyleBook(Book);

        const TStyleColors Got = ReadColors(Control);
        EXPECT_EQ(Got.Found, C.Found);
        EXPECT_EQ(Got.Background, C.Background);
        EXPECT_EQ(Got.Text, C.Text);
    }
}

TEST_F(CssPlatformColorsTest, ABookWithoutTextGivesNothingAndNoFallback)
{
    // The form's book is the style: resources it lacks are not taken from the application's
    // style, so an empty book reads as no usable colours.
    fw::TControl* Control = NewNestedControl(Form);
    Form.SetStyleBook(NewBook(fw::TStyleLook::None));
    const TStyleColors Got = ReadColors(Control);
    EXPECT_FALSE(Got.Found);
    EXPECT_EQ(Got.Background, 0u);
    EXPECT_EQ(Got.Text, 0u);
}

TEST_F(CssPlatformColorsTest, StyleChangeMessagesReachTheControlsTheyConcern)
{
    std::vector<std::shared_ptr<fw::TStyleChangedMessage>> Heard;
    const int32_t Id = fw::TMessageManager::DefaultManager().SubscribeToMessage<fw::TStyleChangedMessage>(
        [&Heard](fw::TObject*, fw::TStyleChangedMessage* M) {
            Heard.push_back(std::make_shared<fw::TStyleChangedMessage>(*M));
        });
    fw::TForm Other(nullptr);
    fw::TControl* Mine = NewNestedControl(Form);
    fw::TControl* Theirs = NewNestedControl(Other);
    fw::TControl Loose(nullptr);

    Form.SetStyleBook(NewBook(fw::TStyleLook::Dark)); // names this form as its scene
    fw::TStyleManager::SetStyle(NewBook(fw::TStyleLook::Dark)); // names no scene
    fw::TMessageManager::DefaultManager().Unsubscribe<fw::TStyleChangedMessage>(Id);

    ASSERT_EQ(Heard.size(), 2u);
    const fw::TMessageBase* ForForm = Heard[0].get();
    const fw::TMessageBase* ForAll = Heard[1].get();
    EXPECT_TRUE(IsStyleChangeForControl(Mine, ForForm));
    EXPECT_FALSE(IsStyleChangeForControl(Theirs, ForForm)); // another form's change
    EXPECT_FALSE(IsStyleChangeForControl(&Loose, ForForm)); // no scene to match
    EXPECT_TRUE(IsStyleChangeForControl(Mine, ForAll));
    EXPECT_TRUE(IsStyleChangeForControl(Theirs, ForAll));
    EXPECT_TRUE(IsStyleChangeForControl(&Loose, ForAll));

    // The form as a scene and as a message's scene are the same object, however it was reached.
    const fw::TStyleChangedMessage Direct(nullptr, static_cast<fw::IScene*>(&Form));
    EXPECT_TRUE(IsStyleChangeForControl(Mine, &Direct));
    const fw::TIdleMessage NotAStyleChange;
    EXPECT_FALSE(IsStyleChangeForControl(Mine, &NotAStyleChange));
}
