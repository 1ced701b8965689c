/*
 * Puts the desktop behind small replaceable services and gives the rest of the program free
 * functions and a dialog component that call them. Each service lives in its own slot, which holds
 * an installed replacement or builds the Qt one on first request. A call such as MessageDlg or
 * TOpenDialog::Execute asks the slot for its service each time, so a replacement takes effect from
 * the next call. Text that needs converting or checking, such as filters and links, is handled
 * before it reaches a service, so replacements see the same prepared values as the Qt classes.
 */
#include "framework/Platform.h"

#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include <optional>

namespace fw {

namespace {

// ---------------------------------------------------------------- Qt implementations

struct TButtonMap {
    TMsgDlgBtn Button;
    QMessageBox::StandardButton Qt;
};

// MessageDlg finds buttons only through this table, so a new TMsgDlgBtn flag needs a row here as
// well as a case in ModalResultOfButton. Without a row the flag is skipped, and a box asking for
// nothing else would show just OK.
constexpr TButtonMap ButtonMap[] = {
    { mbYes, QMessageBox::Yes },
    { mbNo, QMessageBox::No },
    { mbOK, QMessageBox::Ok },
    { mbCancel, QMessageBox::Cancel },
    { mbAbort, QMessageBox::Abort },
    { mbRetry, QMessageBox::Retry },
    { mbIgnore, QMessageBox::Ignore },
    { mbAll, QMessageBox::YesToAll },
    { mbNoToAll, QMessageBox::NoToAll },
    { mbYesToAll, QMessageBox::YesToAll },
    { mbHelp, QMessageBox::Help },
    { mbClose, QMessageBox::Close },
};

QMessageBox::Icon IconOf(TMsgDlgType DlgType)
{
    switch (DlgType) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    case mtCustom:
        break;
    }
    // mtCustom ends up here, so the box is shown without an icon.
    return QMessageBox::NoIcon;
}

class TQtMessageBoxService final : public IMessageBoxService {
public:
    void ShowMessage(const QString& Text) override
    {
        QMessageBox Box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), Text, QMessageBox::Ok);
        Box.exec();
    }

    // Adds a button for each requested flag, noting the button's pointer beside its modal result,
    // and after the box closes looks up the clicked pointer. Asking for mbYes and mbNo gives two
    // pairs, and a click on No returns mrNo (7). A DefaultButton that is not among Buttons is
    // never matched, which leaves the choice of default to Qt.
    TModalResult MessageDlg(
        const QString& Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton) override
    {
        QMessageBox Box(IconOf(DlgType), QGuiApplication::applicationDisplayName(), Text);
        // mbAll has no Qt button of its own, so it gets a custom one that remembers its result.
        QList<std::pair<QAbstractButton*, TModalResult>> Results;
        for (const TButtonMap& M : ButtonMap) {
            if (!Buttons.testFlag(M.Button))
                continue;
            QAbstractButton* B
                = M.Button == mbAll ? Box.addButton(QObject::tr("All"), QMessageBox::AcceptRole) : Box.addButton(M.Qt);
            // Keeping the pointer rather than relying on the value exec() returns lets standard
            // and custom buttons be handled alike, since a custom button has no standard code to
            // translate.
            Results.append({ B, ModalResultOfButton(M.Button) });
            if (M.Button == DefaultButton)
                Box.setDefaultButton(qobject_cast<QPushButton*>(B));
        }
        // An empty set of buttons still yields a box the user can answer, with OK returning mrOk.
        if (Results.isEmpty())
            Results.append({ Box.addButton(QMessageBox::Ok), mrOk });
        Box.exec();
        for (const auto& [B, Result] : Results)
            if (Box.clickedButton() == B)
                return Result;
        // Reached when the box closed without one of the listed buttons being clicked.
        return Buttons.testFlag(mbCancel) ? mrCancel : mrNone;
    }
};

class TQtOpenDialogService final : public IOpenDialogService {
public:
    // Sets up the dialog from Request and writes back only after the user accepts, so a cancelled
    // dialog leaves Request as it was.
    bool Execute(TOpenDialogRequest& Request) override
    {
        QFileDialog Dialog(nullptr, Request.Title, Request.InitialDir);
        Dialog.setAcceptMode(QFileDialog::AcceptOpen);
        Dialog.setFileMode(
            Request.Options.testFlag(ofAllowMultiSelect) ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        if (!Request.NameFilters.isEmpty()) {
            Dialog.setNameFilters(Request.NameFilters);
            // Brings the 1-based index into range before it is used as a subscript: with three
            // filters, 0 becomes 1 and 9 becomes 3. The enclosing test for an empty list matters
            // here too, because std::clamp needs its upper bound to be no less than its lower one.
            const int32_t Index = std::clamp<int32_t>(Request.FilterIndex, 1, int32_t(Request.NameFilters.size()));
            Dialog.selectNameFilter(Request.NameFilters[Index - 1]);
        }
        Dialog.setDefaultSuffix(Request.DefaultExt);
        // Adds the flag to the dialog's current filter instead of replacing it, so the kinds of
        // entries already listed stay visible.
        if (Request.Options.testFlag(ofForceShowHidden))
            Dialog.setFilter(Dialog.filter() | QDir::Hidden);
        if (!Request.FileName.isEmpty())
            Dialog.selectFile(Request.FileName);
        if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
            return false;
        Request.Files = Dialog.selectedFiles();
        Request.FileName = Request.Files.first();
        // indexOf gives -1 when the selected filter is not in the list, for instance when no
        // filters were passed; FilterIndex then keeps its old value. Otherwise the position is
        // turned back into a 1-based index.
        const qsizetype Chosen = Request.NameFilters.indexOf(Dialog.selectedNameFilter());
        if (Chosen >= 0)
            Request.FilterIndex = int32_t(Chosen) + 1;
        return true;
    }
};

class TQtOpenURLService final : public IOpenURLService {
public:
    bool OpenURL(const QUrl& URL) override { return QDesktopServices::openUrl(URL); }
};

class TQtOpenFileService final : public IOpenFileService {
public:
    bool OpenFile(const QString& FileName) override
    {
        // A relative name is resolved against the process's current directory first. Building the
        // URL with fromLocalFile keeps characters such as # or % part of the file name instead of
        // URL syntax.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(FileName).absoluteFilePath()));
    }
};

class TQtInputStateService final : public IInputStateService {
public:
    TPointF GetMousePos() override
    {
        const QPoint P = QCursor::pos();
        return { float(P.x()), float(P.y()) };
    }
    bool IsLeftButtonDown() override { return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton); }
    bool IsRightButtonDown() override { return QGuiApplication::mouseButtons().testFlag(Qt::RightButton); }
    bool IsMiddleButtonDown() override { return QGuiApplication::mouseButtons().testFlag(Qt::MiddleButton); }
    bool IsShiftDown() override { return Modifiers().testFlag(Qt::ShiftModifier); }
    bool IsCtrlDown() override { return Modifiers().testFlag(Qt::ControlModifier); }
    bool IsAltDown() override { return Modifiers().testFlag(Qt::AltModifier); }

private:
    // Queries the window system for the modifier state instead of using the one Qt remembers from
    // its last event, so the answer holds even when no key event has reached the program.
    static Qt::KeyboardModifiers Modifiers() { return QGuiApplication::queryKeyboardModifiers(); }
};

class TQtScreenService final : public IScreenService {
public:
    TSizeF GetScreenSize() override
    {
        const QScreen* S = QGuiApplication::primaryScreen();
        return S ? TSizeF(float(S->geometry().width()), float(S->geometry().height())) : TSizeF();
    }
    TRectF GetWorkAreaRect() override
    {
        const QScreen* S = QGuiApplication::primaryScreen();
        if (!S)
            return {};
        const QRect R = S->availableGeometry();
        // QRect::right() is left + width - 1, so the edges are computed from the width and height
        // instead: left 0 and width 1920 give 1920, not 1919.
        return { float(R.left()), float(R.top()), float(R.left() + R.width()), float(R.top() + R.height()) };
    }
    float GetScreenScale() override
    {
        const QScreen* S = QGuiApplication::primaryScreen();
        // Without a screen the scale is 1 rather than 0, so callers can multiply or divide by it.
        return S ? float(S->devicePixelRatio()) : 1.0f;
    }
};

/// One replaceable service: the installed one, or the Qt default made on first use.
template <class I, class Default> class TServiceSlot {
public:
    // Builds the default when the slot is empty, which is the case at start and after
    // Set(nullptr). The reference stays valid until the next Set that replaces the object, so
    // fetch it for each use rather than storing it.
    I& Get()
    {
        if (!FService)
            FService = std::make_unique<Default>();
        return *FService;
    }
    void Set(std::unique_ptr<I> Service) { FService = std::move(Service); }

private:
    std::unique_ptr<I> FService;
};

// The slots start empty, so no service object is constructed during static initialisation.
TServiceSlot<IMessageBoxService, TQtMessageBoxService> MessageBoxSlot;
TServiceSlot<IOpenDialogService, TQtOpenDialogService> OpenDialogSlot;
TServiceSlot<IOpenURLService, TQtOpenURLService> OpenURLSlot;
TServiceSlot<IOpenFileService, TQtOpenFileService> OpenFileSlot;
TServiceSlot<IInputStateService, TQtInputStateService> InputStateSlot;
TServiceSlot<IScreenService, TQtScreenService> ScreenSlot;

} // namespace

// ---------------------------------------------------------------- message boxes

TModalResult ModalResultOfButton(TMsgDlgBtn Button)
{
    // Expects exactly one flag. Zero or a combination of flags matches no case and gives mrNone.
    switch (Button) {
    case mbYes:
        return mrYes;
    case mbNo:
        return mrNo;
    case mbOK:
        return mrOk;
    case mbCancel:
        return mrCancel;
    case mbAbort:
        return mrAbort;
    case mbRetry:
        return mrRetry;
    case mbIgnore:
        return mrIgnore;
    case mbAll:
        return mrAll;
    case mbNoToAll:
        return mrNoToAll;
    case mbYesToAll:
        return mrYesToAll;
    case mbHelp:
        return mrHelp;
    case mbClose:
        return mrClose;
    }
    return mrNone;
}

IMessageBoxService& MessageBoxService()
{
    return MessageBoxSlot.Get();
}
void SetMessageBoxService(std::unique_ptr<IMessageBoxService> Service)
{
    MessageBoxSlot.Set(std::move(Service));
}

void ShowMessage(const QString& Text)
{
    MessageBoxService().ShowMessage(Text);
}

TModalResult MessageDlg(const QString& Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton)
{
    return MessageBoxService().MessageDlg(Text, DlgType, Buttons, DefaultButton);
}

// ---------------------------------------------------------------- open-file dialog

IOpenDialogService& OpenDialogService()
{
    return OpenDialogSlot.Get();
}
void SetOpenDialogService(std::unique_ptr<IOpenDialogService> Service)
{
    OpenDialogSlot.Set(std::move(Service));
}

// Splits at '|' and takes the parts two at a time as description and masks. "Images|*.png;
// *.jpg|Docs" has three parts: the first two give "Images (*.png *.jpg)", and the loop stops at I
// = 2 because "Docs" has no partner. An empty filter splits into one empty part and yields an
// empty list.
QStringList ConvertFilterToQt(const QString& Filter)
{
    QStringList Result;
    const QStringList Parts = Filter.split(QLatin1Char('|'));
    for (qsizetype I = 0; I + 1 < Parts.size(); I += 2) {
        QStringList Masks;
        for (const QString& Mask : Parts[I + 1].split(QLatin1Char(';')))
            if (!Mask.trimmed().isEmpty())
                Masks.append(Mask.trimmed());
        if (Masks.isEmpty())
            continue;
        QString Description = Parts[I].trimmed();
        // A pair with masks but no description shows its masks as the label: "|*.txt" becomes
        // "*.txt (*.txt)".
        if (Description.isEmpty())
            Description = Masks.join(QLatin1Char(' '));
        // Both arguments go in through one arg call, so a "%2" inside a description is kept as
        // text instead of being replaced.
        Result.append(QStringLiteral("%1 (%2)").arg(Description, Masks.join(QLatin1Char(' '))));
    }
    return Result;
}

TOpenDialog::TOpenDialog(TComponent* AOwner)
    : TComponent(AOwner)
{
}

bool TOpenDialog::Execute()
{
    // The service works on this copy, and the component's fields are updated only on success;
    // after a cancel they keep their earlier values, whatever the service did to the request.
    TOpenDialogRequest Request;
    Request.Title = FTitle;
    Request.NameFilters = ConvertFilterToQt(FFilter);
    Request.FilterIndex = FFilterIndex;
    // Accepts the extension with or without its leading dot: ".txt" and "txt" both pass "txt".
    Request.DefaultExt = FDefaultExt.startsWith(QLatin1Char('.')) ? FDefaultExt.mid(1) : FDefaultExt;
    Request.InitialDir = FInitialDir;
    Request.FileName = FFileName;
    Request.Options = FOptions;
    if (!OpenDialogService().Execute(Request))
        return false;
    FFileName = Request.FileName;
    // A service may fill in FileName alone; Files then still holds that one name.
    FFiles = Request.Files.isEmpty() ? QStringList { Request.FileName } : Request.Files;
    FFilterIndex = Request.FilterIndex;
    return true;
}

// ---------------------------------------------------------------- opening URLs

IOpenURLService& OpenURLService()
{
    return OpenURLSlot.Get();
}
void SetOpenURLService(std::unique_ptr<IOpenURLService> Service)
{
    OpenURLSlot.Set(std::move(Service));
}

IOpenFileService& OpenFileService()
{
    return OpenFileSlot.Get();
}
void SetOpenFileService(std::unique_ptr<IOpenFileService> Service)
{
    OpenFileSlot.Set(std::move(Service));
}

namespace {

/// Parses URL strictly and keeps it only when it is a link we are willing to hand to the desktop.
std::optional<QUrl> VetURL(const QString& Text)
{
    // Strict mode rejects malformed text instead of repairing it; only surrounding whitespace is
    // forgiven.
    const QUrl URL(Text.trimmed(), QUrl::StrictMode);
    // A URL without a scheme counts as relative, so a bare host name is refused rather than
    // guessed to be a web link.
    if (!URL.isValid() || URL.isRelative())
        return std::nullopt;
    const QString Scheme = URL.scheme().toLower();
    if (Scheme == QLatin1String("http") || Scheme == QLatin1String("https")) {
        if (URL.host().isEmpty())
            return std::nullopt;
        return URL;
    }
    // A mailto link has no host; its recipient is the path, so "mailto:?subject=x" is refused.
    if (Scheme == QLatin1String("mailto")) {
        if (URL.path().isEmpty())
            return std::nullopt;
        return URL;
    }
    return std::nullopt;
}

} // namespace

bool IsOpenableURL(const QString& URL)
{
    // Uses the same check as OpenURL, so a link reported as openable is not refused there for its
    // form.
    return VetURL(URL).has_value();
}

bool OpenURL(const QString& URL)
{
    const std::optional<QUrl> Vetted = VetURL(URL);
    if (!Vetted)
        return false;
    // Passes on the parsed URL that was checked, not the text, so nothing is parsed a second time
    // with other rules.
    return OpenURLService().OpenURL(*Vetted);
}

// ---------------------------------------------------------------- input state and screen

IInputStateService& InputStateService()
{
    return InputStateSlot.Get();
}
void SetInputStateService(std::unique_ptr<IInputStateService> Service)
{
    InputStateSlot.Set(std::move(Service));
}

IScreenService& ScreenService()
{
    return ScreenSlot.Get();
}
void SetScreenService(std::unique_ptr<IScreenService> Service)
{
    ScreenSlot.Set(std::move(Service));
}

} // namespace fw

#include "moc_Platform.cpp"
