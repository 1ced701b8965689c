/*
 * Copies a player's profile between a page of stock controls and an enciphered settings store, and
 * shows the state of push registration in a label. The constructor fetches the controls from the
 * stored form and hands the store its key; Initialise then names the file that saving and loading
 * work on. Saving writes the controls to dotted paths such as player.name and then writes the
 * file, while loading reads the same paths back, so both must agree on path and value type. The
 * memo is refilled from the store, not from the controls, so it lists what is kept rather than
 * what is being typed.
 */
#include "demo/Frame_FormsSettings.h"

#include "demo/FrameParts.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "core/Quarvel.Controls.h"
#include "demo/untSupport.h"
#include "framework/DateUtils.h"
#include "framework/FormStreams.h"
#include "framework/Strings.h"
#include "framework/SysUtils.h"
#include "media/JQZ.SettingsStore.h"
#include "media/Quarvel.PushNotification.h"

#include <QFileInfo>
#include <QStandardPaths>

using namespace Quarvel;

const QString TFR_FormsSettings::SettingsFileName = QStringLiteral("QuarvelDemo.settings");
const char* const TFR_FormsSettings::SettingsKeyVariable = "QUARVEL_DEMO_SETTINGS_KEY";
const QString TFR_FormsSettings::DefaultSettingsKey = QStringLiteral("Oaken-Tally-Profile-Words");

namespace {

void FormsSettingsToast(const QString& Message, TToastStyle Style, TToastIconType Icon)
{
    ShowDemoToast(Message, Style, Icon, TToastPosition::tpTopCenter);
}

// The framework's own exceptions hold their message as a QString, which is taken unchanged. For
// other types the cast gives null and the bytes of what() are read as UTF-8.
QString FormsSettingsMessage(const std::exception& E)
{
    if (const auto* Own = dynamic_cast<const fw::Exception*>(&E))
        return Own->Message();
    return QString::fromUtf8(E.what());
}

} // namespace

TFR_FormsSettings::TFR_FormsSettings(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    // Must come before the lookups below, which find by name the parts that the stored form
    // creates.
    fw::InitInheritedComponent(this);
    FStore = StoredPart<TSettingsStore>(this, "SettingsStore1");
    FPush = StoredPart<TQuarvelPushNotification>(this, "PushNotification1");
    FName = StoredPart<TQuarvelEdit>(this, "edtName");
    FDateOfBirth = StoredPart<TQuarvelDateEdit>(this, "deDOB");
    FAverage = StoredPart<TQuarvelNumberBox>(this, "nbAverage");
    FGames = StoredPart<TQuarvelSpinBox>(this, "sbGames");
    FClub = StoredPart<TQuarvelComboEdit>(this, "ceClub");
    FColour = StoredPart<TQuarvelColorComboBox>(this, "ccbColour");
    FRight = StoredPart<TQuarvelRadioButton>(this, "rbRight");
    FLeft = StoredPart<TQuarvelRadioButton>(this, "rbLeft");
    FReminders = StoredPart<TQuarvelSwitch>(this, "swReminders");
    FVolume = StoredPart<TQuarvelTrackBar>(this, "tbVolume");
    FFormat = StoredPart<TQuarvelListBox>(this, "lbFormat");
    FSettings = StoredPart<TQuarvelMemo>(this, "memSettings");
    FSettingsFile = StoredPart<TQuarvelLabel>(this, "lblSettingsFile");
    FPushStatus = StoredPart<TQuarvelLabel>(this, "lblPushStatus");
    // The key is a setting of the program, not part of its stored form.
    FStore->SetEncryptionKey(SettingsKey());
}

QString TFR_FormsSettings::SettingsKey()
{
    // An unset variable comes back as a null string, for which isEmpty also holds, so one test
    // covers both unset and empty.
    const QString Configured = qEnvironmentVariable(SettingsKeyVariable);
    return Configured.isEmpty() ? DefaultSettingsKey : Configured;
}

void TFR_FormsSettings::Initialise()
{
    // Later visits end here, so the page keeps its edits and its push status. The flag is set
    // before the work, so an exception further down does not make the next visit start over.
    if (FInitialised)
        return;
    FInitialised = true;
    const QString FileName
        = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u'/' + SettingsFileName;
    FStore->SetFileName(FileName);
    FSettingsFile->SetText(QStringLiteral("File: ") + FileName);
    // A damaged file, or one written under another key, must not keep the page from being built:
    // the store keeps its empty tree and the page says what went wrong.
    if (QFileInfo::exists(FileName))
        LoadStoreFile();
    // Only the memo is filled from the loaded store; the controls keep their present values until
    // Load settings is pressed.
    ShowSettings();
    FPushStatus->SetText(FPush->IsSupported() ? QStringLiteral("Status: supported, not yet registered")
                                              : QStringLiteral("Status: not supported on this platform"));
}

bool TFR_FormsSettings::LoadStoreFile()
{
    try {
        FStore->LoadFromFile();
        return true;
    } catch (const std::exception& E) {
        FormsSettingsToast(FormsSettingsMessage(E), TToastStyle::tsWarning, TToastIconType::itWarning);
        return false;
    }
}

void TFR_FormsSettings::ShowSettings()
{
    fw::TStrings* Lines = FSettings->Lines();
    // Clearing and refilling count as one change to the memo up to the matching EndUpdate, which
    // every path added here must still reach.
    Lines->BeginUpdate();
    Lines->Clear();
    // The outer call lists the groups and the inner one the names within a group: player and club
    // give the path player.club. Names nested deeper are not walked.
    for (const QString& Group : FStore->GetKeys(QString())) {
        for (const QString& Name : FStore->GetKeys(Group)) {
            const QString Path = Group + u'.' + Name;
            // The three-argument arg fills its places in a single pass, so a value that itself
            // contains %1 is shown as typed; chained calls would replace inside it.
            Lines->Add(QStringLiteral("%1.%2 = %3").arg(Group, Name, FormatSettingValue(Path)));
        }
    }
    if (Lines->Count() == 0)
        Lines->Add(QStringLiteral("(empty - press Save settings)"));
    Lines->EndUpdate();
}

QString TFR_FormsSettings::FormatSettingValue(const QString& Path) const
{
    // The kind of value is worked out from how the reads answer, so the order matters: text first,
    // then the number test, and Boolean only for what fails both.
    const QString Text = FStore->ReadString(Path, QString());
    if (!Text.isEmpty())
        return u'\'' + Text + u'\'';
    // A value that is no number reads as each default in turn. An empty string lands here too
    // and shows as False, as it always has.
    if (FStore->ReadFloat(Path, 0) != FStore->ReadFloat(Path, 1))
        return FStore->ReadBoolean(Path, false) ? QStringLiteral("True") : QStringLiteral("False");
    // Both reads agreed, so the value is a number: a stored 42.5 reads as 42.5 whichever default
    // is passed.
    return fw::FloatToStr(FStore->ReadFloat(Path, 0));
}

void TFR_FormsSettings::btnSaveSettingsClick(fw::TObject* /*Sender*/)
{
    FStore->WriteString(QStringLiteral("player.name"), FName->Text());
    FStore->WriteDateTime(QStringLiteral("player.dateOfBirth"), FDateOfBirth->Date());
    FStore->WriteFloat(QStringLiteral("player.average"), FAverage->Value());
    // Rounded before the cast, because a cast alone cuts off the fraction: 11.9 would become 11
    // instead of 12.
    FStore->WriteInteger(QStringLiteral("player.gamesPlayed"), int32_t(fw::Round(FGames->Value())));
    FStore->WriteString(QStringLiteral("player.club"), FClub->Text());
    // Going through uint32_t keeps an opaque colour positive: 0xFFFF0000 is stored as 4294901760,
    // which is beyond the int32_t range and so needs the 64-bit write.
    FStore->WriteInt64(QStringLiteral("player.teamColour"), int64_t(uint32_t(FColour->Color())));
    FStore->WriteBoolean(QStringLiteral("player.rightHanded"), FRight->IsChecked());
    FStore->WriteBoolean(QStringLiteral("preferences.reminders"), FReminders->IsChecked());
    FStore->WriteInteger(QStringLiteral("preferences.volume"), int32_t(fw::Round(FVolume->Value())));
    FStore->WriteInteger(QStringLiteral("preferences.format"), FFormat->ItemIndex());
    // The list and the success toast come after this call, so an exception here never leads to a
    // message that the settings were saved.
    FStore->SaveToFile();
    ShowSettings();
    FormsSettingsToast(QStringLiteral("Settings saved (encrypted)"), TToastStyle::tsSuccess, TToastIconType::itSuccess);
}

void TFR_FormsSettings::btnLoadSettingsClick(fw::TObject* /*Sender*/)
{
    if (!QFileInfo::exists(FStore->FileName())) {
        FormsSettingsToast(QStringLiteral("Nothing saved yet - press Save settings first"), TToastStyle::tsWarning,
            TToastIconType::itWarning);
        return;
    }
    // The reads follow the load, so if it throws, no control has been changed yet.
    FStore->LoadFromFile();
    FName->SetText(FStore->ReadString(QStringLiteral("player.name"), QString()));
    FDateOfBirth->SetDate(FStore->ReadDateTime(QStringLiteral("player.dateOfBirth"), fw::Date()));
    FAverage->SetValue(FStore->ReadFloat(QStringLiteral("player.average"), 0));
    FGames->SetValue(FStore->ReadInteger(QStringLiteral("player.gamesPlayed"), 0));
    FClub->SetText(FStore->ReadString(QStringLiteral("player.club"), QString()));
    // Narrows the stored number back to the colour type, so 4294901760 becomes 0xFFFF0000 again.
    FColour->SetColor(fw::TAlphaColor(FStore->ReadInt64(QStringLiteral("player.teamColour"), 0)));
    FRight->SetIsChecked(FStore->ReadBoolean(QStringLiteral("player.rightHanded"), true));
    // Set explicitly, because a stored false only unchecks the right button and would not by
    // itself check the left one.
    FLeft->SetIsChecked(!FRight->IsChecked());
    FReminders->SetIsChecked(FStore->ReadBoolean(QStringLiteral("preferences.reminders"), false));
    // The second argument stands in for a missing key: without a stored volume the bar goes to 70,
    // whereas clearing the form sets it to 0.
    FVolume->SetValue(float(FStore->ReadInteger(QStringLiteral("preferences.volume"), 70)));
    FFormat->SetItemIndex(FStore->ReadInteger(QStringLiteral("preferences.format"), -1));
    ShowSettings();
    FormsSettingsToast(QStringLiteral("Settings loaded"), TToastStyle::tsSuccess, TToastIconType::itSuccess);
}

void TFR_FormsSettings::sbClearFormClick(fw::TObject* /*Sender*/)
{
    // Only the controls are reset. The store, its file and the memo stay as they are, which is why
    // Load settings can bring the saved values back.
    FName->SetText(QString());
    FDateOfBirth->SetDate(fw::Date());
    FAverage->SetValue(0);
    FGames->SetValue(0);
    FClub->SetText(QString());
    FColour->SetColor(0);
    FRight->SetIsChecked(true);
    FReminders->SetIsChecked(false);
    FVolume->SetValue(0);
    FFormat->SetItemIndex(-1);
    FormsSettingsToast(QStringLiteral("Form cleared - press Load settings to restore it"), TToastStyle::tsInfo,
        TToastIconType::itInfo);
}

void TFR_FormsSettings::btnPushRegisterClick(fw::TObject* /*Sender*/)
{
    // Enabled before registering. The outcome is not returned here; the handlers below put it in
    // the status label.
    FPush->SetEnabled(true);
    FPush->Register();
}

void TFR_FormsSettings::PushNotification1TokenReceived(fw::TObject* /*Sender*/, const QString& Token)
{
    // Shows at most the first 16 characters, as left returns a shorter token whole.
    FPushStatus->SetText(QStringLiteral("Status: registered, token ") + Token.left(16) + QStringLiteral("..."));
}

void TFR_FormsSettings::PushNotification1RegistrationError(fw::TObject* /*Sender*/, const QString& ErrorMessage)
{
    FPushStatus->SetText(QStringLiteral("Status: ") + ErrorMessage);
    FormsSettingsToast(ErrorMessage, TToastStyle::tsWarning, TToastIconType::itWarning);
}

void TFR_FormsSettings::PushNotification1RegistrationSuccess(fw::TObject* /*Sender*/)
{
    FPushStatus->SetText(QStringLiteral("Status: registered"));
}

#include "moc_Frame_FormsSettings.cpp"
