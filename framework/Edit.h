#pragma once
// Text entry: TTextEditorControl, the editing core the edit and the memo share (text, caret,
// selection, clipboard, one-step undo, text settings, change events), TCustomEdit and TEdit (one
// line, drawn from "editstyle"), and the buttons an edit can embed (TEditButton and kin).
//
// Keys reach an editor through its KeyDown: a virtual key arrives with no character (arrows,
// Home, End, Backspace, Delete, Ctrl+A/C/X/V/Z, Enter) and a typed character arrives with Key 0.
// Positions are UTF-16 indexes from 0, as SelStart and CaretPosition give them.
//
// Events: OnChangeTracking runs after every change of the text, typed or set in code; OnTyping
// after every change the user typed; OnChange once a change is complete: at once for text set in
// code, and for typed changes when Enter is pressed or the editor loses focus.

#include "framework/StyledControl.h"
#include "framework/TextSettings.h"

#include <QPointer>

#include <memory>

namespace fw {

class TLayout;
class TText;
class TTextLayout;

inline namespace EditTypes {
Q_NAMESPACE

/// The on-screen keyboard a platform shows for an editor. Desktop builds keep it for streams and
/// for code that asks; nothing here filters by it.
enum class TVirtualKeyboardType {
    Default,
    NumbersAndPunctuation,
    NumberPad,
    PhonePad,
    Alphabet,
    URL,
    NamePhonePad,
    EmailAddress,
    DecimalNumberPad
};
Q_ENUM_NS(TVirtualKeyboardType)

/// The label of the on-screen keyboard's return key.
enum class TReturnKeyType { Default, Done, Go, Next, Search, Send };
Q_ENUM_NS(TReturnKeyType)

} // namespace EditTypes

// ---------------------------------------------------------------- TTextEditorControl

class TTextEditorControl : public TStyledControl, public ITextSettings {
    Q_OBJECT
    Q_CLASSINFO("default:CanFocus", "true")
    Q_CLASSINFO("default:Cursor", "-4") // crIBeam
    Q_CLASSINFO("default:AutoCapture", "true")
    Q_PROPERTY(fw::TTextSettings* TextSettings READ TextSettings WRITE SetTextSettings)
    Q_PROPERTY(fw::TStyledSettings StyledSettings READ StyledSettings WRITE SetStyledSettings)
    Q_CLASSINFO("default:StyledSettings", "[Family, Size, Style, FontColor]")
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_CLASSINFO("default:ReadOnly", "false")
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_CLASSINFO("default:MaxLength", "0")
    Q_PROPERTY(QString FilterChar READ FilterChar WRITE SetFilterChar)
    Q_PROPERTY(fw::TVirtualKeyboardType KeyboardType READ KeyboardType WRITE SetKeyboardType)
    Q_CLASSINFO("default:KeyboardType", "Default")
    Q_PROPERTY(fw::TReturnKeyType ReturnKeyType READ ReturnKeyType WRITE SetReturnKeyType)
    Q_CLASSINFO("default:ReturnKeyType", "Default")
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
    Q_PROPERTY(fw::TNotifyEvent OnChangeTracking READ OnChangeTracking WRITE SetOnChangeTracking)
    Q_PROPERTY(fw::TNotifyEvent OnTyping READ OnTyping WRITE SetOnTyping)
public:
    explicit TTextEditorControl(TComponent* AOwner);
    ~TTextEditorControl() override;

    // ---- text and selection
    /// The whole text. Setting it in code keeps only the first MaxLength characters, puts the
    /// caret at the end (clearing the selection), fires OnChangeTracking and then OnChange.
    const QString& EditorText() const { return FText; }
    void SetEditorText(const QString& Value);

    /// Where the selection starts (the smaller end), 0..length. Setting it moves the caret
    /// there and clears the selection.
    int32_t SelStart() const;
    void SetSelStart(int32_t Value);
    /// The number of selected characters. Setting it selects from SelStart (clamped to the text).
    int32_t SelLength() const;
    void SetSelLength(int32_t Value);
    /// The selected text. Setting it replaces the selection as typing would (MaxLength, ReadOnly
    /// and FilterChar do not apply: it is a code path) and fires the change events.
    QString SelText() const;
    void SetSelText(const QString& Value);
    /// The caret's position: the moving end of the selection. Setting it clears the selection.
    int32_t CaretPosition() const { return FCaret; }
    void SetCaretPosition(int32_t Value);
    void SelectAll();
    /// Selects the word at the caret.
    void SelectWord();
    /// Collapses the selection at the caret.
    void ResetSelection();
    void GoToTextBegin();
    void GoToTextEnd();

    // ---- editing commands (what the keys do; each respects ReadOnly)
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    /// Deletes the selected text.
    void DeleteSelection();
    /// Undoes the last edit (a run of typed characters counts as one); a second Undo redoes it.
    void Undo();
    bool CanUndo() const { return FUndo != nullptr; }

    // ---- settings
    /// The user cannot change the text; selecting and copying still work. By default false.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    /// The most characters the user can type or paste; 0 (the default) means no limit.
    int32_t MaxLength() const { return FMaxLength; }
    void SetMaxLength(int32_t Value);
    /// The characters the user may type (paste is filtered the same way); empty (the default)
    /// accepts all.
    const QString& FilterChar() const { return FFilterChar; }
    void SetFilterChar(const QString& Value);
    /// By default Default.
    TVirtualKeyboardType KeyboardType() const { return FKeyboardType; }
    void SetKeyboardType(TVirtualKeyboardType Value) { FKeyboardType = Value; }
    /// By default Default.
    TReturnKeyType ReturnKeyType() const { return FReturnKeyType; }
    void SetReturnKeyType(TReturnKeyType Value) { FReturnKeyType = Value; }

    // ---- ITextSettings
    TTextSettings* DefaultTextSettings() const override { return FDefaultTextSettings.get(); }
    /// The control's own settings. Owned; the setter copies.
    TTextSettings* TextSettings() const override { return FTextSettings.get(); }
    void SetTextSettings(TTextSettings* Value) override { FTextSettings->Assign(Value); }
    TTextSettings* ResultingTextSettings() const override { return FResultingTextSettings.get(); }
    /// The groups the style decides. By default Family, Size, Style and FontColor.
    TStyledSettings StyledSettings() const override { return FStyledSettings; }
    void SetStyledSettings(TStyledSettings Value) override;
    /// Shortcuts into TextSettings.
    TFont* Font() const { return FTextSettings->Font(); }
    TAlphaColor FontColor() const { return FTextSettings->FontColor(); }
    void SetFontColor(TAlphaColor Value) { FTextSettings->SetFontColor(Value); }

    /// Whether the caret shows right now (it blinks on the framework clock while focused).
    bool CaretVisible() const { return FCaretShown; }

    // ---- events
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }
    TNotifyEvent OnChangeTracking() const { return FOnChangeTracking; }
    void SetOnChangeTracking(const TNotifyEvent& Value) { FOnChangeTracking = Value; }
    TNotifyEvent OnTyping() const { return FOnTyping; }
    void SetOnTyping(const TNotifyEvent& Value) { FOnTyping = Value; }

    // ---- input
    void KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
    void MouseMove(TShiftState Shift, float X, float Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;
    void DoEnter() override;
    void DoExit() override;

    // ---- geometry
    /// The caret position nearest to a local point.
    virtual int32_t PositionAtPoint(const TPointF& P) const = 0;
    /// The caret's rectangle (zero width) for a position, in local coordinates.
    virtual TRectF CaretRect(int32_t Position) const = 0;
    /// The style's "content" part (the area the text is edited in, whose margins owners may
    /// move to make room beside the text), or nullptr before a style is loaded.
    TControl* ContentControl() const { return FContent.data(); }
    /// The part called Name in the loaded style only (not in embedded buttons), or nullptr.
    TFmxObject* FindStylePart(const QString& Name) const;

protected:
    // ---- what the edit and the memo decide
    /// Handles the keys only this kind of editor knows (Enter, Up, Down, Home, End...); returns
    /// true when it handled Key.
    virtual bool EditorKeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift);
    /// The text, the caret or the geometry changed: scroll the caret into view, repaint.
    virtual void UpdateView();
    /// Whether the editor has the focus and so shows a caret to keep in view.
    bool ShowsCaret() const { return IsFocused() && !FLeavingFocus; }
    /// The text as it is laid out and drawn (the edit masks a password).
    virtual QString DisplayText() const { return FText; }
    /// Pasted text as this editor takes it (the edit turns line breaks into blanks).
    virtual QString NormalizeInput(const QString& S) const { return S; }
    /// Whether the text may leave through the clipboard (not from a password edit).
    virtual bool CanCopy() const { return true; }
    /// Where the text goes on screen, in local coordinates: the style's "content" area.
    TRectF ContentRect() const;

    /// Draws the selection, the text and the caret, clipped to ContentRect. Layout is the
    /// laid-out DisplayText, already placed.
    void PaintText(TTextLayout& Layout);
    /// Makes a layout of DisplayText in the resulting text settings (no placement).
    std::unique_ptr<TTextLayout> MakeLayout(bool WordWrap, const TSizeF& MaxSize) const;

    /// Replaces the selection with S as a user edit: ReadOnly, MaxLength and FilterChar apply;
    /// fires OnChangeTracking and OnTyping. Returns false when nothing changed.
    bool TypeText(const QString& S);
    /// Replaces [Start, Start + Length) with S and puts the caret after it, remembering the undo
    /// step. No checks; fires OnChangeTracking (and OnTyping when Typed).
    void ReplaceRange(int32_t Start, int32_t Length, const QString& S, bool Typed);
    /// Moves the caret; with Extend the anchor stays and the selection grows or shrinks.
    void MoveCaret(int32_t Position, bool Extend);
    /// The position of the previous / next word start, for Ctrl+arrows and Ctrl+Backspace.
    int32_t WordLeft(int32_t Position) const;
    int32_t WordRight(int32_t Position) const;

    /// Fires OnChange when the user changed the text since the last OnChange (Enter, focus loss).
    void CommitChange();
    virtual void DoChange();
    virtual void DoChangeTracking();
    virtual void DoTyping();
    /// Runs after every change of the text, before the events.
    virtual void TextChanged() { }

    void ApplyStyle() override;
    void FreeStyle() override;
    void Resize() override;
    void EnabledChanged() override;
    /// The text settings or the style changed: recompute the resulting settings and redraw.
    virtual void DoTextSettingsChanged();

    /// Restarts the caret's blinking in the shown phase.
    void ResetCaretBlink();

private:
    struct TUndoState {
        QString Text;
        int32_t Caret = 0;
        int32_t Anchor = 0;
    };

    void TextSettingsChanged(TObject* Sender);
    void UpdateResultingTextSettings();
    void StopCaretBlink();
    void BlinkCaret();
    void TakeUndoSnapshot();
    QString FilterText(const QString& S) const;
    int32_t ClampPosition(int32_t Position) const;

    QString FText;
    int32_t FCaret = 0;
    int32_t FAnchor = 0;
    bool FReadOnly = false;
    int32_t FMaxLength = 0;
    QString FFilterChar;
    TVirtualKeyboardType FKeyboardType = TVirtualKeyboardType::Default;
    TReturnKeyType FReturnKeyType = TReturnKeyType::Default;
    bool FNeedChange = false;
    bool FSelecting = false;
    // Set while DoExit redraws the editor: the focus is still on it then, the caret already gone.
    bool FLeavingFocus = false;

    std::unique_ptr<TUndoState> FUndo;
    bool FLastEditWasTyping = false;
    int32_t FTypingEnd = -1;

    std::unique_ptr<TTextSettings> FTextSettings;
    std::unique_ptr<TTextSettings> FDefaultTextSettings;
    std::unique_ptr<TTextSettings> FResultingTextSettings;
    TStyledSettings FStyledSettings = DefaultStyledSettings;

    QPointer<TControl> FContent;
    QPointer<TControl> FFocusFrame;
    TAlphaColor FSelectionColor = 0x802A8ADF;

    bool FCaretShown = false;
    uint64_t FBlinkEntry = 0;

    TNotifyEvent FOnChange;
    TNotifyEvent FOnChangeTracking;
    TNotifyEvent FOnTyping;
};

// ---------------------------------------------------------------- TCustomEdit, TEdit

class TCustomEdit : public TTextEditorControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(QString TextPrompt READ TextPrompt WRITE SetTextPrompt)
    Q_PROPERTY(bool Password READ Password WRITE SetPassword)
    Q_CLASSINFO("default:Password", "false")
    Q_PROPERTY(bool KillFocusByReturn READ KillFocusByReturn WRITE SetKillFocusByReturn)
    Q_CLASSINFO("default:KillFocusByReturn", "false")
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE SetAutoSelect)
    Q_CLASSINFO("default:AutoSelect", "true")
public:
    explicit TCustomEdit(TComponent* AOwner);
    ~TCustomEdit() override;

    /// Empty by default. See SetEditorText.
    const QString& Text() const { return EditorText(); }
    virtual void SetText(const QString& Value);
    /// Shown in the prompt colour while the text is empty. Empty by default.
    const QString& TextPrompt() const { return FTextPrompt; }
    void SetTextPrompt(const QString& Value);
    /// Shows every character as a bullet and refuses to copy or cut. By default false.
    bool Password() const { return FPassword; }
    void SetPassword(bool Value);
    /// Enter takes the focus away (after OnChange). By default false.
    bool KillFocusByReturn() const { return FKillFocusByReturn; }
    void SetKillFocusByReturn(bool Value) { FKillFocusByReturn = Value; }
    /// Selects the whole text when the edit takes the focus. By default true.
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }

    /// The container the edit's buttons live in: inside the style's "buttons" part when the
    /// style has one, else at the edit's right end. Its width follows its visible buttons.
    TControl* ButtonsContent() const;
    /// How far the text is scrolled to the left to keep the caret in view.
    float ScrollOffset() const { return FScrollX; }

    void DoEnter() override;
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

    int32_t PositionAtPoint(const TPointF& P) const override;
    TRectF CaretRect(int32_t Position) const override;

protected:
    bool EditorKeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift) override;
    void UpdateView() override;
    QString DisplayText() const override;
    QString NormalizeInput(const QString& S) const override;
    bool CanCopy() const override { return !FPassword; }
    void TextChanged() override;
    void ApplyStyle() override;
    void FreeStyle() override;
    void AfterPaint() override;
    void DoAddObject(TFmxObject* AObject) override;
    void DoInsertObject(int32_t AIndex, TFmxObject* AObject) override;
    void DoTextSettingsChanged() override;
    void Resize() override;
    TSizeF GetDefaultSize() const override { return { 100, 22 }; }
    /// Sizes the buttons container to its visible buttons and realigns the edit.
    virtual void RealignButtonsContainer();

private:
    friend class TEditButton;
    /// The laid-out display text placed where it is drawn (content area, alignment, scroll).
    std::unique_ptr<TTextLayout> PlacedLayout(float Scroll) const;
    void UpdatePrompt();
    /// Moves an edit button into the buttons container; false for anything else.
    bool AdoptButton(TFmxObject* AObject);

    QString FTextPrompt;
    bool FPassword = false;
    bool FKillFocusByReturn = false;
    bool FAutoSelect = true;
    float FScrollX = 0;
    QPointer<TLayout> FButtonsContent;
    QPointer<TControl> FButtonsPart;
    QPointer<TText> FPrompt;
    bool FRealigningButtons = false;
};

class TEdit : public TCustomEdit {
    Q_OBJECT
public:
    explicit TEdit(TComponent* AOwner);
};

// ---------------------------------------------------------------- edit buttons

/// A button that lives in an edit's buttons container, drawn from "editbuttonstyle". Added to an
/// edit (in code or by a stream) it moves into the edit's ButtonsContent.
class TEditButton : public TStyledControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
public:
    explicit TEditButton(TComponent* AOwner);
    /// Leaves the edit while still an edit button: the edit's buttons area shrinks at once.
    ~TEditButton() override;

    /// The glyph or caption shown. Empty by default.
    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    /// The edit the button serves, or nullptr.
    TCustomEdit* Edit() const;

protected:
    void ApplyStyle() override;
    void Resize() override;
    void VisibleChanged() override;
    TSizeF GetDefaultSize() const override { return { 28, 22 }; }
    /// Leaves the edit and gives the buttons area back: what edit button destructors call first.
    void LeaveEdit();

private:
    QString FText;
};

/// Clears its edit's text when clicked ("cleareditbuttonstyle").
class TClearEditButton : public TEditButton {
    Q_OBJECT
public:
    explicit TClearEditButton(TComponent* AOwner);
    ~TClearEditButton() override;
    void Click() override;
};

/// A drop-down arrow ("dropdowneditbuttonstyle"); the combo edit opens its list with it.
class TDropDownEditButton : public TEditButton {
    Q_OBJECT
public:
    explicit TDropDownEditButton(TComponent* AOwner);
    ~TDropDownEditButton() override;
};

/// Registers the edit family's style resources with the built-in looks (once).
void RegisterEditStyles();

} // namespace fw
