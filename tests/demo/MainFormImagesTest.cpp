// The main form's two image lists: every named picture is there at its index, drawn from the
// built-in SVG files, and the tiles, menu, toolbar and screen-size buttons and an HTML label find
// theirs.

#include "demo/MainForm.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Types.h"
#include "framework/Bitmap.h"
#include "framework/ImageList.h"
#include "navigation/Quarvel.NavMenu.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.h"

#include "tests/PixelProbe.h"
#include "tests/demo/DemoPageFixture.h"

#include <gtest/gtest.h>

using namespace Quarvel;

namespace {

// Finds the form's image lists by component name. The result is null when the name is unknown or
// belongs to something other than an image list, so callers that need the list assert it first.
class MainFormImagesTest : public DemoPage::TDemoFormTest {
protected:
    fw::TImageList* List(const char* Name) const
    {
        return dynamic_cast<fw::TImageList*>(Form->FindComponent(QLatin1String(Name)));
    }
};

/// Whether the bitmap has any pixel that is not fully transparent.
bool HasInk(fw::TBitmap& B)
{
    // The top byte of a pixel is its alpha, so 0x01000000 counts as ink and 0x00FFFFFF does not.
    // The search stops at the first hit, and a bitmap without pixels has no ink.
    for (int32_t Y = 0; Y < B.Height(); ++Y)
        for (int32_t X = 0; X < B.Width(); ++X)
            if (PixelAt(B, X, Y) >> 24)
                return true;
    return false;
}

} // namespace

TEST_F(MainFormImagesTest, ListsHoldTheirNamedPicturesInOrder)
{
    // The order of the names is the order of the indexes. Buttons and menu items refer to pictures
    // by number, so a name put in the middle shifts every later one: Cancel is 0, and image, the
    // last in ilButtons, is 34.
    const struct {
        const char* List;
        QStringList Names;
    } Lists[] = {
        { "ilButtons",
            { "Cancel", "Layouts", "Panels", "HTML", "Button", "Timeline", "Misc", "Messages", "SimpleLayout",
                "NestedLayout", "Dashboard", "Guide", "About", "Menu", "Home", "Refresh", "email", "OrgChart",
                "fitactual", "fit width", "zoomin", "zoomout", "organization", "dial-pad", "calendar", "Chat", "camera",
                "display", "playlist", "qr-code", "toolkit", "collection", "palette", "loading", "image" } },
        { "ImageList2",
            { "Delete", "Phone", "SM", "Tablet", "Desktop", "WideScreen", "FullScreen", "MoveUp", "MoveDown", "Erase",
                "ScreenIndicator", "Home", "LogoTransparent" } },
    };
    for (const auto& L : Lists) {
        fw::TImageList* Images = List(L.List);
        ASSERT_TRUE(Images) << L.List;
        // The count is fatal when wrong, because the loop below indexes the list by the expected
        // names.
        ASSERT_EQ(Images->Count(), L.Names.size()) << L.List;
        for (int32_t I = 0; I < L.Names.size(); ++I) {
            const std::string What = std::string(L.List) + " " + L.Names[I].toStdString();
            // The destination entry at an index names its picture through its single layer. The
            // source is then searched by that name, so the sources may stand in another order than
            // the indexes.
            fw::TLayers* Layers = Images->Destination()->Items(I)->Layers();
            ASSERT_EQ(Layers->Count(), 1) << What;
            EXPECT_EQ(Layers->Items(0)->Name(), L.Names[I]) << What;
            // Each scale is drawn from the file at its own size, so large buttons stay sharp.
            fw::TMultiResBitmap* Bitmaps
                = Images->Source()->Items(Images->Source()->IndexOf(L.Names[I]))->MultiResBitmap();
            ASSERT_EQ(Bitmaps->Count(), 2) << What;
            EXPECT_EQ(Bitmaps->Items(1)->Width(), 2 * Bitmaps->Items(0)->Width()) << What;
            fw::TBitmap* Shown = Images->Bitmap(fw::TSizeF(48, 48), I);
            ASSERT_TRUE(Shown) << What;
            EXPECT_TRUE(HasInk(*Shown)) << What;
        }
    }
    // Index 10 is ScreenIndicator, which is wider than it is high, so the list has to keep a size
    // for each picture and not one for all.
    EXPECT_EQ(List("ImageList2")->ImageSize(10), fw::TSizeF(300, 200));
    EXPECT_EQ(List("ilButtons")->ImageSize(0), fw::TSizeF(32, 32));
}

TEST_F(MainFormImagesTest, ButtonsAndMenuItemsFindTheirImagesByIndex)
{
    fw::TImageList* Buttons = List("ilButtons");
    fw::TImageList* Screens = List("ImageList2");
    // The names of the buttons that were really checked are kept. The loop skips buttons without
    // an image list, so on its own it would pass even if none had one.
    QStringList Checked;
    for (int32_t I = 0; I < Form->ComponentCount(); ++I) {
        auto* Button = dynamic_cast<TQuarvelAdvancedButton*>(Form->Components(I));
        if (!Button || !Button->ImageSettings()->ImageList())
            continue;
        fw::TCustomImageList* Images = Button->ImageSettings()->ImageList();
        EXPECT_TRUE(Images == Buttons || Images == Screens) << Button->Name().toStdString();
        EXPECT_TRUE(Images->BitmapExists(Button->ImageSettings()->ImageIndex())) << Button->Name().toStdString();
        Checked << Button->Name();
    }
    // These buttons must have been among those checked, which shows that they did not lose their
    // image list.
    for (const char* Name : { "butPanels", "butImageDialog", "butAbout", "butMenu", "butMessages", "butXS", "butXXL" })
        EXPECT_TRUE(Checked.contains(QLatin1String(Name))) << Name;

    auto* Menu = dynamic_cast<TQuarvelNavMenu*>(Form->FindComponent(QStringLiteral("nmMain")));
    ASSERT_TRUE(Menu);
    ASSERT_EQ(Menu->Images(), Buttons);
    for (int32_t I = 0; I < Menu->Items()->Count(); ++I) {
        const int32_t Index = Menu->Items()->GetItem(I)->ImageIndex();
        // A negative index means the menu item has no picture.
        if (Index >= 0) {
            EXPECT_TRUE(Buttons->BitmapExists(Index)) << I;
        }
    }
}

TEST_F(MainFormImagesTest, HTMLLabelFindsTheLogoByName)
{
    auto* Label = fw::Create<TQuarvelAdvancedHTMLLabel>(Form);
    fw::LoadComponentTree(Label);
    Label->SetFollowStyle(false);
    Label->SetBounds(0, 0, 120, 80);
    Label->SetHTMLText(true);
    Label->SetImageList(List("ImageList2"));
    Label->SetText(QStringLiteral("<img src=\"LogoTransparent\" width=\"64\" height=\"64\">"));
    const std::unique_ptr<fw::TBitmap> Shot(Label->MakeScreenshot());
    EXPECT_TRUE(HasInk(*Shot));

    // The same label with an unknown picture name must draw nothing. This also proves that the ink
    // found in the first shot came from the logo and not from the label's background or a
    // placeholder.
    Label->SetText(QStringLiteral("<img src=\"NoSuchPicture\" width=\"64\" height=\"64\">"));
    const std::unique_ptr<fw::TBitmap> Missing(Label->MakeScreenshot());
    EXPECT_FALSE(HasInk(*Missing));
}
