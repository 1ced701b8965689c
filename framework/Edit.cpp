/*
 * Implements a styled single-line text editor and the buttons that can sit inside it. Keys,
 * clipboard commands and mouse input go through the base editor, which keeps the text, a caret and
 * anchor pair and one undo state; edits made by the user or through the selection meet in
 * ReplaceRange, which updates that state before it raises events. TCustomEdit turns the state into
 * a picture: UpdateView works out the horizontal scroll, and PlacedLayout serves painting, hit
 * testing and the caret rectangle alike, so the three agree. Event handlers may free the editor,
 * so code that goes on after raising one first tests a guard. Style parts are held only between
 * ApplyStyle and FreeStyle, and buttons are moved into a container whose width follows them.
 */
#include "framework/Edit.h"

#include "framework/Clock.h"
#include "framework/FlagScope.h"
#include "framework/Shapes.h"
#include "framework/TextLayout.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

constexpr double CaretBlinkInterval = 500;
constexpr QChar PasswordChar(0x2022);

// Decides where words begin and end for SelectWord, WordLeft and WordRight. Only letters, digits
// and the underscore count, so "foo_1" is one word while "foo-1" is two. It sees one UTF-16 unit
// at a time, and half of a surrogate pair is not a letter.
bool IsWordChar(QChar C)
{
    return C.isLetterOrNumber() || C == QLatin1Char('_');
}

// What a style's "text" part supplies, as text settings.
void ReadEditTextObject(const TText* Source, TTextSettings* Dest)
{
    TTextSettingsUpdate Update(Dest);
    Dest->Font()->Assign(Source->Font());
    Dest->SetFontColor(Source->FontColor());
    Dest->SetHorzAlign(Source->HorzTextAlign());
    Dest->SetVertAlign(Source->VertTextAlign());
    Dest->SetWordWrap(Source->WordWrap());
    Dest->SetTrimming(Source->Trimming());
}

// QGuiApplication::clipboard() needs a GUI application object. Without an application, or with a
// plain QCoreApplication, the cast gives null and so does this function, which is why callers test
// the result.
QClipboard* Clipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

// ---------------------------------------------------------------- TTextEditorControl

TTextEditorControl::TTextEditorControl(TComponent* AOwner)
    : TStyledControl(AOwner)
    , FTextSettings(std::make_unique<TTextSettings>(this))
    , FDefaultTextSettings(std::make_unique<TTextSettings>(this))
    , FResultingTextSettings(std::make_unique<TTextSettings>(this))
{
    RegisterEditStyles();
    SetCanFocus(true);
    SetCursor(crIBeam);
    // Dragging a selection past the edges keeps the pointer until the button is released.
    SetAutoCapture(true);
    FTextSettings->SetOnChanged(TNotifyEvent(this, &TTextEditorControl::TextSettingsChanged));
    UpdateResultingTextSettings();
}

TTextEditorControl::~TTextEditorControl()
{
    StopCaretBlink();
}

// ---- text and selection

void TTextEditorControl::SetEditorText(const QString& Value)
{
    // The limit counts UTF-16 units, and 0 means no limit. The cut comes before the comparison, so
    // setting a longer string that shortens to the present text changes nothing and raises no
    // event.
    const QString V = FMaxLength > 0 ? Value.left(FMaxLength) : Value;
    if (V == FText)
        return;
    FText = V;
    FCaret = FAnchor = int32_t(FText.size());
    // Text set in code is not something the user can undo, and it completes any typed change.
    FUndo.reset();
    FLastEditWasTyping = false;
    FNeedChange = false;
    TextChanged();
    UpdateView();
    if (ComponentState().testFlag(csLoading))
        return;
    QPointer<TTextEditorControl> Guard(this);
    DoChangeTracking();
    if (!Guard)
        return;
    DoChange();
}

// The caret may lie on either side of the anchor, depending on the direction of the selection.
// With the anchor at 7 and the caret at 3, SelStart is 3 and SelLength is 4; when both are equal
// nothing is selected.
int32_t TTextEditorControl::SelStart() const
{
    return std::min(FCaret, FAnchor);
}

void TTextEditorControl::SetSelStart(int32_t Value)
{
    MoveCaret(Value, false);
}

int32_t TTextEditorControl::SelLength() const
{
    return std::abs(FCaret - FAnchor);
}

// Keeps the start and puts the caret at the far end, whichever way the selection ran before. In a
// text of 10 with the start at 6, a length of 9 stops at position 10; a negative length leaves an
// empty selection.
void TTextEditorControl::SetSelLength(int32_t Value)
{
    const int32_t Start = SelStart();
    FAnchor = Start;
    FCaret = ClampPosition(Start + std::max(0, Value));
    FLastEditWasTyping = false;
    ResetCaretBlink();
    UpdateView();
}

QString TTextEditorControl::SelText() const
{
    return FText.mid(SelStart(), SelLength());
}

// Replaces the selection as a change made by code: ReplaceRange gets false for Typed, so OnTyping
// stays silent and FNeedChange is not set. OnChange is therefore raised here at once instead of
// waiting for CommitChange. Unlike SetEditorText, the step can be undone.
void TTextEditorControl::SetSelText(const QString& Value)
{
    QPointer<TTextEditorControl> Guard(this);
    ReplaceRange(SelStart(), SelLength(), Value, false);
    if (Guard && !ComponentState().testFlag(csLoading))
        DoChange();
}

void TTextEditorControl::SetCaretPosition(int32_t Value)
{
    MoveCaret(Value, false);
}

void TTextEditorControl::SelectAll()
{
    FAnchor = 0;
    FCaret = int32_t(FText.size());
    FLastEditWasTyping = false;
    ResetCaretBlink();
    UpdateView();
}

// Selects the run of word characters around the caret. In "ab cd" with the caret at 2, the space
// is not a word character but the "b" before it is, so Start steps back to 1 and the scan then
// yields 0 to 2. Between two separators the selection just collapses onto the caret.
void TTextEditorControl::SelectWord()
{
    int32_t Start = FCaret;
    int32_t End = FCaret;
    const int32_t N = int32_t(FText.size());
    if (Start < N && !IsWordChar(FText[Start]) && Start > 0 && IsWordChar(FText[Start - 1]))
        --Start; // at a word's end: that word
    if (Start < N && IsWordChar(FText[Start])) {
        while (Start > 0 && IsWordChar(FText[Start - 1]))
            --Start;
        End = Start;
        while (End < N && IsWordChar(FText[End]))
            ++End;
    }
    FAnchor = Start;
    FCaret = End;
    FLastEditWasTyping = false;
    ResetCaretBlink();
    UpdateView();
}

void TTextEditorControl::ResetSelection()
{
    MoveCaret(FCaret, false);
}

void TTextEditorControl::GoToTextBegin()
{
    MoveCaret(0, false);
}

void TTextEditorControl::GoToTextEnd()
{
    MoveCaret(int32_t(FText.size()), false);
}

// ---- editing commands

void TTextEditorControl::CopyToClipboard()
{
    if (SelLength() == 0 || !CanCopy())
        return;
    if (QClipboard* C = Clipboard())
        C->setText(SelText());
}

void TTextEditorControl::CutToClipboard()
{
    // CanCopy is tested here as well as in CopyToClipboard, because a refused copy returns without
    // a sign and the selection would then be deleted though it was never copied.
    if (FReadOnly || SelLength() == 0 || !CanCopy())
        return;
    CopyToClipboard();
    ReplaceRange(SelStart(), SelLength(), QString(), true);
}

void TTextEditorControl::PasteFromClipboard()
{
    QClipboard* C = Clipboard();
    if (FReadOnly || !C)
        return;
    // The text is normalized before it is tested and typed, so a descendant can adapt line breaks
    // first. An empty result leaves the selection alone, whereas TypeText with an empty string
    // would delete it.
    const QString S = NormalizeInput(C->text());
    if (!S.isEmpty())
        TypeText(S);
}

void TTextEditorControl::DeleteSelection()
{
    if (FReadOnly || SelLength() == 0)
        return;
    ReplaceRange(SelStart(), SelLength(), QString(), true);
}

void TTextEditorControl::Undo()
{
    if (FReadOnly || !FUndo)
        return;
    // The state before the undo becomes the next undo step, so a second Undo redoes.
    auto Current = std::make_unique<TUndoState>(TUndoState { FText, FCaret, FAnchor });
    FText = FUndo->Text;
    FCaret = ClampPosition(FUndo->Caret);
    FAnchor = ClampPosition(FUndo->Anchor);
    FUndo = std::move(Current);
    FLastEditWasTyping = false;
    // An undo counts as an edit by the user: OnChangeTracking fires now, and OnChange waits until
    // CommitChange runs.
    FNeedChange = true;
    TextChanged();
    ResetCaretBlink();
    UpdateView();
    DoChangeTracking();
}

// ---- settings

void TTextEditorControl::SetReadOnly(bool Value)
{
    if (FReadOnly == Value)
        return;
    FReadOnly = Value;
    Repaint();
}

// A new limit applies to later input only; text that is already longer stays as it is. Negative
// values become 0, which means no limit.
void TTextEditorControl::SetMaxLength(int32_t Value)
{
    Value = std::max(0, Value);
    if (FMaxLength == Value)
        return;
    FMaxLength = Value;
}

void TTextEditorControl::SetFilterChar(const QString& Value)
{
    FFilterChar = Value;
}

void TTextEditorControl::SetStyledSettings(TStyledSettings Value)
{
    if (FStyledSettings == Value)
        return;
    FStyledSettings = Value;
    DoTextSettingsChanged();
}

void TTextEditorControl::TextSettingsChanged(TObject*)
{
    DoTextSettingsChanged();
}

void TTextEditorControl::DoTextSettingsChanged()
{
    UpdateResultingTextSettings();
    UpdateView();
}

// The order matters. The full copy of the style's defaults comes first and the editor's own
// settings are laid over it, with FStyledSettings choosing between them; the other way round, the
// copy would wipe out the overlay.
void TTextEditorControl::UpdateResultingTextSettings()
{
    TTextSettingsUpdate Update(FResultingTextSettings.get());
    FResultingTextSettings->Assign(FDefaultTextSettings.get());
    FResultingTextSettings->AssignNoStyled(FTextSettings.get(), FStyledSettings);
}

// ---- input

void TTextEditorControl::KeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift)
{
    QPointer<TTextEditorControl> Guard(this);
    TStyledControl::KeyDown(Key, KeyChar, Shift); // the user's OnKeyDown sees the key first
    if (!Guard || (Key == 0 && KeyChar.isNull()))
        return;
    ApplyStyleLookup();
    if (EditorKeyDown(Key, KeyChar, Shift) || !Guard)
        return;
    const bool Extend = Shift.testFlag(ssShift);
    const bool Ctrl = Shift.testFlag(ssCtrl) || Shift.testFlag(ssCommand);
    const int32_t N = int32_t(FText.size());
    // Prev and Next step over a surrogate pair as a whole, so the caret never stops inside a
    // character made of two units. For a letter, such a pair and another letter, four units in
    // all, Next(1) gives 3 and Prev(3) gives 1.
    auto Prev = [this](int32_t P) {
        if (P <= 0)
            return 0;
        --P;
        if (P > 0 && FText[P].isLowSurrogate() && FText[P - 1].isHighSurrogate())
            --P;
        return P;
    };
    auto Next = [this, N](int32_t P) {
        if (P >= N)
            return N;
        ++P;
        if (P < N && FText[P].isLowSurrogate() && FText[P - 1].isHighSurrogate())
            ++P;
        return P;
    };
    bool Handled = true;
    switch (Key) {
    case vkLeft:
        // A plain arrow key with a selection only collapses it to the edge on that side. With
        // Shift or Ctrl the movement starts from the caret instead.
        if (!Extend && SelLength() > 0 && !Ctrl)
            MoveCaret(SelStart(), false);
        else
            MoveCaret(Ctrl ? WordLeft(FCaret) : Prev(FCaret), Extend);
        break;
    case vkRight:
        if (!Extend && SelLength() > 0 && !Ctrl)
            MoveCaret(SelStart() + SelLength(), false);
        else
            MoveCaret(Ctrl ? WordRight(FCaret) : Next(FCaret), Extend);
        break;
    case vkHome:
        MoveCaret(0, Extend);
        break;
    case vkEnd:
        MoveCaret(N, Extend);
        break;
    case vkBack:
        // Leaving the switch here keeps Handled true, so a read-only editor still uses up
        // Backspace, and the key does not travel on to do something else.
        if (FReadOnly)
            break;
        if (SelLength() > 0) {
            DeleteSelection();
        } else if (FCaret > 0) {
            const int32_t Start = Ctrl ? WordLeft(FCaret) : Prev(FCaret);
            ReplaceRange(Start, FCaret - Start, QString(), true);
        }
        break;
    case vkDelete:
        if (Extend && !Ctrl) {
            CutToClipboard();
        } else if (FReadOnly) {
            break;
        } else if (SelLength() > 0) {
            DeleteSelection();
        } else if (FCaret < N) {
            const int32_t End = Ctrl ? WordRight(FCaret) : Next(FCaret);
            ReplaceRange(FCaret, End - FCaret, QString(), true);
        }
        break;
    case vkInsert:
        if (Ctrl)
            CopyToClipboard();
        else if (Extend)
            PasteFromClipboard();
        else
            Handled = false;
        break;
    case vkA:
    case vkC:
    case vkX:
    case vkV:
    case vkZ:
        // Without Ctrl these are ordinary letters. Clearing Handled sends them on to the character
        // insertion below.
        if (!Ctrl) {
            Handled = false;
            break;
        }
        if (Key == vkA)
            SelectAll();
        else if (Key == vkC)
            CopyToClipboard();
        else if (Key == vkX)
            CutToClipboard();
        else if (Key == vkV)
            PasteFromClipboard();
        else
            Undo();
        break;
    default:
        Handled = false;
        break;
    }
    // The commands above may have raised change events, and a handler may have freed the editor.
    // No member may be touched before this test.
    if (!Guard)
        return;
    // Only printable input gets here: codes below 0x20 are control characters, and Ctrl or Alt
    // marks a shortcut. The key counts as handled even when TypeText refuses the character because
    // of the filter, the length limit or the read-only state.
    if (!Handled && !KeyChar.isNull() && KeyChar.unicode() >= 0x20 && !(Shift & (TShiftState(ssCtrl) | ssAlt))) {
        TypeText(QString(KeyChar));
        Handled = true;
        if (!Guard)
            return;
    }
    if (Handled) {
        Key = 0;
        KeyChar = QChar();
    }
}

// Hook for descendants, called before the editing keys. Returning true makes KeyDown stop at once
// without clearing Key, so the key travels on unless the override clears it itself.
bool TTextEditorControl::EditorKeyDown(uint16_t&, QChar&, TShiftState)
{
    return false;
}

void TTextEditorControl::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y)
{
    QPointer<TTextEditorControl> Guard(this);
    TStyledControl::MouseDown(Button, Shift, X, Y);
    if (!Guard || Button != TMouseButton::mbLeft)
        return;
    ApplyStyleLookup();
    const int32_t Pos = PositionAtPoint(TPointF(X, Y));
    // SelectWord works from the caret, so the caret has to be moved first. FSelecting is left
    // unset, so moving the mouse after a double click does not disturb the selected word.
    if (Shift.testFlag(ssDouble)) {
        MoveCaret(Pos, false);
        SelectWord();
        return;
    }
    MoveCaret(Pos, Shift.testFlag(ssShift));
    FSelecting = true;
}

void TTextEditorControl::MouseMove(TShiftState Shift, float X, float Y)
{
    TStyledControl::MouseMove(Shift, X, Y);
    if (FSelecting && Pressed())
        MoveCaret(PositionAtPoint(TPointF(X, Y)), true);
}

void TTextEditorControl::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y)
{
    FSelecting = false;
    TStyledControl::MouseUp(Button, Shift, X, Y);
}

void TTextEditorControl::DoEnter()
{
    ResetCaretBlink();
    if (FFocusFrame)
        FFocusFrame->SetVisible(true);
    TStyledControl::DoEnter();
}

void TTextEditorControl::DoExit()
{
    FSelecting = false;
    StopCaretBlink();
    if (ComponentState().testFlag(csDestroying))
        return; // an editor being freed reports nothing
    if (FFocusFrame)
        FFocusFrame->SetVisible(false);
    QPointer<TTextEditorControl> Guard(this);
    // A typed change is complete once the editor is left: OnChange comes before OnExit.
    CommitChange();
    if (!Guard)
        return;
    TStyledControl::DoExit();
    if (!Guard)
        return;
    const TFlagScope Leaving(FLeavingFocus, true, this); // a redraw's handler may free the editor
    UpdateView();
}

// ---- editing primitives

bool TTextEditorControl::TypeText(const QString& S)
{
    if (FReadOnly)
        return false;
    QString T = FilterText(S);
    if (T.isEmpty() && !S.isEmpty())
        return false; // every character was refused: the selection stays
    if (FMaxLength > 0) {
        const int32_t Room = FMaxLength - (int32_t(FText.size()) - SelLength());
        if (Room <= 0 && !T.isEmpty())
            return false;
        T = T.left(std::max(0, Room));
    }
    if (T.isEmpty() && SelLength() == 0)
        return false;
    ReplaceRange(SelStart(), SelLength(), T, true);
    return true;
}

void TTextEditorControl::ReplaceRange(int32_t Start, int32_t Length, const QString& S, bool Typed)
{
    Start = ClampPosition(Start);
    // Start is clamped first so that the upper bound here cannot be negative; std::clamp is
    // undefined when its bounds are reversed.
    Length = std::clamp(Length, 0, int32_t(FText.size()) - Start);
    if (Length == 0 && S.isEmpty())
        return;
    // A run of typed characters is one undo step: only its first character takes a snapshot.
    const bool Continues
        = Typed && Length == 0 && !S.isEmpty() && FLastEditWasTyping && Start == FTypingEnd && SelLength() == 0;
    if (!Continues)
        TakeUndoSnapshot();
    FText.replace(Start, Length, S);
    FCaret = FAnchor = Start + int32_t(S.size());
    FLastEditWasTyping = Typed && Length == 0 && !S.isEmpty();
    FTypingEnd = FCaret;
    if (Typed)
        FNeedChange = true;
    TextChanged();
    ResetCaretBlink();
    UpdateView();
    QPointer<TTextEditorControl> Guard(this);
    DoChangeTracking();
    if (Guard && Typed)
        DoTyping();
}

// There is a single undo slot, so a new snapshot drops the one before it, including a state that
// Undo left there for redoing. It must be taken before FText changes.
void TTextEditorControl::TakeUndoSnapshot()
{
    FUndo = std::make_unique<TUndoState>(TUndoState { FText, FCaret, FAnchor });
}

// Keeps the characters listed in FFilterChar, with case taken into account; an empty filter lets
// everything through. Line breaks pass regardless of the list, so what happens to them is left to
// NormalizeInput.
QString TTextEditorControl::FilterText(const QString& S) const
{
    if (FFilterChar.isEmpty())
        return S;
    QString Result;
    Result.reserve(S.size());
    for (const QChar C : S)
        if (FFilterChar.contains(C) || C == QLatin1Char('\n') || C == QLatin1Char('\r'))
            Result += C;
    return Result;
}

// Valid positions lie between characters, from 0 up to and including the text length, so the
// result is not always a valid index into FText.
int32_t TTextEditorControl::ClampPosition(int32_t Position) const
{
    return std::clamp(Position, 0, int32_t(FText.size()));
}

// With Extend the anchor stays and the selection grows or shrinks; without it the selection
// collapses. The typing run ends even if the position is unchanged, so the next typed character
// starts a new undo step.
void TTextEditorControl::MoveCaret(int32_t Position, bool Extend)
{
    FCaret = ClampPosition(Position);
    if (!Extend)
        FAnchor = FCaret;
    FLastEditWasTyping = false;
    ResetCaretBlink();
    UpdateView();
}

// Skips separators first and then the word before them, landing on a word's start: in "ab  cd"
// position 4 gives 0. WordRight does it in the opposite order, skipping the rest of the word and
// then the separators, so 0 gives 4 there.
int32_t TTextEditorControl::WordLeft(int32_t Position) const
{
    int32_t P = ClampPosition(Position);
    while (P > 0 && !IsWordChar(FText[P - 1]))
        --P;
    while (P > 0 && IsWordChar(FText[P - 1]))
        --P;
    return P;
}

int32_t TTextEditorControl::WordRight(int32_t Position) const
{
    const int32_t N = int32_t(FText.size());
    int32_t P = ClampPosition(Position);
    while (P < N && IsWordChar(FText[P]))
        ++P;
    while (P < N && !IsWordChar(FText[P]))
        ++P;
    return P;
}

// ---- events

void TTextEditorControl::CommitChange()
{
    if (!FNeedChange)
        return;
    // Cleared before the event, so a handler that leads back here, for instance by moving the
    // focus, does not raise OnChange twice. It also means that no member is touched after the
    // handler has run.
    FNeedChange = false;
    DoChange();
}

void TTextEditorControl::DoChange()
{
    if (FOnChange)
        FOnChange(this);
}

void TTextEditorControl::DoChangeTracking()
{
    if (FOnChangeTracking)
        FOnChangeTracking(this);
}

void TTextEditorControl::DoTyping()
{
    if (FOnTyping)
        FOnTyping(this);
}

// ---- view

void TTextEditorControl::UpdateView()
{
    Repaint();
}

TRectF TTextEditorControl::ContentRect() const
{
    if (TControl* C = FContent.data()) {
        const TPointF A = C->ConvertLocalPointTo(this, TPointF(0, 0));
        const TPointF B = C->ConvertLocalPointTo(this, TPointF(C->Width(), C->Height()));
        // A mirrored or rotated content part can convert its corners in swapped order; taking the
        // minimum and maximum keeps the rectangle's sides in order.
        return TRectF(std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X), std::max(A.Y, B.Y));
    }
    // Before a style is loaded the text sits where the built-in looks put their content.
    TRectF R = LocalRect();
    R.Inflate(-4, -3);
    return R;
}

// Builds the layout from DisplayText, not from FText, so the two must have the same length for
// caret and selection positions to fit. Both alignments start as Leading, and the caller places
// the result.
std::unique_ptr<TTextLayout> TTextEditorControl::MakeLayout(bool WordWrap, const TSizeF& MaxSize) const
{
    auto Layout = std::make_unique<TTextLayout>();
    const TTextSettings* S = FResultingTextSettings.get();
    Layout->BeginUpdate();
    Layout->SetText(DisplayText());
    Layout->SetFont(S->Font());
    Layout->SetColor(S->FontColor());
    Layout->SetWordWrap(WordWrap);
    Layout->SetHorizontalAlign(TTextAlign::Leading);
    Layout->SetVerticalAlign(TTextAlign::Leading);
    Layout->SetMaxSize(MaxSize);
    Layout->EndUpdate();
    return Layout;
}

// The drawing order matters: the selection goes beneath the text and the caret on top. The
// selection and the caret appear only with the focus, and the caret is also hidden in a read-only
// editor. The layout must already be placed, since its regions are used as canvas coordinates.
void TTextEditorControl::PaintText(TTextLayout& Layout)
{
    TCanvas* C = Canvas();
    if (!C)
        return;
    TCanvasSaveState Saved(C);
    C->IntersectClipRect(ContentRect());
    const float Opacity = AbsoluteEnabled() ? 1.0f : 0.6f; // the canvas applies AbsoluteOpacity
    const bool Focused = IsFocused();
    if (Focused && SelLength() > 0) {
        C->Fill()->SetKind(TBrushKind::Solid);
        C->Fill()->SetColor(FSelectionColor);
        for (const TRectF& R : Layout.RegionForRange(SelStart(), SelLength()))
            C->FillRect(R, Opacity);
    }
    Layout.SetColor(FResultingTextSettings->FontColor());
    Layout.SetOpacity(Opacity);
    Layout.RenderLayout(C);
    if (Focused && FCaretShown && !FReadOnly) {
        const QList<TRectF> Rects = Layout.RegionForRange(FCaret, 0);
        if (!Rects.isEmpty()) {
            const TRectF& R = Rects.first();
            // Rounded down to a whole coordinate so the one-unit bar does not straddle two: a
            // caret at 12.7 is drawn from 12 to 13.
            const float X = std::floor(R.Left);
            C->Fill()->SetKind(TBrushKind::Solid);
            C->Fill()->SetColor(FResultingTextSettings->FontColor());
            C->FillRect(TRectF(X, R.Top, X + 1, R.Bottom), Opacity);
        }
    }
}

// Gives null both without a loaded style and for a missing part. A dynamic_cast of null is null
// again, so callers need just one test for missing and for wrongly typed parts.
TFmxObject* TTextEditorControl::FindStylePart(const QString& Name) const
{
    TFmxObject* Resource = ResourceLink();
    return Resource ? Resource->FindStyleResource(Name) : nullptr;
}

// Collects the parts of the freshly loaded style. A style without a "text" or "selection" part
// leaves the present defaults or selection colour in force. The settings are merged at the end,
// once the new defaults have been read.
void TTextEditorControl::ApplyStyle()
{
    TStyledControl::ApplyStyle();
    FContent = dynamic_cast<TControl*>(FindStylePart(QStringLiteral("content")));
    FFocusFrame = dynamic_cast<TControl*>(FindStylePart(QStringLiteral("focus")));
    if (FFocusFrame)
        FFocusFrame->SetVisible(IsFocused());
    if (auto* T = dynamic_cast<TText*>(FindStylePart(QStringLiteral("text"))))
        ReadEditTextObject(T, FDefaultTextSettings.get());
    if (auto* Selection = dynamic_cast<TShape*>(FindStylePart(QStringLiteral("selection"))))
        FSelectionColor = Selection->Fill()->Color();
    if (TControl* R = ResourceControl())
        R->SetOpacity(AbsoluteEnabled() ? 1.0f : 0.6f);
    DoTextSettingsChanged();
}

void TTextEditorControl::FreeStyle()
{
    // These point into the style's tree, so they are dropped before the inherited call frees it.
    // From here on ContentRect uses its built-in inset.
    FContent = nullptr;
    FFocusFrame = nullptr;
    TTextSettings Plain;
    FDefaultTextSettings->Assign(&Plain);
    UpdateResultingTextSettings();
    TStyledControl::FreeStyle();
}

void TTextEditorControl::Resize()
{
    const TLiveGuard<TTextEditorControl> Alive(this);
    TStyledControl::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    UpdateView();
}

void TTextEditorControl::EnabledChanged()
{
    TStyledControl::EnabledChanged();
    if (TControl* R = ResourceControl())
        R->SetOpacity(AbsoluteEnabled() ? 1.0f : 0.6f);
    Repaint();
}

// ---- caret blinking

void TTextEditorControl::ResetCaretBlink()
{
    if (!IsFocused()) {
        StopCaretBlink();
        return;
    }
    FCaretShown = true;
    if (FBlinkEntry)
        TClock::Cancel(FBlinkEntry);
    QPointer<TTextEditorControl> Guard(this);
    FBlinkEntry = TClock::ScheduleAfter(CaretBlinkInterval, [Guard] {
        if (Guard)
            Guard->BlinkCaret();
    });
}

void TTextEditorControl::StopCaretBlink()
{
    if (FBlinkEntry)
        TClock::Cancel(FBlinkEntry);
    FBlinkEntry = 0;
    FCaretShown = false;
}

void TTextEditorControl::BlinkCaret()
{
    // This entry has just fired, so its handle is forgotten before anything could try to cancel
    // it. Each tick schedules the next one, and the chain ends when the focus is gone.
    FBlinkEntry = 0;
    if (!IsFocused()) {
        FCaretShown = false;
        return;
    }
    FCaretShown = !FCaretShown;
    QPointer<TTextEditorControl> Guard(this);
    FBlinkEntry = TClock::ScheduleAfter(CaretBlinkInterval, [Guard] {
        if (Guard)
            Guard->BlinkCaret();
    });
    Repaint();
}

// ---------------------------------------------------------------- TCustomEdit

TCustomEdit::TCustomEdit(TComponent* AOwner)
    : TTextEditorControl(AOwner)
{
    SetSize(GetDefaultSize());
    auto* Buttons = Create<TLayout>(nullptr);
    Buttons->SetStored(false);
    Buttons->SetLocked(true);
    Buttons->SetWidth(0);
    Buttons->SetAlign(TAlignLayout::Right);
    FButtonsContent = Buttons;
    // This passes through DoAddObject, where AdoptButton turns down anything that is not a
    // TEditButton, so the container becomes an ordinary child of the edit.
    AddObject(Buttons);
}

TCustomEdit::~TCustomEdit() = default;

void TCustomEdit::SetText(const QString& Value)
{
    SetEditorText(Value);
}

void TCustomEdit::SetTextPrompt(const QString& Value)
{
    if (FTextPrompt == Value)
        return;
    FTextPrompt = Value;
    UpdatePrompt();
    Repaint();
}

void TCustomEdit::SetPassword(bool Value)
{
    if (FPassword == Value)
        return;
    FPassword = Value;
    UpdateView();
}

TControl* TCustomEdit::ButtonsContent() const
{
    return FButtonsContent.data();
}

void TCustomEdit::DoEnter()
{
    // Focus by Tab or in code selects everything; a click then puts the caret where it pressed.
    if (FAutoSelect)
        SelectAll();
    TTextEditorControl::DoEnter();
}

void TCustomEdit::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    TTextEditorControl::GetChildren(Proc, Root);
    // The buttons live in the container, which streams skip, but they belong to the edit.
    if (TLayout* B = FButtonsContent.data()) {
        // Held as a separate list, so the loop keeps its footing if Proc adds or moves children.
        const QList<TFmxObject*> Kids = B->Children();
        for (TFmxObject* Child : Kids)
            if (Child->Stored())
                Proc(Child);
    }
}

// The layout gets a practically unlimited width, so the horizontal alignment is worked out here.
// In a box 100 wide, a text of 60 starts 20 in when centred and 40 in when trailing. A text of 150
// ignores the alignment and starts at the left edge less Scroll.
std::unique_ptr<TTextLayout> TCustomEdit::PlacedLayout(float Scroll) const
{
    const TRectF R = ContentRect();
    auto Layout = MakeLayout(false, TSizeF(TTextLayout::MaxLayoutSize.Width, std::max(0.0f, R.Height())));
    Layout->SetVerticalAlign(ResultingTextSettings()->VertAlign());
    const float W = Layout->TextWidth();
    float X = R.Left;
    if (W <= R.Width()) {
        switch (ResultingTextSettings()->HorzAlign()) {
        case TTextAlign::Center:
            X += (R.Width() - W) / 2;
            break;
        case TTextAlign::Trailing:
            X += R.Width() - W;
            break;
        case TTextAlign::Leading:
            break;
        }
    } else {
        X -= Scroll;
    }
    Layout->SetTopLeft(TPointF(X, R.Top));
    return Layout;
}

// The height of the point is ignored and the middle of the line is used, so a drag that strays
// above or below the box still follows the pointer sideways. Points beyond either end of the text
// give 0 or N.
int32_t TCustomEdit::PositionAtPoint(const TPointF& P) const
{
    const auto Layout = PlacedLayout(FScrollX);
    const TRectF T = Layout->TextRect();
    const int32_t N = int32_t(EditorText().size());
    if (P.X <= T.Left)
        return 0;
    if (P.X >= T.Right)
        return N;
    const int32_t Pos = Layout->PositionAtPoint(TPointF(P.X, (T.Top + T.Bottom) / 2));
    return Pos < 0 ? N : std::clamp(Pos, 0, N);
}

TRectF TCustomEdit::CaretRect(int32_t Position) const
{
    const auto Layout = PlacedLayout(FScrollX);
    const QList<TRectF> Rects = Layout->RegionForRange(Position, 0);
    if (!Rects.isEmpty())
        return Rects.first();
    const TRectF R = ContentRect();
    return TRectF(R.Left, R.Top, R.Left, R.Bottom);
}

bool TCustomEdit::EditorKeyDown(uint16_t& Key, QChar&, TShiftState)
{
    if (Key != vkReturn)
        return false;
    // Enter completes a typed change; the key goes on (dialog keys, a form's default button).
    QPointer<TCustomEdit> Guard(this);
    CommitChange();
    if (Guard && FKillFocusByReturn)
        ResetFocus();
    return true;
}

void TCustomEdit::UpdateView()
{
    const TRectF R = ContentRect();
    // Laid out with no scroll, so CaretX is the caret's distance from the start of the text and
    // can be compared with any FScrollX.
    const auto Layout = PlacedLayout(0);
    const float W = Layout->TextWidth();
    // Without the focus there is no caret to follow: a text too long for the box reads from its start.
    if (W <= R.Width() || R.Width() <= 0 || !ShowsCaret()) {
        FScrollX = 0;
    } else {
        const QList<TRectF> Rects = Layout->RegionForRange(CaretPosition(), 0);
        const float CaretX = Rects.isEmpty() ? 0 : Rects.first().Left - R.Left;
        // Keep the caret inside the area, leaving room for its own pixel at the right edge.
        if (CaretX - FScrollX < 0)
            FScrollX = CaretX;
        else if (CaretX - FScrollX > R.Width() - 1)
            FScrollX = CaretX - R.Width() + 1;
        // The scroll never exceeds what shows the text's end plus the caret's pixel, 151 in that
        // example. This pulls the text back in when deleting has shortened it.
        FScrollX = std::clamp(FScrollX, 0.0f, W - R.Width() + 1);
    }
    UpdatePrompt();
    TTextEditorControl::UpdateView();
}

// One bullet stands for each UTF-16 unit, so the positions in the masked layout are also positions
// in the real text.
QString TCustomEdit::DisplayText() const
{
    return FPassword ? QString(EditorText().size(), PasswordChar) : EditorText();
}

QString TCustomEdit::NormalizeInput(const QString& S) const
{
    QString Result = S;
    // The pair has to be replaced before the single characters, or "a\r\nb" would get two spaces
    // instead of one.
    Result.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    Result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    Result.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return Result;
}

void TCustomEdit::TextChanged()
{
    UpdatePrompt();
}

// Only font family, size and horizontal alignment are taken over, so the prompt keeps the colour
// its style gave it. It shows only while the text is empty; a single space already hides it.
void TCustomEdit::UpdatePrompt()
{
    TText* P = FPrompt.data();
    if (!P)
        return;
    P->SetText(FTextPrompt);
    const TFont* F = ResultingTextSettings()->Font();
    P->Font()->SetFamily(F->Family());
    P->Font()->SetSize(F->Size());
    P->SetHorzTextAlign(ResultingTextSettings()->HorzAlign());
    P->SetVisible(EditorText().isEmpty() && !FTextPrompt.isEmpty());
}

void TCustomEdit::ApplyStyle()
{
    // The style's parts are looked up before the buttons move in: a button's own style has
    // parts of the same names.
    FPrompt = dynamic_cast<TText*>(FindStylePart(QStringLiteral("prompt")));
    FButtonsPart = dynamic_cast<TControl*>(FindStylePart(QStringLiteral("buttons")));
    TTextEditorControl::ApplyStyle();
    if (TLayout* B = FButtonsContent.data(); B && FButtonsPart) {
        FButtonsPart->AddObject(B);
        B->SetAlign(TAlignLayout::Client);
    }
    RealignButtonsContainer();
}

void TCustomEdit::FreeStyle()
{
    // The container outlives the style: take it out before the style's copy is freed.
    if (TLayout* B = FButtonsContent.data(); B && B->Parent() != this) {
        AddObject(B);
        B->SetAlign(TAlignLayout::Right);
    }
    FPrompt = nullptr;
    FButtonsPart = nullptr;
    TTextEditorControl::FreeStyle();
}

// Runs after the inherited painting, so the text lies above the style's background. The scroll is
// used as UpdateView left it and is not worked out again here.
void TCustomEdit::AfterPaint()
{
    TTextEditorControl::AfterPaint();
    const auto Layout = PlacedLayout(FScrollX);
    PaintText(*Layout);
}

// Diverts an edit button into the container and returns true, which tells the callers to skip the
// inherited insertion. Buttons are always appended there, so the index given to DoInsertObject has
// no effect on them.
bool TCustomEdit::AdoptButton(TFmxObject* AObject)
{
    auto* Button = dynamic_cast<TEditButton*>(AObject);
    TLayout* B = FButtonsContent.data();
    if (!Button || !B)
        return false;
    B->AddObject(Button);
    Button->SetAlign(TAlignLayout::Left);
    RealignButtonsContainer();
    return true;
}

void TCustomEdit::DoAddObject(TFmxObject* AObject)
{
    if (!AdoptButton(AObject))
        TTextEditorControl::DoAddObject(AObject);
}

void TCustomEdit::DoInsertObject(int32_t AIndex, TFmxObject* AObject)
{
    if (!AdoptButton(AObject))
        TTextEditorControl::DoInsertObject(AIndex, AObject);
}

void TCustomEdit::DoTextSettingsChanged()
{
    TTextEditorControl::DoTextSettingsChanged();
    UpdatePrompt();
}

void TCustomEdit::Resize()
{
    const TLiveGuard<TCustomEdit> Alive(this);
    TTextEditorControl::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    RealignButtonsContainer();
}

// Makes the container as wide as its visible buttons with their side margins: widths of 20 and 18
// with a left margin of 2 each give 42. Setting the width can resize buttons, whose Resize calls
// back here, so FRealigningButtons stops the recursion. With a "buttons" part the width goes to
// that part, which the container fills.
void TCustomEdit::RealignButtonsContainer()
{
    TLayout* B = FButtonsContent.data();
    if (!B || FRealigningButtons)
        return;
    FRealigningButtons = true;
    float W = 0;
    for (TControl* C : B->Controls())
        if (C->Visible())
            W += C->Width() + C->Margins()->Left() + C->Margins()->Right();
    if (FButtonsPart)
        FButtonsPart->SetWidth(W);
    else
        B->SetWidth(W);
    B->Realign();
    FRealigningButtons = false;
    // The buttons take room from the content, so the scroll and the prompt are brought up to date
    // once the new width is in place.
    UpdateView();
}

// ---------------------------------------------------------------- TEdit

TEdit::TEdit(TComponent* AOwner)
    : TCustomEdit(AOwner)
{
}

// ---------------------------------------------------------------- edit buttons

TEditButton::TEditButton(TComponent* AOwner)
    : TStyledControl(AOwner)
{
    RegisterEditStyles();
    SetSize(GetDefaultSize());
}

TEditButton::~TEditButton()
{
    LeaveEdit(); // while still an edit button
}

// Called from the destructor of each button class, so that the removal happens while the object
// still has its full type. The repeated call from the base destructor finds no parent and realigns
// nothing.
void TEditButton::LeaveEdit()
{
    Destroying();
    // Looked up before the removal, because Edit() climbs the parent chain that RemoveObject cuts.
    TCustomEdit* E = Edit();
    if (Parent())
        Parent()->RemoveObject(this);
    if (E && !E->ComponentState().testFlag(csDestroying))
        E->RealignButtonsContainer();
}

void TEditButton::SetText(const QString& Value)
{
    if (FText == Value)
        return;
    FText = Value;
    TText* T = nullptr;
    if (!FText.isEmpty() && FindStyleResource<TText>(QStringLiteral("text"), T))
        T->SetText(FText);
    Repaint();
}

// The direct parent is normally the container, which may itself sit inside a style part, so the
// search climbs until it meets an edit. It gives null for a button placed elsewhere.
TCustomEdit* TEditButton::Edit() const
{
    for (TFmxObject* P = Parent(); P; P = P->Parent())
        if (auto* E = dynamic_cast<TCustomEdit*>(P))
            return E;
    return nullptr;
}

// A newly loaded style brings its own text part, so the button's text is put in again. An empty
// FText leaves the style's own text in place.
void TEditButton::ApplyStyle()
{
    TStyledControl::ApplyStyle();
    TText* T = nullptr;
    if (!FText.isEmpty() && FindStyleResource<TText>(QStringLiteral("text"), T))
        T->SetText(FText);
}

void TEditButton::Resize()
{
    const TLiveGuard<TEditButton> Alive(this);
    TStyledControl::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    if (TCustomEdit* E = Edit())
        E->RealignButtonsContainer();
}

// Hidden buttons are left out of the width sum, so showing or hiding one changes the space left
// for the text.
void TEditButton::VisibleChanged()
{
    TStyledControl::VisibleChanged();
    if (TCustomEdit* E = Edit())
        E->RealignButtonsContainer();
}

TClearEditButton::TClearEditButton(TComponent* AOwner)
    : TEditButton(AOwner)
{
}

TClearEditButton::~TClearEditButton()
{
    LeaveEdit(); // while still this class
}

// Clearing goes through SetText, so it raises the edit's change events and drops its undo state. A
// handler may free the button, hence the guard before the inherited click. In a read-only edit the
// click still fires but the text stays.
void TClearEditButton::Click()
{
    QPointer<TClearEditButton> Guard(this);
    if (TCustomEdit* E = Edit(); E && !E->ReadOnly())
        E->SetText(QString());
    if (Guard)
        TEditButton::Click();
}

TDropDownEditButton::TDropDownEditButton(TComponent* AOwner)
    : TEditButton(AOwner)
{
}

TDropDownEditButton::~TDropDownEditButton()
{
    LeaveEdit(); // while still this class
}

} // namespace fw

#include "moc_Edit.cpp"
