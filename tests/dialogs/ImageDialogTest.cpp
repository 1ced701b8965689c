// The image dialog component: the open-file dialog's settings and filter, the outcome of a pick
// as OnClose, the callback, Image and LastError, and what happens around user code.

#include "ImageFixtures.h"
#include "tests/TempFiles.h"

#include "core/Quarvel.StyleController.h"
#include "dialogs/Quarvel.ImageDialog.h"
#include "registration/Quarvel.Registration.h"

#include "framework/Bitmap.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Platform.h"

#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Quarvel;
using namespace ImageFixtures;
using enum TQuarvelImageFormat;

namespace {

/// What OnClose and the callback heard, in order.
struct TRecorder {
    // Entries read "close 1" or "callback 0", the flag being written as 1 or 0, so one comparison
    // checks the order, the count and the outcome of a pick.
    QStringList Heard;
    // Written by the callback alone and not owned. It keeps the pointer of the last callback until
    // the next one, and a pick that fails sets it back to null.
    TQuarvelPickedImage* Image = nullptr;

    // The returned function holds a pointer to this recorder, so the recorder has to outlive the
    // pick it is handed to.
    TQuarvelImageDialogResultProc Callback()
    {
        return [this](bool AOK, TQuarvelPickedImage* AImage) {
            Heard.append(QStringLiteral("callback %1").arg(AOK));
            Image = AImage;
        };
    }
    void Close(fw::TObject*, bool AOK) { Heard.append(QStringLiteral("close %1").arg(AOK)); }
};

// Each test gets a dialog without an owner and a scripted picker in place of the real open-file
// dialog, so a pick runs from request to callback without a window.
class ImageDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto Owned = std::make_unique<TScriptedOpenDialog>();
        // The raw pointer is taken before the move: afterwards Owned is null and the service holds
        // the picker, while the tests still need to script it and read what it saw.
        Picker = Owned.get();
        fw::SetOpenDialogService(std::move(Owned));
        Dialog->SetOnClose(TQuarvelImageDialogCloseEvent([this](fw::TObject* S, bool AOK) { Recorder.Close(S, AOK); }));
    }
    void TearDown() override
    {
        // The service is global, so it is reset here to keep this test's picker from answering in
        // a later one. Picker must not be used after this.
        fw::SetOpenDialogService(nullptr);
        // A test may have freed the dialog already, as one does from OnClose; the QPointer is then
        // null and a second Free is avoided.
        if (Dialog)
            Dialog->Free();
    }

    QString WriteFile(const QString& Name, const QByteArray& Data) { return WriteTempFile(Dir, Name, Data); }

    // Runs a whole pick. An empty Path makes the picker report a cancel, and any other is returned
    // as the chosen file. The outcome is in by the time ShowAsync returns, so tests check it on
    // the next line.
    void Pick(const QString& Path)
    {
        Picker->Answer = Path;
        Dialog->ShowAsync(Recorder.Callback());
    }

    QTemporaryDir Dir;
    TScriptedOpenDialog* Picker = nullptr;
    TRecorder Recorder;
    // Has no owner, so TearDown frees it. The QPointer turns null by itself if the dialog goes
    // earlier.
    QPointer<TQuarvelImageDialog> Dialog = new TQuarvelImageDialog(nullptr);
};

} // namespace

TEST_F(ImageDialogTest, OpenDialogGetsTheSettingsAndTheFilter)
{
    Dialog->SetInitialDir(QStringLiteral("/pictures"));
    // A cancelled pick is enough here, because the picker copies the request into Seen before it
    // looks at its answer.
    Pick(QString());
    EXPECT_EQ(Picker->Seen.Title, QStringLiteral("Choose an image"));
    EXPECT_EQ(Picker->Seen.InitialDir, QStringLiteral("/pictures"));
    EXPECT_EQ(Picker->Seen.FilterIndex, 1);
    EXPECT_EQ(Picker->Seen.Options, fw::TOpenOptions(fw::ofPathMustExist) | fw::ofFileMustExist | fw::ofEnableSizing);
    // The combined "Images" entry, eight single formats and "All files" make ten.
    EXPECT_EQ(Picker->Seen.NameFilters.size(), 10);
    EXPECT_EQ(Dialog->BuildFilter(),
        QStringLiteral(
            "Images|*.png;*.jpg;*.jpeg;*.jpe;*.jfif;*.gif;*.bmp;*.dib;*.webp;*.tif;*.tiff;*.heic;*.heif;*.svg;"
            "*.svgz|PNG|*.png|JPEG|*.jpg;*.jpeg;*.jpe;*.jfif|GIF|*.gif|Bitmap|*.bmp;*.dib|WebP|*.webp|"
            "TIFF|*.tif;*.tiff|HEIC|*.heic;*.heif|SVG|*.svg;*.svgz|All files|*.*"));

    // With one format the combined entry and the format's own entry carry the same masks. "All
    // files" disappears because it belongs to ifOther.
    Dialog->SetFormats(ImageFormatFlag(ifSVG));
    EXPECT_EQ(Dialog->BuildFilter(), QStringLiteral("Images|*.svg;*.svgz|SVG|*.svg;*.svgz"));
    // ifOther has no extensions of its own, so no "Images" entry is built and only "All files"
    // remains.
    Dialog->SetFormats(ImageFormatFlag(ifOther));
    EXPECT_EQ(Dialog->BuildFilter(), QStringLiteral("All files|*.*"));
    EXPECT_EQ(TQuarvelImageDialog::ExtensionsFor(TQuarvelImageFormats(ImageFormatFlag(ifOther))), QString());
    // The flags form a set without an order, so the order of the masks comes from the dialog: JPEG
    // before GIF, as in the full filter.
    EXPECT_EQ(
        TQuarvelImageDialog::ExtensionsFor(TQuarvelImageFormats(ImageFormatFlag(ifJPEG)) | ImageFormatFlag(ifGIF)),
        QStringLiteral("*.jpg;*.jpeg;*.jpe;*.jfif;*.gif"));
}

TEST_F(ImageDialogTest, AcceptedPickBecomesTheImage)
{
    const QString Path = WriteFile(QStringLiteral("square.png"), Encode(Quarters(30, 20), "png"));
    Pick(Path);
    // OnClose is told before the callback, and each hears of the pick exactly once.
    EXPECT_EQ(Recorder.Heard, (QStringList { "close 1", "callback 1" }));
    ASSERT_NE(Dialog->Image(), nullptr);
    // The callback gets the very object the dialog keeps, not a copy of it.
    EXPECT_EQ(Recorder.Image, Dialog->Image());
    EXPECT_EQ(Dialog->Image()->Format(), ifPNG);
    EXPECT_EQ(Dialog->Image()->FileName(), Path);
    EXPECT_EQ(Dialog->Image()->Bitmap()->Size(), fw::TSizeF(30, 20));
    EXPECT_TRUE(Dialog->LastError().isEmpty());
    EXPECT_FALSE(Dialog->IsShowing());
}

TEST_F(ImageDialogTest, FailedRefusedAndCancelledPicksKeepThePreviousImage)
{
    const QString Png = WriteFile(QStringLiteral("a.png"), Encode(Quarters(30, 20), "png"));
    Pick(Png);
    // Kept as a pointer so that the cases below can show that this same object stays in place, not
    // merely an equal picture.
    TQuarvelPickedImage* First = Dialog->Image();
    ASSERT_NE(First, nullptr);

    // Error is the start of the expected message, and empty means no error at all. The files are
    // written while the table is built; gone.png is only named, never created.
    const struct {
        QString Path;
        TQuarvelImageFormats Formats;
        QString Error;
    } Cases[] = {
        { WriteFile(QStringLiteral("empty.jpg"), QByteArray()), AllImageFormats(),
            QStringLiteral("The file is empty") },
        { Png, TQuarvelImageFormats(ImageFormatFlag(ifSVG)), QStringLiteral("This type of image can't be used here") },
        { WriteFile(QStringLiteral("notes.txt"), "text"), AllImageFormats(),
            QStringLiteral("This file is not an image that can be read") },
        // The file layer's own message.
        { Dir.filePath(QStringLiteral("gone.png")), AllImageFormats(),
            QStringLiteral("Cannot open file \"%1\"").arg(Dir.filePath(QStringLiteral("gone.png"))) },
        // Cancelling is no failure, and clears the previous one.
        { QString(), AllImageFormats(), QString() },
    };
    // The order of the cases matters: the cancel comes last, right after a failure, so its empty
    // LastError shows that the earlier message was cleared.
    for (const auto& C : Cases) {
        Recorder.Heard.clear();
        // Set for each case, so that the SVG-only restriction of the second one does not reach the
        // cases after it.
        Dialog->SetFormats(C.Formats);
        Pick(C.Path);
        EXPECT_EQ(Recorder.Heard, (QStringList { "close 0", "callback 0" })) << C.Path.toStdString();
        // The accepted pick left First in the recorder, so null in the first case shows that the
        // callback was really handed null.
        EXPECT_EQ(Recorder.Image, nullptr);
        EXPECT_TRUE(Dialog->LastError().startsWith(C.Error)) << Dialog->LastError().toStdString();
        // Every string starts with an empty one, so the check above proves nothing for the cancel;
        // this one does.
        EXPECT_EQ(C.Error.isEmpty(), Dialog->LastError().isEmpty());
        EXPECT_EQ(Dialog->Image(), First);
        EXPECT_FALSE(Dialog->IsShowing());
    }

    // A picture the codecs read but nothing recognises needs ifOther in Formats.
    const QString Odd = WriteFile(QStringLiteral("picture.data"), Encode(Quarters(4, 4), "ppm"));
    Dialog->SetFormats(AllImageFormats() & ~TQuarvelImageFormats(ImageFormatFlag(ifOther)));
    Pick(Odd);
    EXPECT_EQ(Dialog->LastError(), QStringLiteral("This type of image can't be used here"));
    Dialog->SetFormats(AllImageFormats());
    // The same file is accepted once ifOther is back, so the refusal came from Formats and not
    // from the file's content or its unusual extension.
    Pick(Odd);
    EXPECT_EQ(Dialog->Image()->Format(), ifOther);
}

TEST_F(ImageDialogTest, ASecondPickOrDesigningDoesNothing)
{
    int32_t Nested = 0;
    // WhileOpen runs inside the picker's Execute, so this second ShowAsync arrives while the first
    // pick is still under way.
    Picker->WhileOpen = [&] { Dialog->ShowAsync([&](bool, TQuarvelPickedImage*) { ++Nested; }); };
    Pick(QString());
    EXPECT_EQ(Nested, 0);
    // The nested call never got as far as the picker; the two entries below are the outer pick's
    // own close and callback.
    EXPECT_EQ(Picker->Calls, 1);
    EXPECT_EQ(Recorder.Heard.size(), 2);

    Picker->WhileOpen = nullptr;
    Recorder.Heard.clear();
    Dialog->SetDesigning(true);
    Pick(QString());
    // Still the one call from the first half: a dialog in design mode neither opens the picker nor
    // reports a result.
    EXPECT_EQ(Picker->Calls, 1);
    EXPECT_TRUE(Recorder.Heard.isEmpty());
}

// Fault: an exception thrown by the caller's callback after an accepted pick was caught and
// stored as the pick's error; it now reaches the caller and LastError stays empty.
TEST_F(ImageDialogTest, ExceptionsFromUserCodeReachTheCaller)
{
    const QString Path = WriteFile(QStringLiteral("a.bmp"), Encode(Quarters(8, 8), "bmp"));
    // Set directly instead of through Pick, which would pass the recorder's callback and not the
    // throwing one.
    Picker->Answer = Path;
    EXPECT_THROW(Dialog->ShowAsync([](bool, TQuarvelPickedImage*) { throw std::runtime_error("caller's bug"); }),
        std::runtime_error);
    EXPECT_TRUE(Dialog->LastError().isEmpty());
    EXPECT_FALSE(Dialog->IsShowing());
    // The pick had been accepted before the callback threw, so its image is kept.
    ASSERT_NE(Dialog->Image(), nullptr);
    EXPECT_EQ(Dialog->Image()->Format(), ifBMP);

    // OnClose is user code as well; the pick is over all the same and a new one can start.
    Recorder.Heard.clear();
    Dialog->SetOnClose(
        TQuarvelImageDialogCloseEvent([](fw::TObject*, bool) { throw std::runtime_error("handler's bug"); }));
    // Picker still holds the path of the bitmap, so this is another accepted pick. OnClose runs
    // first, and its exception means the callback is not called.
    EXPECT_THROW(Dialog->ShowAsync(Recorder.Callback()), std::runtime_error);
    EXPECT_TRUE(Recorder.Heard.isEmpty());
    EXPECT_FALSE(Dialog->IsShowing());
    Dialog->SetOnClose(TQuarvelImageDialogCloseEvent());
    Recorder.Heard.clear();
    // A dialog still marked as showing would ignore this pick. With OnClose removed, only the
    // callback is heard.
    Pick(Path);
    EXPECT_EQ(Recorder.Heard, QStringList { "callback 1" });
}

TEST_F(ImageDialogTest, AnOnCloseThatFreesTheDialogEndsThePickQuietly)
{
    // Frees the dialog in the middle of its own ShowAsync, which must not touch its members once
    // the handler returns.
    Dialog->SetOnClose(TQuarvelImageDialogCloseEvent([this](fw::TObject*, bool) { Dialog->Free(); }));
    Pick(WriteFile(QStringLiteral("a.png"), Encode(Quarters(8, 8), "png")));
    EXPECT_TRUE(Dialog.isNull());
    // The recorder's close handler was replaced above, so an empty list means that the callback
    // was dropped along with the dialog.
    EXPECT_TRUE(Recorder.Heard.isEmpty());
}

TEST_F(ImageDialogTest, StyleControllerIsForgottenWhenFreed)
{
    auto* Controller = new TQuarvelStyleController(nullptr);
    Dialog->SetStyleController(Controller);
    // Freed while the dialog still refers to it; the dialog has to drop its pointer or
    // StyleController would return a dead object.
    Controller->Free();
    EXPECT_EQ(Dialog->StyleController(), nullptr);
}

// Needs no picker and no fixture, since the dialog is only written and read, never shown.
TEST(ImageDialogStreamTest, SettingsSurviveAWriteAndRead)
{
    RegisterQuarvelClasses();
    auto Form = std::make_unique<fw::TForm>(nullptr);
    auto* Stored = new TQuarvelImageDialog(Form.get());
    Stored->SetName(QStringLiteral("dlgImage"));
    // Properties at their default are left out of the text, so neither name may appear yet.
    const QString Defaults = fw::WriteComponentText(Form.get());
    EXPECT_FALSE(Defaults.contains(QStringLiteral("Formats"))) << Defaults.toStdString();
    EXPECT_FALSE(Defaults.contains(QStringLiteral("SVGRenderSize")));

    Stored->SetFormats(TQuarvelImageFormats(ImageFormatFlag(ifSVG)) | ImageFormatFlag(ifPNG));
    Stored->SetMaxImageSize(1600);
    Stored->SetSource(TQuarvelImageSource::isPhotos);
    Stored->SetPhotosText(QStringLiteral("Photos"));
    // Back owns the form that was read and with it the dialog found below, so Read is valid only
    // as long as Back is.
    const std::unique_ptr<fw::TComponent> Back(fw::ReadComponentText(fw::WriteComponentText(Form.get())));
    auto* Read = dynamic_cast<TQuarvelImageDialog*>(Back->FindComponent(QStringLiteral("dlgImage")));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->Formats(), Stored->Formats());
    EXPECT_EQ(Read->MaxImageSize(), 1600);
    // Never set, so it was not in the text: 512 is the default of the newly made dialog.
    EXPECT_EQ(Read->SVGRenderSize(), 512);
    EXPECT_EQ(Read->Source(), TQuarvelImageSource::isPhotos);
    EXPECT_EQ(Read->PhotosText(), QStringLiteral("Photos"));
    EXPECT_EQ(Read->Title(), QStringLiteral("Choose an image"));
}
