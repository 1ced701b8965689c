// The HTML label component: its two modes, line spacing, height estimates, CSS placement outside a
// grid, links, the font wrapper, and the stream.

#include "HTMLLabelTestSupport.h"
#include "controls/Quarvel.AdvancedPanel.h"

#include "framework/Forms.h"
#include "framework/Shapes.h"
#include "registration/Quarvel.Registration.h"
#include "tests/PartialPaint.h"

#include <gtest/gtest.h>

using namespace Quarvel;
using namespace HTMLLabelTest;

TEST(HTMLLabelTest, TextMovesBetweenTheModes)
{
    TLabelFixture F;
    F.Label->SetText(QStringLiteral("<b>Hi</b>"));
    EXPECT_TRUE(F.Label->Text().isEmpty());
    EXPECT_EQ(F.Label->HTMLSource(), QStringLiteral("<b>Hi</b>"));
    EXPECT_EQ(F.Label->PlainText(), QStringLiteral("Hi"));
    EXPECT_EQ(F.Label->GetData().toString(), QStringLiteral("Hi"));
    F.Label->SetHTMLText(false);
    EXPECT_EQ(F.Label->Text(), QStringLiteral("Hi"));

    TLabelFixture Plain(300, 200, false);
    Plain.Label->SetText(QStringLiteral("<i>x</i>"));
    Plain.Label->SetHTMLText(true);
    EXPECT_EQ(Plain.Label->HTMLSource(), QStringLiteral("<i>x</i>"));
    EXPECT_TRUE(Plain.Label->Text().isEmpty());
}

TEST(HTMLLabelTest, PlainTextJoinsTheSegments)
{
    TLabelFixture F;
    F.Label->SetText(QStringLiteral("<li>one</li>\r\ntwo"));
    EXPECT_EQ(F.Label->PlainText(), QStringLiteral("\u2022 one\r\ntwo"));
}

TEST(HTMLLabelTest, LineSpacingStaysInRange)
{
    TLabelFixture F;
    const struct {
        float Set, Stored;
    } Cases[] = {
        { 5, 3 }, // clamped above
        { 0.1f, 0.5f }, // clamped below
        { 1, 1 }, { 1.0005f, 1 }, // within 0.001: no change
    };
    for (const auto& C : Cases) {
        F.Label->SetLineSpacing(C.Set);
        EXPECT_FLOAT_EQ(F.Label->LineSpacing(), C.Stored) << C.Set;
    }
}

TEST(HTMLLabelTest, HeightEstimates)
{
    TLabelFixture F;
    F.Label->TextSettings()->Font()->SetSize(10);
    EXPECT_FLOAT_EQ(F.Label->ForceCalculateWrappedHeight(), 24); // no wrap: 10 x 1.4 + 10
    F.Label->SetAutoWrap(true);
    EXPECT_FLOAT_EQ(F.Label->ForceCalculateWrappedHeight(), 40); // nothing to wrap

    // A long text wraps to more lines at a narrower width.
    F.Label->SetText(QString(QStringLiteral("word ")).repeated(60));
    const float Wide = F.Label->ForceCalculateWrappedHeight();
    F.Label->SetWidth(120);
    EXPECT_GT(F.Label->ForceCalculateWrappedHeight(), Wide);

    // Without AutoSize the height is left alone.
    const float Before = F.Label->Height();
    F.Label->ForceUpdateHeightForAutoSize();
    EXPECT_EQ(F.Label->Height(), Before);
    F.Label->SetAutoSize(true);
    F.Label->ForceUpdateHeightForAutoSize();
    EXPECT_FLOAT_EQ(F.Label->Height(), F.Label->ForceCalculateWrappedHeight());
}

TEST(HTMLLabelTest, CalculateTextHeightPrefersThePaintedHeight)
{
    TLabelFixture F;
    F.Label->SetText(QStringLiteral("one<br>two<br>three"));
    EXPECT_FLOAT_EQ(F.Label->CalculateTextHeight(), 12 * 1.4f + 8); // estimate before any paint
    F.Paint();
    EXPECT_GT(F.Label->CalculateTextHeight(), 3 * 16.8f); // three lines of 16.8 painted
}

TEST(HTMLLabelTest, UnnamedLabelsIgnoreResizes)
{
    for (const bool Named : { true, false }) {
        TLabelFixture F;
        if (!Named)
            F.Label->SetName(QString());
        F.Label->SetAutoWrap(true);
        F.Label->SetAutoSize(true);
        F.Label->SetText(QString(QStringLiteral("word ")).repeated(40));
        F.Label->SetHeight(50);
        F.Label->SetWidth(100);
        if (Named)
            EXPECT_GT(F.Label->Height(), 50);
        else
            EXPECT_EQ(F.Label->Height(), 50);
    }
}

TEST(HTMLLabelTest, VerticalAlignClassPlacesTheLabelInAContainer)
{
    fw::TComponent* Root = new fw::TComponent(nullptr);
    auto* Box = fw::Create<fw::TRectangle>(Root);
    Box->SetBounds(0, 0, 200, 100);
    Box->Padding()->SetTop(10);
    Box->Padding()->SetBottom(10);
    auto* Label = fw::Create<TQuarvelAdvancedHTMLLabel>(Root);
    Label->SetName(QStringLiteral("L"));
    Label->SetParent(Box);
    Label->SetHeight(30);
    Label->QuarvelCSS()->SetCSSClasses(QStringLiteral("align-middle"));
    EXPECT_EQ(Label->Align(), fw::TAlignLayout::Top);
    EXPECT_FLOAT_EQ(Label->Margins()->Top(), 25);
    EXPECT_FLOAT_EQ(Label->Margins()->Bottom(), 25);
    EXPECT_TRUE(Label->AutoSize());
    EXPECT_FALSE(Label->HeightFixedByCSS()); // only a grid fixes heights by class
    Root->Free();
}

TEST(HTMLLabelTest, LinkClicksReportTargetAndText)
{
    TLabelFixture F;
    QStringList Clicks;
    F.Label->SetOnLinkClicked(TLinkClickedEvent([&](fw::TObject* Sender, const QString& Href, const QString& Text) {
        EXPECT_EQ(Sender, F.Label);
        Clicks << Href + u'=' + Text;
    }));
    F.Label->SetText(QStringLiteral("<a href=\"u\">click here</a> <a>no target</a>"));
    F.Paint();
    ASSERT_EQ(F.Label->LinkRegions().size(), 1);
    const fw::TRectF R = F.Label->LinkRegions().first();
    const fw::TPointF Inside = R.CenterPoint();
    F.Label->MouseUp(fw::TMouseButton::mbRight, {}, Inside.X, Inside.Y);
    EXPECT_TRUE(Clicks.isEmpty()); // right button: nothing
    F.Label->MouseUp(fw::TMouseButton::mbLeft, {}, R.Right + 40, Inside.Y);
    EXPECT_TRUE(Clicks.isEmpty()); // the link without href has no region
    F.Label->MouseUp(fw::TMouseButton::mbLeft, {}, Inside.X, Inside.Y);
    EXPECT_EQ(Clicks, QStringList { QStringLiteral("u=click here") });
    F.Label->MouseMove({}, Inside.X, Inside.Y);
    EXPECT_EQ(F.Label->Cursor(), fw::crHandPoint);
    F.Label->MouseMove({}, R.Right + 40, Inside.Y);
    EXPECT_EQ(F.Label->Cursor(), fw::crDefault);
}

TEST(HTMLLabelTest, FontWrapperReplacesItselfOnColourChanges)
{
    TLabelFixture F;
    F.Label->SetText(QStringLiteral("x"));
    F.Label->TextSettings()->SetFontColor(0xFFFF0000);
    const QString Once = F.Label->HTMLSource();
    EXPECT_EQ(Once, QStringLiteral("<font color=\"#ff0000\"><font size=\"12\">x</font></font>"));
    F.Label->TextSettings()->SetHorzAlign(fw::TTextAlign::Center); // same colour: no new wrapper
    EXPECT_EQ(F.Label->HTMLSource(), Once);
    F.Label->TextSettings()->SetFontColor(0xFF0000FF);
    EXPECT_EQ(F.Label->HTMLSource(), QStringLiteral("<font color=\"#0000ff\"><font size=\"12\">x</font></font>"));
    EXPECT_EQ(F.Label->PlainText(), QStringLiteral("x"));
}

TEST(HTMLLabelTest, FontWrapperKeepsTheAuthorsMarkup)
{
    // Fault: rewrapping stripped balanced <b>, <i> and <u> pairs, so an author's <b>Total</b> lost
    // its bold on the second colour change.
    TLabelFixture F;
    F.Label->SetText(QStringLiteral("<b>Total</b>"));
    F.Label->TextSettings()->SetFontColor(0xFFFF0000);
    F.Label->TextSettings()->SetFontColor(0xFF00FF00);
    EXPECT_EQ(
        F.Label->HTMLSource(), QStringLiteral("<font color=\"#00ff00\"><font size=\"12\"><b>Total</b></font></font>"));
    ASSERT_FALSE(F.Label->TextSegments().isEmpty());
    EXPECT_TRUE(F.Label->TextSegments().first().Style.IsBold);

    // The wrapper's own bold is replaced, never piled up, and the author's stays inside it.
    F.Label->TextSettings()->Font()->SetStyle(fw::fsBold);
    F.Label->TextSettings()->SetFontColor(0xFF0000FF);
    F.Label->TextSettings()->SetFontColor(0xFF000000);
    EXPECT_EQ(F.Label->HTMLSource(),
        QStringLiteral("<font color=\"#000000\"><font size=\"12\"><b><b>Total</b></b></font></font>"));
}

// A stored wrapper kept the colour it was written with after loading, so the demo's white text
// stayed white on the light look.
TEST(HTMLLabelTest, AStoredWrapperFollowsTheLabelsColourOnceLoaded)
{
    RegisterQuarvelClasses();
    const auto Read = [](const QString& Source) {
        const QString Text = QStringLiteral("object Label: TQuarvelAdvancedHTMLLabel\n"
                                            "  HTMLText = True\n"
                                            "  HTMLSource = '%1'\n"
                                            "end\n")
                                 .arg(Source);
        return std::unique_ptr<fw::TComponent>(fw::ReadComponentText(Text));
    };
    std::unique_ptr<fw::TComponent> Wrapped(
        Read(QStringLiteral("<font color=\"#FFFFFF\"><font size=\"12\"><b>Hi</b></font></font>")));
    auto* Label = qobject_cast<TQuarvelAdvancedHTMLLabel*>(Wrapped.get());
    ASSERT_NE(Label, nullptr);
    const fw::TAlphaColorRec Rgb(Label->TextSettings()->FontColor());
    ASSERT_NE(Label->TextSettings()->FontColor() | 0xFF000000, 0xFFFFFFFFu);
    EXPECT_EQ(Label->HTMLSource(),
        QString::asprintf("<font color=\"#%02x%02x%02x\"><font size=\"%.0f\"><b>Hi</b></font></font>", Rgb.R, Rgb.G,
            Rgb.B, double(Label->TextSettings()->Font()->Size())));

    // Markup without the wrapper is the author's own and stays as stored.
    std::unique_ptr<fw::TComponent> Plain(Read(QStringLiteral("<font color=\"#FFFFFF\">Hi</font>")));
    EXPECT_EQ(qobject_cast<TQuarvelAdvancedHTMLLabel*>(Plain.get())->HTMLSource(),
        QStringLiteral("<font color=\"#FFFFFF\">Hi</font>"));
}

TEST(HTMLLabelTest, StreamsItsProperties)
{
    RegisterQuarvelClasses();
    TLabelFixture F;
    F.Label->SetText(QStringLiteral("<b>x</b>"));
    F.Label->SetAutoWrap(true);
    F.Label->SetMaxLines(2);
    F.Label->SetTruncateMode(TTextTruncateMode::tmEllipsisWord);
    const QString Text = fw::WriteComponentText(F.Label);
    EXPECT_TRUE(Text.contains(QStringLiteral("HTMLText = True"))) << Text.toStdString();
    EXPECT_TRUE(Text.contains(QStringLiteral("TruncateMode = tmEllipsisWord"))) << Text.toStdString();
    EXPECT_FALSE(Text.contains(QStringLiteral("RenderCache"))) << Text.toStdString();

    std::unique_ptr<fw::TComponent> Read(fw::ReadComponentText(Text));
    auto* Copy = qobject_cast<TQuarvelAdvancedHTMLLabel*>(Read.get());
    ASSERT_NE(Copy, nullptr);
    EXPECT_TRUE(Copy->HTMLText());
    EXPECT_EQ(Copy->HTMLSource(), F.Label->HTMLSource());
    EXPECT_EQ(Copy->PlainText(), QStringLiteral("x"));
    EXPECT_EQ(Copy->MaxLines(), 2);
}

TEST(HTMLLabelTest, AnAutoSizedLabelGrowsItsAutoHeightPanel)
{
    fw::TComponent* Root = new fw::TComponent(nullptr);
    auto* Host = fw::Create<fw::TLayout>(Root);
    Host->SetBounds(0, 0, 800, 600);
    auto* Panel = fw::Create<Quarvel::TQuarvelAdvancedPanel>(Root);
    Panel->SetParent(Host);
    Panel->SetUseAnimation(false);
    Panel->SetAutoHeight(true);
    auto* Label = fw::Create<Quarvel::TQuarvelAdvancedHTMLLabel>(Root);
    Label->SetName(QStringLiteral("Label"));
    Label->SetParent(Panel);
    fw::LoadComponentTree(Root);
    Label->SetBounds(10, 50, 200, 20);
    Label->SetAutoSize(true);
    const float Before = Panel->Height();
    QString Long;
    for (int I = 0; I < 40; ++I)
        Long += QStringLiteral("word ");
    Label->SetText(Long);
    delete Label->MakeScreenshot();
    EXPECT_GT(Label->Height(), 20);
    EXPECT_GE(Panel->Height(), Label->Position()->Y() + Label->Height());
    EXPECT_GT(Panel->Height(), Before);
    Root->Free();
}

namespace {

// A label at (10, 10) 60 x 30 that draws past its right edge, and a neighbour at x 180 whose
// repaint meets only that overflow.
struct TOverflowForm {
    TOverflowForm()
    {
        Form.SetClientSize(300, 80);
        Neighbour = new fw::TRectangle(&Form);
        Neighbour->SetParent(&Form);
        Neighbour->SetBounds(180, 10, 40, 40);
        Label = fw::Create<TQuarvelAdvancedHTMLLabel>(&Form);
        Label->SetName(QStringLiteral("Label"));
        Label->SetParent(&Form);
        fw::LoadComponentTree(&Form);
        Label->SetFollowStyle(false);
        Label->SetRenderCache(false);
        Label->SetBounds(10, 10, 60, 30);
    }

    /// Whether the label's text reaches the neighbour; the partial repaint is checked only then.
    bool TextReachesTheNeighbour()
    {
        const fw::TRectF Area = RepaintedArea(*Neighbour);
        auto Shown = PaintFormOver(Form, Area, fw::TRectF());
        Label->SetVisible(false);
        auto Hidden = PaintFormOver(Form, Area, fw::TRectF());
        Label->SetVisible(true);
        return DifferentPixels(*Shown, *Hidden) > 0;
    }

    int32_t NeighbourRepaintDifferences() { return PartialPaintDifferences(Form, RepaintedArea(*Neighbour)); }

    fw::TForm Form { nullptr };
    fw::TRectangle* Neighbour = nullptr;
    TQuarvelAdvancedHTMLLabel* Label = nullptr;
};

} // namespace

// Fault: HTML content that ran past the label (a word no line can hold) was skipped by a partial
// paint that met only its overflow, so a neighbour's repaint erased it.
TEST(HTMLLabelTest, HTMLContentPastTheLabelSurvivesANeighboursRepaint)
{
    TOverflowForm F;
    F.Label->SetAutoWrap(true);
    F.Label->SetHTMLText(true);
    F.Label->SetText(QStringLiteral("<b>Averyveryverylongwordthatnolinecanhold</b>"));
    ASSERT_TRUE(F.TextReachesTheNeighbour());
    EXPECT_EQ(F.NeighbourRepaintDifferences(), 0);
}

// Fault: a plain label drawing directly (no render cache) was skipped by a partial paint that
// met only its overflow, so a neighbour's repaint erased the unwrapped text that ran past it.
TEST(HTMLLabelTest, UnwrappedTextPastTheLabelSurvivesANeighboursRepaint)
{
    TOverflowForm F;
    F.Label->TextSettings()->SetWordWrap(false);
    // The second text is as wide: the label measures its text again when the text changes.
    for (const QString& Text : { QStringLiteral("Unwrapped text far wider than the label"),
             QStringLiteral("Another text just as far past the label") }) {
        F.Label->SetText(Text);
        ASSERT_TRUE(F.TextReachesTheNeighbour()) << Text.toStdString();
        EXPECT_EQ(F.NeighbourRepaintDifferences(), 0) << Text.toStdString();
    }
}
