#pragma once
// What every dialog of the suite shares: the description of one dialog button, the icon, button
// set and result enumerations, and the step that turns a description into an advanced button.

#include "controls/Quarvel.ButtonStyle.h"
#include "framework/Classes.h"
#include "framework/Event.h"

#include <QList>
#include <QString>

#include <functional>

namespace Quarvel {

class TQuarvelAdvancedButton;

class TQuarvelImageSettings;

// A published property of these types names them Quarvel::DialogButtonEnums::…, so that moc links
// the namespace's meta-object and the streams know the names.
inline namespace DialogButtonEnums {
Q_NAMESPACE

enum class TQuarvelMessageIcon : uint8_t { miNone, miInformation, miWarning, miError, miQuestion, miCustom };
Q_ENUM_NS(TQuarvelMessageIcon)

enum class TQuarvelMessageButtons : uint8_t {
    mbOK,
    mbCancel,
    mbOKCancel,
    mbYesNo,
    mbYesNoCancel,
    mbYesNoCustom,
    mbAbortRetryIgnore,
    mbRetryCancel,
    mbNone
};
Q_ENUM_NS(TQuarvelMessageButtons)

/// The ordinals are kept in a dialog button's Tag.
enum class TQuarvelMessageResult : uint8_t {
    mrNone,
    mrOK,
    mrCancel,
    mrYes,
    mrNo,
    mrCustom,
    mrAbort,
    mrRetry,
    mrIgnore
};
Q_ENUM_NS(TQuarvelMessageResult)

} // namespace DialogButtonEnums

using TQuarvelMessageResultProc = std::function<void(TQuarvelMessageResult)>;

/// The description of one dialog button. A dialog borrows it while open: the button it makes keeps
/// the configuration in its TagObject, so the configuration must outlive the open dialog.
class TQuarvelDialogButtonConfig : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle ButtonStyle READ ButtonStyle WRITE SetButtonStyle)
    Q_CLASSINFO("default:ButtonStyle", "bsPrimary")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonSize ButtonSize READ ButtonSize WRITE SetButtonSize)
    Q_CLASSINFO("default:ButtonSize", "bsDefault")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonLayout ButtonLayout READ ButtonLayout WRITE SetButtonLayout)
    Q_CLASSINFO("default:ButtonLayout", "blTextOnly")
    Q_PROPERTY(Quarvel::TQuarvelImageSettings* ImageSettings READ ImageSettings WRITE SetImageSettings)
public:
    TQuarvelDialogButtonConfig();
    ~TQuarvelDialogButtonConfig() override;
    /// From another configuration: the four plain values and the image settings (which notify
    /// once), then one more OnChange; the events stay this configuration's own.
    void Assign(fw::TPersistent* Source) override;

    /// By default empty.
    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    /// By default bsPrimary.
    TQuarvelButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TQuarvelButtonStyle Value);
    /// By default bsDefault.
    TQuarvelButtonSize ButtonSize() const { return FButtonSize; }
    void SetButtonSize(TQuarvelButtonSize Value);
    /// By default blTextOnly.
    TQuarvelButtonLayout ButtonLayout() const { return FButtonLayout; }
    void SetButtonLayout(TQuarvelButtonLayout Value);
    /// Owned; the setter copies the given settings. Their changes are reported as OnChange.
    TQuarvelImageSettings* ImageSettings() const { return FImageSettings.get(); }
    void SetImageSettings(TQuarvelImageSettings* Value);

    /// Called with the dialog button as Sender when that button is clicked.
    fw::TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(const fw::TNotifyEvent& Value) { FOnClick = Value; }
    /// Called with the configuration as Sender after every change.
    fw::TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const fw::TNotifyEvent& Value) { FOnChange = Value; }

private:
    void Changed();
    void ImageSettingsChanged(fw::TObject* Sender);

    QString FText;
    TQuarvelButtonStyle FButtonStyle = TQuarvelButtonStyle::bsPrimary;
    TQuarvelButtonSize FButtonSize = TQuarvelButtonSize::bsDefault;
    TQuarvelButtonLayout FButtonLayout = TQuarvelButtonLayout::blTextOnly;
    std::unique_ptr<TQuarvelImageSettings> FImageSettings;
    fw::TNotifyEvent FOnClick;
    fw::TNotifyEvent FOnChange;
};

/// One button of a button set: its default caption and its result.
struct TQuarvelMessageButtonDef {
    QString Caption;
    TQuarvelMessageResult Result;
};

/// The buttons of a set, left to right; mbNone (or a value outside the set) gives none.
QList<TQuarvelMessageButtonDef> GetMessageButtonDefs(TQuarvelMessageButtons Buttons);

enum class TApplyButtonSize : uint8_t { No, Yes };

/// Copies a configuration into a dialog button (text, style, layout, image settings and, when
/// asked, size) and keeps it in the button's TagObject; Result goes to the Tag.
void ApplyDialogButtonConfig(
    TQuarvelAdvancedButton* Button, TQuarvelDialogButtonConfig* Config, int64_t Result, TApplyButtonSize ApplySize);

} // namespace Quarvel
