#pragma once
// The platform services components ask for: message boxes, the open-file dialog, opening a URL,
// the state of the mouse and keyboard, and the screen's size. Each one is a small interface with a
// Qt implementation installed by default; tests install fakes through the setters, and passing
// nullptr to a setter puts the Qt implementation back.

#include "framework/Classes.h"
#include "framework/Types.h"

#include <QFlags>
#include <QStringList>

#include <memory>

class QUrl;

namespace fw {

// ---------------------------------------------------------------- modal results

/// The result of a modal form or dialog. The values are the original's: zero means "still open".
using TModalResult = int32_t;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrClose = 8;
inline constexpr TModalResult mrHelp = 9;
inline constexpr TModalResult mrTryAgain = 10;
inline constexpr TModalResult mrContinue = 11;
inline constexpr TModalResult mrAll = mrContinue + 1;
inline constexpr TModalResult mrNoToAll = mrAll + 1;
inline constexpr TModalResult mrYesToAll = mrNoToAll + 1;

// ---------------------------------------------------------------- message boxes

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
using enum TMsgDlgType;

enum class TMsgDlgBtn : uint32_t {
    mbYes = 0x1,
    mbNo = 0x2,
    mbOK = 0x4,
    mbCancel = 0x8,
    mbAbort = 0x10,
    mbRetry = 0x20,
    mbIgnore = 0x40,
    mbAll = 0x80,
    mbNoToAll = 0x100,
    mbYesToAll = 0x200,
    mbHelp = 0x400,
    mbClose = 0x800,
};
using enum TMsgDlgBtn;
Q_DECLARE_FLAGS(TMsgDlgButtons, TMsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMsgDlgButtons)

/// The modal result a message-box button stands for (mbOK -> mrOk, mbYesToAll -> mrYesToAll).
TModalResult ModalResultOfButton(TMsgDlgBtn Button);

class IMessageBoxService {
public:
    virtual ~IMessageBoxService() = default;
    virtual void ShowMessage(const QString& Text) = 0;
    /// Shows a message with the given buttons and returns the modal result of the one chosen
    /// (mrCancel, or mrNone when no button stands for cancelling, if the box is dismissed).
    virtual TModalResult MessageDlg(
        const QString& Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton)
        = 0;
};

IMessageBoxService& MessageBoxService();
void SetMessageBoxService(std::unique_ptr<IMessageBoxService> Service);

void ShowMessage(const QString& Text);
TModalResult MessageDlg(
    const QString& Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton = mbOK);

// ---------------------------------------------------------------- open-file dialog

enum class TOpenOption : uint32_t {
    ofReadOnly = 0x1,
    ofOverwritePrompt = 0x2,
    ofHideReadOnly = 0x4,
    ofNoChangeDir = 0x8,
    ofShowHelp = 0x10,
    ofNoValidate = 0x20,
    ofAllowMultiSelect = 0x40,
    ofExtensionDifferent = 0x80,
    ofPathMustExist = 0x100,
    ofFileMustExist = 0x200,
    ofCreatePrompt = 0x400,
    ofShareAware = 0x800,
    ofNoReadOnlyReturn = 0x1000,
    ofNoTestFileCreate = 0x2000,
    ofNoNetworkButton = 0x4000,
    ofNoLongNames = 0x8000,
    ofOldStyleDialog = 0x10000,
    ofNoDereferenceLinks = 0x20000,
    ofEnableIncludeNotify = 0x40000,
    ofEnableSizing = 0x80000,
    ofDontAddToRecent = 0x100000,
    ofForceShowHidden = 0x200000,
};
using enum TOpenOption;
Q_DECLARE_FLAGS(TOpenOptions, TOpenOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TOpenOptions)

/// Converts a filter in the framework's form, "Images|*.png;*.jpg|All files|*.*", into Qt's name
/// filters, one per pair: {"Images (*.png *.jpg)", "All files (*.*)"}. A pair without a mask is
/// left out, so a malformed filter yields fewer entries, never an error.
QStringList ConvertFilterToQt(const QString& Filter);

/// What an open-file dialog is asked to show, and what it answers.
struct TOpenDialogRequest {
    QString Title;
    QStringList NameFilters; ///< Qt name filters, already converted
    int32_t FilterIndex = 1; ///< 1-based, into NameFilters; updated to the filter the user chose
    QString DefaultExt; ///< without the dot
    QString InitialDir;
    QString FileName; ///< the initial name in, the chosen one out
    QStringList Files; ///< every chosen file (several with ofAllowMultiSelect)
    TOpenOptions Options;
};

class IOpenDialogService {
public:
    virtual ~IOpenDialogService() = default;
    /// Runs the dialog; true when the user chose a file, with Request's out fields filled.
    virtual bool Execute(TOpenDialogRequest& Request) = 0;
};

IOpenDialogService& OpenDialogService();
void SetOpenDialogService(std::unique_ptr<IOpenDialogService> Service);

/// The open-file dialog component. Execute shows it through the open-dialog service.
class TOpenDialog : public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(QString Filter READ Filter WRITE SetFilter)
    Q_PROPERTY(int32_t FilterIndex READ FilterIndex WRITE SetFilterIndex)
    Q_PROPERTY(QString DefaultExt READ DefaultExt WRITE SetDefaultExt)
    Q_PROPERTY(QString InitialDir READ InitialDir WRITE SetInitialDir)
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
public:
    explicit TOpenDialog(TComponent* AOwner);

    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value) { FTitle = Value; }
    /// Pairs of description and masks separated by '|', masks separated by ';'. By default empty.
    const QString& Filter() const { return FFilter; }
    void SetFilter(const QString& Value) { FFilter = Value; }
    /// 1-based index of the filter shown first; after Execute, the one the user chose. By default 1.
    int32_t FilterIndex() const { return FFilterIndex; }
    void SetFilterIndex(int32_t Value) { FFilterIndex = Value; }
    /// Appended (without its dot) to a typed name that has no extension.
    const QString& DefaultExt() const { return FDefaultExt; }
    void SetDefaultExt(const QString& Value) { FDefaultExt = Value; }
    const QString& InitialDir() const { return FInitialDir; }
    void SetInitialDir(const QString& Value) { FInitialDir = Value; }
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& Value) { FFileName = Value; }
    const QStringList& Files() const { return FFiles; }
    /// By default ofHideReadOnly and ofEnableSizing, as in the original.
    TOpenOptions Options() const { return FOptions; }
    void SetOptions(TOpenOptions Value) { FOptions = Value; }

    /// Shows the dialog; true when a file was chosen (FileName, Files and FilterIndex updated).
    virtual bool Execute();

private:
    QString FTitle;
    QString FFilter;
    int32_t FFilterIndex = 1;
    QString FDefaultExt;
    QString FInitialDir;
    QString FFileName;
    QStringList FFiles;
    TOpenOptions FOptions = TOpenOptions(ofHideReadOnly) | ofEnableSizing;
};

// ---------------------------------------------------------------- opening URLs

/// Hands an already vetted URL to the desktop. The default goes through QDesktopServices.
class IOpenURLService {
public:
    virtual ~IOpenURLService() = default;
    virtual bool OpenURL(const QUrl& URL) = 0;
};

IOpenURLService& OpenURLService();
void SetOpenURLService(std::unique_ptr<IOpenURLService> Service);

/// True when URL parses and its scheme is http, https (both with a host) or mailto: the only
/// links this program hands to the desktop.
bool IsOpenableURL(const QString& URL);
/// Opens an http, https or mailto link with the desktop's handler and returns whether that worked.
/// Any other scheme (file, javascript, ftp, custom handlers) and anything unparsable is refused
/// with false and nothing is started: links come from content, and must not run programs.
bool OpenURL(const QString& URL);

// ---------------------------------------------------------------- opening files

/// Opens a local file with the application the desktop associates with it (the shell's "open").
/// The default goes through QDesktopServices and answers false where the desktop has no handler.
class IOpenFileService {
public:
    virtual ~IOpenFileService() = default;
    virtual bool OpenFile(const QString& FileName) = 0;
};

IOpenFileService& OpenFileService();
void SetOpenFileService(std::unique_ptr<IOpenFileService> Service);

// ---------------------------------------------------------------- input state and screen

/// The state of the pointer and keyboard at this moment, outside any event.
class IInputStateService {
public:
    virtual ~IInputStateService() = default;
    /// The pointer position in screen coordinates.
    virtual TPointF GetMousePos() = 0;
    virtual bool IsLeftButtonDown() = 0;
    virtual bool IsRightButtonDown() = 0;
    virtual bool IsMiddleButtonDown() = 0;
    virtual bool IsShiftDown() = 0;
    virtual bool IsCtrlDown() = 0;
    virtual bool IsAltDown() = 0;
};

IInputStateService& InputStateService();
void SetInputStateService(std::unique_ptr<IInputStateService> Service);

class IScreenService {
public:
    virtual ~IScreenService() = default;
    /// The primary screen's size in device-independent pixels; empty when there is no screen.
    virtual TSizeF GetScreenSize() = 0;
    /// The part of the primary screen not taken by panels and docks.
    virtual TRectF GetWorkAreaRect() = 0;
    virtual float GetScreenScale() = 0;
};

IScreenService& ScreenService();
void SetScreenService(std::unique_ptr<IScreenService> Service);

} // namespace fw
