// The emoji picker's data and settings: the shared built-in list read from the table text, the
// picker's own list of built-in and custom emojis, the recent list and its file, the properties,
// theming from the style controller and the platform style, and the life cycle.

#include "media/Quarvel.EmojiPicker.h"
#include "media/Quarvel.EmojiData.h"

#include "core/Quarvel.Layout.h"
#include "core/Quarvel.StyleController.Link.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Edit.h"
#include "framework/FormStreams.h"
#include "framework/Messages.h"
#include "framework/Reflection.h"
#include "framework/ScrollBox.h"
#include "framework/Shapes.h"
#include "framework/Strings.h"
#include "framework/SysUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>

namespace Quarvel {

namespace {

bool EmojiIsAsciiLetter(QChar C)
{
    return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z');
}

/// "#" and an ASCII letter: what tells a category header from an entry that starts with "#".
bool EmojiIsHeaderLine(QStringView Line)
{
    // The length is tested first, as the second character is read. A keycap entry has a variation
    // selector or a combining mark after its "#", not a letter, and so is not taken for a header.
    return Line.size() >= 2 && Line[0] == u'#' && EmojiIsAsciiLetter(Line[1]);
}

QChar EmojiAsciiLower(QChar C)
{
    return (C >= u'A' && C <= u'Z') ? QChar(C.unicode() + 32) : C;
}

/// Equal when they differ only in the case of ASCII letters.
bool EmojiSameAsciiText(QStringView A, QStringView B)
{
    // With equal lengths the loop can read both texts by one index.
    if (A.size() != B.size())
        return false;
    for (qsizetype I = 0; I < A.size(); ++I)
        if (EmojiAsciiLower(A[I]) != EmojiAsciiLower(B[I]))
            return false;
    return true;
}

/// The letters, digits, "-" and "_" of a storage key: the only characters that reach a file name.
QString EmojiFilteredKey(const QString& Key)
{
    // Other characters are dropped, not replaced: "my/app.1" becomes "myapp1". Keys that differ
    // only in dropped characters therefore share one file.
    QString Out;
    for (QChar C : Key)
        if (EmojiIsAsciiLetter(C) || (C >= u'0' && C <= u'9') || C == u'-' || C == u'_')
            Out += C;
    return Out;
}

// SaveRecent puts this mark in front of the list and LoadRecent takes it off again, or it would
// become part of the first emoji.
const QByteArray EmojiUtf8Bom("\xEF\xBB\xBF");

} // namespace

// ---------------------------------------------------------------- built-in table

const QList<TQuarvelEmoji>& ParseBuiltInEmojis()
{
    // Parsed once, at the first call, and shared by all pickers from then on. The fields are views
    // into the local text, so each is copied into the entry before that text goes out of scope.
    static const QList<TQuarvelEmoji> List = [] {
        QList<TQuarvelEmoji> Out;
        const QString Text = GetBuiltInEmojiText();
        QString Category;
        for (QStringView Line : QStringView(Text).split(u'\n')) {
            if (Line.isEmpty())
                continue;
            const QList<QStringView> Fields = Line.split(u'|');
            // A header sets the category for the entries after it, up to the next header, so the
            // order of the lines in the table matters.
            if (EmojiIsHeaderLine(Line)) {
                Category = Fields[0].mid(1).toString();
                continue;
            }
            TQuarvelEmoji E;
            E.Emoji = Fields[0].toString();
            if (Fields.size() > 1)
                E.Name = Fields[1].toString();
            if (Fields.size() > 2)
                E.Keywords = Fields[2].toString();
            // Entries with fewer than four fields are accepted and take no tone.
            E.TakesSkinTone = Fields.size() > 3 && Fields[3] == u"t";
            E.Category = Category;
            Out.append(std::move(E));
        }
        return Out;
    }();
    return List;
}

QString FindBuiltInCategoryIcon(const QString& ACategory)
{
    // Reads the table text on each call and compares names without regard to ASCII case. A
    // category that is not in the table gets an empty icon.
    const QString Text = GetBuiltInEmojiText();
    for (QStringView Line : QStringView(Text).split(u'\n')) {
        if (!EmojiIsHeaderLine(Line))
            continue;
        const qsizetype Bar = Line.indexOf(u'|');
        // The name lies between "#" and the bar: in "#Food|x" the bar is at 5, so 4 characters are
        // taken from position 1.
        const QStringView Name = Line.mid(1, Bar < 0 ? -1 : Bar - 1);
        if (Bar >= 0 && EmojiSameAsciiText(Name, ACategory)) {
            const QStringView Rest = Line.mid(Bar + 1);
            const qsizetype Next = Rest.indexOf(u'|');
            return (Next < 0 ? Rest : Rest.left(Next)).toString();
        }
    }
    return {};
}

// ---------------------------------------------------------------- life cycle

TQuarvelEmojiPicker::TQuarvelEmojiPicker(fw::TComponent* AOwner)
    : fw::TControl(AOwner)
    , TQuarvelCSSClient(this, TQuarvelIndexWrite::iwGridRefresh)
    , FCustomEmojis(std::make_unique<fw::TStringList>(this))
    , FRecent(std::make_unique<fw::TStringList>(this))
{
    FCustomEmojis->SetOnChange(fw::TNotifyEvent(this, &TQuarvelEmojiPicker::CustomEmojisChanged));
    // The id is kept because the destructor needs it to end this subscription.
    FStyleChangedID = fw::TMessageManager::DefaultManager().SubscribeToMessage(
        typeid(fw::TStyleChangedMessage), fw::TMessageListenerMethod(this, &TQuarvelEmojiPicker::StyleChangedHandler));

    // The children are parts of the control and are marked as not stored, so they are not saved
    // with the form and made a second time on loading.
    FSearch = new fw::TEdit(this);
    FSearch->SetParent(this);
    FSearch->SetStored(false);
    FSearch->SetTextPrompt(FSearchPrompt);
    FSearch->SetOnChangeTracking(fw::TNotifyEvent(this, &TQuarvelEmojiPicker::SearchChangeTracking));
    FSearch->SetOnKeyDown(fw::TKeyEvent(this, &TQuarvelEmojiPicker::SearchKeyDown));

    FScroll = new fw::TVertScrollBox(this);
    FScroll->SetParent(this);
    FScroll->SetStored(false);
    FScroll->SetShowScrollBars(true);
    FScroll->SetOnViewportPositionChange(fw::TPositionChangeEvent(this, &TQuarvelEmojiPicker::ViewportChanged));

    FGrid = new TQuarvelEmojiGrid(this, this);
    FGrid->SetParent(FScroll);
    FGrid->SetStored(false);
    FGrid->SetHitTest(true);

    SetHitTest(true);
    // Comes after the children are made, because a new size runs the layout, which sets the bounds
    // of the search box and the scroll box.
    SetSize(352, 380);
    ReloadEmojis();
}

TQuarvelEmojiPicker::~TQuarvelEmojiPicker()
{
    // Subscriptions end before anything is taken down, so no style message or controller change
    // can reach a picker that is half gone.
    fw::TMessageManager::DefaultManager().Unsubscribe(typeid(fw::TStyleChangedMessage), FStyleChangedID);
    if (FStyleController) {
        FStyleController->Unsubscribe(fw::TNotifyEvent(this, &TQuarvelEmojiPicker::StyleControllerChanged));
        FStyleController = nullptr;
    }
    // The children outlive this body (the base destructor frees them): they must not call back.
    FSearch->SetOnChangeTracking(fw::TNotifyEvent());
    FSearch->SetOnKeyDown(fw::TKeyEvent());
    FScroll->SetOnViewportPositionChange(fw::TPositionChangeEvent());
    FCustomEmojis->SetOnChange(fw::TNotifyEvent());
    // Freed at once instead of through the queue as in ClosePopup. The field is cleared and the
    // notification removed first, so the freeing does not call back into this object.
    if (fw::TRectangle* Overlay = FOverlay) {
        FOverlay = nullptr;
        Overlay->RemoveFreeNotification(this);
        Overlay->Free();
    }
    if (FPopupTarget)
        FPopupTarget->RemoveFreeNotification(this);
}

bool TQuarvelEmojiPicker::IsLoading() const
{
    return ComponentState().testFlag(fw::csLoading);
}

bool TQuarvelEmojiPicker::IsDestroying() const
{
    return ComponentState().testFlag(fw::csDestroying);
}

bool TQuarvelEmojiPicker::IsDesigning() const
{
    return ComponentState().testFlag(fw::csDesigning);
}

void TQuarvelEmojiPicker::Loaded()
{
    // The setters skip their work during loading and it is made up here. The recent file comes
    // after the properties, since its name needs the storage key and its length the recent count.
    fw::TControl::Loaded();
    ReloadEmojis();
    LoadRecent();
    ApplyThemeColors();
}

void TQuarvelEmojiPicker::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    fw::TControl::Notification(AComponent, Operation);
    // These objects belong to others and may go first. Clearing the pointers here keeps later code
    // and the destructor from using a freed object.
    if (Operation != fw::opRemove || !AComponent)
        return;
    if (AComponent == FStyleController)
        FStyleController = nullptr;
    if (AComponent == FPopupTarget)
        FPopupTarget = nullptr;
    if (AComponent == FOverlay)
        FOverlay = nullptr;
}

void TQuarvelEmojiPicker::DoEmojiSelected(const QString& AEmoji)
{
    if (FOnEmojiSelected)
        FOnEmojiSelected(this, AEmoji);
}

// ---------------------------------------------------------------- the emoji list

void TQuarvelEmojiPicker::ReloadEmojis()
{
    // Setters and the custom list call this while a form is being read; Loaded calls it once at
    // the end.
    if (IsLoading())
        return;
    FEmojis.clear();
    if (FIncludeBuiltIn)
        FEmojis = ParseBuiltInEmojis();
    const QList<TQuarvelEmoji>& BuiltIn = ParseBuiltInEmojis();
    for (int32_t I = 0; I < FCustomEmojis->Count(); ++I) {
        const QString Line = FCustomEmojis->Strings(I);
        if (fw::Trim(Line).isEmpty())
            continue;
        // A custom line reads emoji, name, keywords, category. The fourth field is a category here
        // and not the tone mark of the built-in table, so this code sets no tone flag for a custom
        // emoji.
        const QStringList Fields = Line.split(u'|');
        TQuarvelEmoji E;
        E.Emoji = fw::Trim(Fields[0]);
        if (Fields.size() > 1)
            E.Name = fw::Trim(Fields[1]);
        if (Fields.size() > 2)
            E.Keywords = fw::Trim(Fields[2]);
        const QString Wanted = Fields.size() > 3 ? fw::Trim(Fields[3]) : QString();
        E.Category = FCustomCategory;
        // A custom emoji joins a built-in category under its built-in spelling, or the one
        // custom category; it never opens a category of its own name.
        if (FIncludeBuiltIn && !Wanted.isEmpty())
            for (const TQuarvelEmoji& B : BuiltIn)
                if (EmojiSameAsciiText(B.Category, Wanted)) {
                    E.Category = B.Category;
                    break;
                }
        FEmojis.append(std::move(E));
    }
    const QLocale Locale;
    // One lowered text for each emoji, at the same index, which Matches relies on. Made here so
    // that typing in the search box need not lower the whole list again, and before the rebuild,
    // which may already be filtering.
    FSearchTexts.clear();
    FSearchTexts.reserve(FEmojis.size());
    for (const TQuarvelEmoji& E : FEmojis)
        FSearchTexts.append(Locale.toLower(E.Name + u' ' + E.Keywords));
    RebuildGrid();
}

void TQuarvelEmojiPicker::AddEmoji(
    const QString& AEmoji, const QString& AName, const QString& AKeywords, const QString& ACategory)
{
    // Adding the line raises the list's change event, and that reloads the emojis. A "|" inside an
    // argument would shift the fields after it.
    FCustomEmojis->Add(AEmoji + u'|' + AName + u'|' + AKeywords + u'|' + ACategory);
}

void TQuarvelEmojiPicker::CustomEmojisChanged(fw::TObject*)
{
    ReloadEmojis();
}

fw::TStrings* TQuarvelEmojiPicker::CustomEmojis() const
{
    return FCustomEmojis.get();
}

void TQuarvelEmojiPicker::SetCustomEmojis(fw::TStrings* Value)
{
    // The contents are copied and the picker keeps its own list object; assigning that same list
    // to itself is ignored.
    if (Value && Value != FCustomEmojis.get())
        FCustomEmojis->Assign(Value);
}

void TQuarvelEmojiPicker::SetCustomCategory(const QString& Value)
{
    // An empty name is refused, since it would leave the section without a title. The name is
    // stored in each custom entry, so a change needs a reload and not just a new grid.
    if (Value.isEmpty() || Value == FCustomCategory)
        return;
    FCustomCategory = Value;
    ReloadEmojis();
}

void TQuarvelEmojiPicker::SetCustomCategoryIcon(const QString& Value)
{
    if (Value == FCustomCategoryIcon)
        return;
    FCustomCategoryIcon = Value;
    RebuildGrid();
}

void TQuarvelEmojiPicker::SetIncludeBuiltIn(bool Value)
{
    if (Value == FIncludeBuiltIn)
        return;
    FIncludeBuiltIn = Value;
    ReloadEmojis();
}

// ---------------------------------------------------------------- the recent list

fw::TStrings* TQuarvelEmojiPicker::Recent() const
{
    return FRecent.get();
}

QString TQuarvelEmojiPicker::GetRecentFileName() const
{
    const QString Key = EmojiFilteredKey(FRecentStorageKey);
    // A key with no usable character means that nothing is stored: loading and saving both stop at
    // an empty name. The key "chat" gives "Quarvel/EmojiRecent-chat.txt" in the home folder.
    if (Key.isEmpty())
        return {};
    return QDir::homePath() + QStringLiteral("/Quarvel/EmojiRecent-") + Key + QStringLiteral(".txt");
}

void TQuarvelEmojiPicker::TrimRecent()
{
    // The newest stand first, so the oldest are cut from the end.
    while (FRecent->Count() > std::max(FRecentCount, 0))
        FRecent->Delete(FRecent->Count() - 1);
}

void TQuarvelEmojiPicker::LoadRecent()
{
    const QString FileName = GetRecentFileName();
    // Without a file the list stays as it is. A file that exists but can't be read, or isn't valid
    // UTF-8, leaves the list empty instead.
    if (FileName.isEmpty() || IsDesigning() || !QFileInfo::exists(FileName))
        return;
    QFile File(FileName);
    QStringList Lines;
    bool Ok = File.open(QIODevice::ReadOnly);
    if (Ok) {
        QByteArray Bytes = File.readAll();
        Ok = File.error() == QFileDevice::NoError;
        if (Bytes.startsWith(EmojiUtf8Bom))
            Bytes.remove(0, EmojiUtf8Bom.size());
        QStringDecoder Decoder(QStringDecoder::Utf8);
        const QString Text = Decoder(Bytes);
        Ok = Ok && !Decoder.hasError();
        // Lines end at CR, LF or CR LF; a break after the last line adds no line.
        qsizetype Start = 0;
        for (qsizetype I = 0; Ok && I < Text.size(); ++I) {
            if (Text[I] != u'\r' && Text[I] != u'\n')
                continue;
            Lines.append(Text.mid(Start, I - Start));
            // CR LF counts as one break: in "a", CR, LF, "b" the LF is skipped and the next line
            // starts at 3.
            if (Text[I] == u'\r' && I + 1 < Text.size() && Text[I + 1] == u'\n')
                ++I;
            Start = I + 1;
        }
        if (Start < Text.size())
            Lines.append(Text.mid(Start));
    }
    // Clearing, filling and trimming are bracketed as one update of the list.
    FRecent->BeginUpdate();
    FRecent->Clear();
    if (Ok)
        for (const QString& Line : Lines)
            FRecent->Add(Line);
    TrimRecent();
    FRecent->EndUpdate();
    RebuildGrid();
}

void TQuarvelEmojiPicker::SaveRecent()
{
    const QString FileName = GetRecentFileName();
    if (FileName.isEmpty() || IsDesigning())
        return;
    if (!QDir().mkpath(QFileInfo(FileName).path()))
        return;
    QByteArray Bytes = EmojiUtf8Bom;
    for (int32_t I = 0; I < FRecent->Count(); ++I)
        Bytes += FRecent->Strings(I).toUtf8() + "\r\n";
    // Written beside the old file and renamed over it: a failed write keeps the old list whole.
    QSaveFile File(FileName);
    // The old file is replaced only when every byte was accepted; without the commit the new one
    // is thrown away. A failure is silent, and the list in memory stays in use.
    if (File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size())
        File.commit();
}

void TQuarvelEmojiPicker::RecordRecent(const QString& AEmoji)
{
    if (FRecentCount <= 0)
        return;
    // An emoji chosen again moves to the front instead of standing twice: A B C with C chosen
    // becomes C A B. With a limit of 3, a new D then gives D C A. The same emoji in two tones
    // counts as two entries.
    const int32_t Old = FRecent->IndexOf(AEmoji);
    if (Old >= 0)
        FRecent->Delete(Old);
    FRecent->Insert(0, AEmoji);
    TrimRecent();
    SaveRecent();
}

void TQuarvelEmojiPicker::SetRecentCount(int32_t Value)
{
    if (Value < 0 || Value == FRecentCount)
        return;
    FRecentCount = Value;
    // A smaller count shortens the list at once, and 0 also hides the section. The file is not
    // written here.
    TrimRecent();
    RebuildGrid();
}

void TQuarvelEmojiPicker::SetRecentStorageKey(const QString& Value)
{
    if (Value == FRecentStorageKey)
        return;
    FRecentStorageKey = Value;
    // During loading the recent count may not have been read yet, so the file is left to Loaded.
    if (!IsLoading())
        LoadRecent();
}

// ---------------------------------------------------------------- settings

void TQuarvelEmojiPicker::SetSkinTone(TQuarvelSkinTone Value)
{
    if (Value == FSkinTone)
        return;
    // Cells hold their emoji with the tone already applied, so a repaint alone would still show
    // the old one.
    FSkinTone = Value;
    RebuildGrid();
}

void TQuarvelEmojiPicker::SetShowSearch(bool Value)
{
    if (Value == FShowSearch)
        return;
    FShowSearch = Value;
    // With the box hidden the user could no longer clear the filter, and the grid would stay
    // narrowed.
    if (!Value) {
        FSearch->SetText(QString()); // its change event clears the filter
        FFilter.clear();
    }
    RebuildGrid();
}

void TQuarvelEmojiPicker::SetShowCategories(bool Value)
{
    if (Value == FShowCategories)
        return;
    FShowCategories = Value;
    RebuildGrid();
}

void TQuarvelEmojiPicker::SetShowSkinTones(bool Value)
{
    if (Value == FShowSkinTones)
        return;
    FShowSkinTones = Value;
    // An open menu would otherwise go on taking the clicks on the bar after its button is gone.
    FToneMenuOpen = false;
    RebuildGrid();
}

void TQuarvelEmojiPicker::SetSearchPrompt(const QString& Value)
{
    FSearchPrompt = Value;
    FSearch->SetTextPrompt(Value);
}

void TQuarvelEmojiPicker::SetCellSize(float Value)
{
    // Written as a negated comparison so that NaN is refused along with sizes below 24.
    if (!(Value >= 24) || Value == FCellSize)
        return;
    FCellSize = Value;
    RebuildGrid();
}

void TQuarvelEmojiPicker::SetCornerRadius(float Value)
{
    FCornerRadius = Value > 0 ? Value : 0; // NaN too becomes 0
    Repaint();
}

void TQuarvelEmojiPicker::SetAccentStyle(TQuarvelButtonStyle Value)
{
    FAccentStyle = Value;
    Repaint();
    FGrid->Repaint();
}

void TQuarvelEmojiPicker::SetAccentColor(fw::TAlphaColor Value)
{
    FAccentColor = Value;
    Repaint();
}

void TQuarvelEmojiPicker::SetBackgroundColor(fw::TAlphaColor Value)
{
    FBackgroundColor = Value;
    Repaint();
}

void TQuarvelEmojiPicker::SetBorderColor(fw::TAlphaColor Value)
{
    FBorderColor = Value;
    Repaint();
}

void TQuarvelEmojiPicker::SetTextColor(fw::TAlphaColor Value)
{
    FTextColor = Value;
    FGrid->Repaint();
}

void TQuarvelEmojiPicker::SetHoverColor(fw::TAlphaColor Value)
{
    FHoverColor = Value;
    FGrid->Repaint();
}

// ---------------------------------------------------------------- theming

namespace {

/// Whether the theme colour stands in for a picker colour: FollowStyle is on, the theme colour is
/// known, and the controller's group does not set that colour.
bool EmojiUsesTheme(bool FollowStyle, fw::TAlphaColor Theme, fw::TAlphaColor GroupValue)
{
    return FollowStyle && Theme != 0 && GroupValue == 0;
}

} // namespace

fw::TAlphaColor TQuarvelEmojiPicker::EffectiveBackgroundColor() const
{
    // A colour set in the group has already been copied into the field by ApplyEmojiPickerStyles,
    // so a value other than 0 here means: use the field, not the theme.
    const fw::TAlphaColor Group = FStyleController ? FStyleController->EmojiPickerStyles()->BackgroundColor() : 0;
    return EmojiUsesTheme(FFollowStyle, FThemeBack, Group) ? FThemeBack : FBackgroundColor;
}

fw::TAlphaColor TQuarvelEmojiPicker::EffectiveBorderColor() const
{
    const fw::TAlphaColor Group = FStyleController ? FStyleController->EmojiPickerStyles()->BorderColor() : 0;
    // The theme supplies no border colour of its own, so the text colour is used at alpha 0x33,
    // which is 51 of 255 or 20%.
    return EmojiUsesTheme(FFollowStyle, FThemeText, Group) ? ColorWithAlpha(FThemeText, 0x33) : FBorderColor;
}

fw::TAlphaColor TQuarvelEmojiPicker::EffectiveTitleColor() const
{
    const fw::TAlphaColor Group = FStyleController ? FStyleController->EmojiPickerStyles()->TextColor() : 0;
    return EmojiUsesTheme(FFollowStyle, FThemeText, Group) ? ColorWithAlpha(FThemeText, 0xA6) : FTextColor;
}

fw::TAlphaColor TQuarvelEmojiPicker::EffectiveHoverColor() const
{
    const fw::TAlphaColor Group = FStyleController ? FStyleController->EmojiPickerStyles()->HoverColor() : 0;
    // The theme text colour decides whether the theme applies, but the tint comes from the accent,
    // at alpha 0x2E or about 18%, so that the emoji above it stays readable.
    return EmojiUsesTheme(FFollowStyle, FThemeText, Group) ? ColorWithAlpha(EffectiveAccentColor(), 0x2E) : FHoverColor;
}

fw::TAlphaColor TQuarvelEmojiPicker::EffectiveAccentColor() const
{
    return GetButtonStyleColor(FAccentStyle, FStyleController, FAccentColor);
}

void TQuarvelEmojiPicker::SetFollowStyle(bool Value)
{
    if (FFollowStyle == Value)
        return;
    FFollowStyle = Value;
    ApplyThemeColors();
}

void TQuarvelEmojiPicker::ApplyThemeColors()
{
    if (IsDestroying())
        return;
    // A theme colour of 0 counts as unknown, and the picker's own colours then remain in force.
    GetThemeColors(this, FFollowStyle, FThemeBack, FThemeText);
    Repaint();
    FGrid->Repaint();
}

void TQuarvelEmojiPicker::StyleChangedHandler(fw::TObject*, fw::TMessageBase* Message)
{
    if (IsLoading() || IsDestroying() || !IsStyleChangeForControl(this, Message))
        return;
    ApplyThemeColors();
}

void TQuarvelEmojiPicker::DoRootChanged()
{
    // ShowFor can move the picker to another form, where another style may apply, so the theme is
    // read again.
    if (!IsLoading())
        ApplyThemeColors();
}

void TQuarvelEmojiPicker::SetStyleController(TQuarvelStyleController* Value)
{
    if (FStyleController == Value)
        return;
    RelinkStyleController(
        this, FStyleController, Value, fw::TNotifyEvent(this, &TQuarvelEmojiPicker::StyleControllerChanged));
    // With no controller this changes nothing: colours and sizes copied from the former one stay
    // in the fields.
    ApplyEmojiPickerStyles();
}

void TQuarvelEmojiPicker::StyleControllerChanged(fw::TObject*)
{
    ApplyEmojiPickerStyles();
}

void TQuarvelEmojiPicker::ApplyEmojiPickerStyles()
{
    if (!FStyleController || IsDestroying())
        return;
    const TQuarvelEmojiPickerStyles* Group = FStyleController->EmojiPickerStyles();
    // For a colour 0 means not set, and the picker's own value stays. The fields are written
    // directly and not through their setters, so the grid is rebuilt once, at the end.
    if (Group->BackgroundColor() != 0)
        FBackgroundColor = Group->BackgroundColor();
    if (Group->BorderColor() != 0)
        FBorderColor = Group->BorderColor();
    if (Group->TextColor() != 0)
        FTextColor = Group->TextColor();
    if (Group->HoverColor() != 0)
        FHoverColor = Group->HoverColor();
    if (Group->AccentColor() != 0) {
        // The style has to change along with the colour, so that the accent is resolved as a
        // custom colour and not as one of the preset button styles.
        FAccentColor = Group->AccentColor();
        FAccentStyle = TQuarvelButtonStyle::bsCustomColour;
    }
    // Here 0 is a real value, square corners, so a negative number marks an unset radius. The cell
    // size below keeps the lower limit of SetCellSize.
    if (Group->CornerRadius() >= 0)
        FCornerRadius = Group->CornerRadius();
    if (Group->CellSize() >= 24)
        FCellSize = Group->CellSize();
    RebuildGrid();
}

void RegisterEmojiPickerClasses()
{
    // The initialiser of the static runs once, so repeated calls do not register the classes
    // again.
    static const bool Done = [] {
        fw::RegisterEventType<TQuarvelEmojiSelectedEvent>();
        fw::RegisterClass<TQuarvelEmojiPicker>();
        return true;
    }();
    (void)Done;
}

} // namespace Quarvel

#include "moc_Quarvel.EmojiPicker.cpp"
