// The image dialog component: one pick runs from ShowAsync through the open-file dialog and the
// load to FinishPick, which reports the outcome; and the open-file dialog's filter.

#include "dialogs/Quarvel.ImageDialog.h"

#include "core/Quarvel.StyleController.h"

#include "framework/Exceptions.h"
#include "framework/FormStreams.h"
#include "framework/Platform.h"
#include "framework/Reflection.h"

#include <QFile>
#include <QPointer>

#include <utility>

namespace Quarvel {

namespace {

// fw::Exception keeps its message as a QString, so it is taken directly; for other exceptions
// what() is read in the local 8-bit encoding.
QString MessageOf(const std::exception& E)
{
    if (const auto* Error = dynamic_cast<const fw::Exception*>(&E))
        return Error->Message();
    return QString::fromLocal8Bit(E.what());
}

QByteArray ReadWholeFile(const QString& AFileName)
{
    QFile File(AFileName);
    if (!File.open(QIODevice::ReadOnly))
        throw fw::EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(AFileName, File.errorString()));
    return File.readAll();
}

} // namespace

TQuarvelImageDialog::TQuarvelImageDialog(fw::TComponent* AOwner)
    : fw::TComponent(AOwner)
{
    HearRemovalsOnly();
}

TQuarvelImageDialog::~TQuarvelImageDialog()
{
    // Without this the controller would go on notifying a destroyed dialog.
    if (FStyleController)
        FStyleController->RemoveFreeNotification(this);
}

void TQuarvelImageDialog::SetStyleController(TQuarvelStyleController* Value)
{
    if (FStyleController == Value)
        return;
    fw::ReplaceFreeNotification(this, FStyleController, Value);
}

void TQuarvelImageDialog::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TComponent::Notification(AComponent, Operation);
    // The controller is not owned, so the pointer is dropped when it goes; otherwise the
    // destructor would call into a freed object.
    if (Operation == fw::TOperation::opRemove && AComponent == FStyleController)
        FStyleController = nullptr;
}

void TQuarvelImageDialog::ShowAsync(TQuarvelImageDialogResultProc ACallback)
{
    if (FIsShowing || ComponentState().testFlag(fw::csDesigning))
        return;
    FCallback = std::move(ACallback);
    FLastError.clear();
    // Set before the modal dialog opens, so a ShowAsync that arrives meanwhile returns at the
    // check above and cannot overwrite FCallback.
    FIsShowing = true;

    // Only the choice and the load are guarded: what OnClose and the callback throw afterwards is
    // the caller's own, and is not a failure of the pick.
    std::unique_ptr<TQuarvelPickedImage> Picked;
    try {
        const QString FileName = ChooseFileName();
        // An empty name means the user cancelled. Picked stays null and FLastError stays empty,
        // which tells a cancelled pick from a failed one, as both report false.
        if (!FileName.isEmpty())
            Picked = LoadPickedBytes(ReadWholeFile(FileName), FileName, QString());
    } catch (const std::exception& E) {
        FLastError = MessageOf(E);
    }
    if (!Picked) {
        FinishPick(false);
        return;
    }
    AcceptImage(std::move(Picked));
}

QString TQuarvelImageDialog::ChooseFileName()
{
    fw::TOpenDialog Dialog(nullptr);
    Dialog.SetTitle(FTitle);
    Dialog.SetFilter(BuildFilter());
    Dialog.SetFilterIndex(1);
    Dialog.SetInitialDir(FInitialDir);
    Dialog.SetOptions(fw::TOpenOptions(fw::ofPathMustExist) | fw::ofFileMustExist | fw::ofEnableSizing);
    if (!Dialog.Execute())
        return QString();
    return Dialog.FileName();
}

std::unique_ptr<TQuarvelPickedImage> TQuarvelImageDialog::LoadPickedBytes(
    const QByteArray& AData, const QString& AFileName, const QString& AMimeType) const
{
    // Loading goes into a new object, so an exception leaves FImage holding the last accepted
    // image.
    auto Image = std::make_unique<TQuarvelPickedImage>();
    Image->LoadFromBytes(AData, AFileName, AMimeType, FMaxImageSize, FSVGRenderSize);
    return Image;
}

void TQuarvelImageDialog::AcceptImage(std::unique_ptr<TQuarvelPickedImage> AImage)
{
    // The format is known only after loading, and a name that matched the filter does not settle
    // it: PNG bytes in a file named .jpg count as ifPNG.
    if (!ContainsImageFormat(FFormats, AImage->Format())) {
        FLastError = QStringLiteral("This type of image can't be used here");
        FinishPick(false);
        return;
    }
    // Frees the previous image, so pointers to it from Image() or an earlier callback end here.
    FImage = std::move(AImage);
    FLastError.clear();
    FinishPick(true);
}

void TQuarvelImageDialog::FinishPick(bool AOK)
{
    if (!FIsShowing)
        return;
    // The flag is cleared and the callback moved to a local before OnClose runs. OnClose may
    // therefore start another pick, which stores its own FCallback, without disturbing the
    // callback of this one.
    FIsShowing = false;
    const TQuarvelImageDialogResultProc Callback = std::exchange(FCallback, nullptr);
    QPointer<TQuarvelImageDialog> Guard(this);
    if (FOnClose)
        FOnClose(this, AOK);
    // The image belongs to the dialog: if OnClose freed it, there is nothing left to hand over.
    if (!Guard || !Callback)
        return;
    Callback(AOK, AOK ? FImage.get() : nullptr);
}

// The loop needs the enum to stay contiguous from ifPNG to ifSVG. It leaves out ifOther, whose
// empty extension list would split into one empty entry and yield "*.".
QString TQuarvelImageDialog::ExtensionsFor(TQuarvelImageFormats AFormats)
{
    QStringList Patterns;
    for (auto F = int32_t(TQuarvelImageFormat::ifPNG); F <= int32_t(TQuarvelImageFormat::ifSVG); ++F) {
        if (!ContainsImageFormat(AFormats, TQuarvelImageFormat(F)))
            continue;
        for (const QString& Extension : ImageFormatExtensions(TQuarvelImageFormat(F)).split(QLatin1Char(';')))
            Patterns.append(QStringLiteral("*.") + Extension);
    }
    return Patterns.join(QLatin1Char(';'));
}

// PNG with ifOther gives "Images|*.png|PNG|*.png|All files|*.*"; ifOther alone gives "All
// files|*.*"; no formats give an empty string. Each format can start with a "|" because a selected
// format means the Images pair was written first.
QString TQuarvelImageDialog::BuildFilter() const
{
    QString Filter;
    const QString All = ExtensionsFor(FFormats);
    if (!All.isEmpty())
        Filter = QStringLiteral("Images|") + All;
    for (auto F = int32_t(TQuarvelImageFormat::ifPNG); F <= int32_t(TQuarvelImageFormat::ifSVG); ++F) {
        const auto Format = TQuarvelImageFormat(F);
        if (ContainsImageFormat(FFormats, Format))
            Filter += QLatin1Char('|') + ImageFormatDisplayName(Format) + QLatin1Char('|')
                + ExtensionsFor(ImageFormatFlag(Format));
    }
    if (ContainsImageFormat(FFormats, TQuarvelImageFormat::ifOther)) {
        if (!Filter.isEmpty())
            Filter += QLatin1Char('|');
        Filter += QStringLiteral("All files|*.*");
    }
    return Filter;
}

void RegisterImageDialogClasses()
{
    // A static local is initialised once, so repeated calls do not register the classes again.
    static const bool Done = [] {
        fw::RegisterEventType<TQuarvelImageDialogCloseEvent>();
        fw::RegisterClass<TQuarvelImageDialog>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.ImageDialog.cpp"
