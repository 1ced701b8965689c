#pragma once
// The forms-and-settings page: a darts player's profile in the suite's CSS-aware stock controls,
// saved to and loaded from an enciphered settings file, a list of what the store holds, and a
// try at push registration. The stored form is demo/Frame_FormsSettings.fmx.

#include "framework/Forms.h"

#include <QString>

namespace Quarvel {
class TQuarvelColorComboBox;
class TQuarvelComboEdit;
class TQuarvelDateEdit;
class TQuarvelEdit;
class TQuarvelLabel;
class TQuarvelListBox;
class TQuarvelMemo;
class TQuarvelNumberBox;
class TQuarvelPushNotification;
class TQuarvelRadioButton;
class TQuarvelSpinBox;
class TQuarvelSwitch;
class TQuarvelTrackBar;
class TSettingsStore;
} // namespace Quarvel

class TFR_FormsSettings : public fw::TFrame {
    Q_OBJECT
public:
    explicit TFR_FormsSettings(fw::TComponent* AOwner);

    /// The file in the Documents folder that the page saves to and loads from.
    static const QString SettingsFileName;
    /// The environment variable that gives the page's file key; unset or empty, the key is
    /// DefaultSettingsKey, the one every earlier version of the page wrote its files with.
    static const char* const SettingsKeyVariable;
    static const QString DefaultSettingsKey;
    /// The key the page's store enciphers its file with.
    static QString SettingsKey();

    /// Names the file, loads what it holds into the store and lists it, on the first visit.
    Q_INVOKABLE void Initialise();

    Q_INVOKABLE void btnSaveSettingsClick(fw::TObject* Sender);
    Q_INVOKABLE void btnLoadSettingsClick(fw::TObject* Sender);
    Q_INVOKABLE void sbClearFormClick(fw::TObject* Sender);
    Q_INVOKABLE void btnPushRegisterClick(fw::TObject* Sender);
    Q_INVOKABLE void PushNotification1TokenReceived(fw::TObject* Sender, const QString& Token);
    Q_INVOKABLE void PushNotification1RegistrationError(fw::TObject* Sender, const QString& ErrorMessage);
    Q_INVOKABLE void PushNotification1RegistrationSuccess(fw::TObject* Sender);

private:
    /// Refills the memo with every two-level key of the store and its value.
    void ShowSettings();
    /// The value at Path as the memo shows it: a string in apostrophes, a number, or True/False.
    QString FormatSettingValue(const QString& Path) const;
    /// Loads the store's file; a file that cannot be read is reported in a warning toast.
    bool LoadStoreFile();

    bool FInitialised = false;

    Quarvel::TSettingsStore* FStore = nullptr;
    Quarvel::TQuarvelPushNotification* FPush = nullptr;
    Quarvel::TQuarvelEdit* FName = nullptr;
    Quarvel::TQuarvelDateEdit* FDateOfBirth = nullptr;
    Quarvel::TQuarvelNumberBox* FAverage = nullptr;
    Quarvel::TQuarvelSpinBox* FGames = nullptr;
    Quarvel::TQuarvelComboEdit* FClub = nullptr;
    Quarvel::TQuarvelColorComboBox* FColour = nullptr;
    Quarvel::TQuarvelRadioButton* FRight = nullptr;
    Quarvel::TQuarvelRadioButton* FLeft = nullptr;
    Quarvel::TQuarvelSwitch* FReminders = nullptr;
    Quarvel::TQuarvelTrackBar* FVolume = nullptr;
    Quarvel::TQuarvelListBox* FFormat = nullptr;
    Quarvel::TQuarvelMemo* FSettings = nullptr;
    Quarvel::TQuarvelLabel* FSettingsFile = nullptr;
    Quarvel::TQuarvelLabel* FPushStatus = nullptr;
};
