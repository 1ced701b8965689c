#pragma once
// TCustomMemo and TMemo: multi-line text entry drawn from "memostyle". The text is one string with
// "\n" between lines; Lines is a TStrings view of it. Enter inserts a line break, the arrows and
// Home/End work per visual line, and a vertical scroll bar appears when the text is taller than
// the memo (the wheel scrolls too).

#include "framework/Edit.h"
#include "framework/Strings.h"

#include <QPointer>

#include <memory>

namespace fw {

class TCustomMemo;
class TScrollBar;
class TText;

/// The lines of a memo. Every change outside an update bracket sets the memo's text at once (and
/// fires the memo's OnChangeTracking and OnChange); inside a bracket the text is set once, at
/// its end.
class TMemoLines : public TStrings {
    Q_OBJECT
public:
    explicit TMemoLines(TCustomMemo* AMemo);

    void Insert(int32_t Index, const QString& S) override;
    void Delete(int32_t Index) override;
    void Clear() override;
    TPersistent* GetOwner() const override;

protected:
    QString Get(int32_t Index) const override;
    int32_t GetCount() const override;
    void Put(int32_t Index, const QString& S) override;
    void SetUpdateState(bool Updating) override;

private:
    void Sync() const;
    void Push();
    void CheckIndex(int32_t Index, int32_t Limit) const;

    TCustomMemo* FMemo = nullptr;
    mutable QStringList FLines;
    mutable QString FSyncedText;
    mutable bool FSynced = false;
    bool FDirty = false;
};

class TCustomMemo : public TTextEditorControl {
    Q_OBJECT
    // The text is kept through Lines; Text is published for code that reads it by name.
    Q_PROPERTY(QString Text READ Text WRITE SetText STORED false)
    Q_PROPERTY(fw::TStrings* Lines READ Lines WRITE SetLines)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_CLASSINFO("default:WordWrap", "false")
    Q_PROPERTY(QString TextPrompt READ TextPrompt WRITE SetTextPrompt)
    Q_PROPERTY(bool ShowScrollBars READ ShowScrollBars WRITE SetShowScrollBars)
    Q_CLASSINFO("default:ShowScrollBars", "true")
public:
    explicit TCustomMemo(TComponent* AOwner);
    ~TCustomMemo() override;

    /// The whole text, lines separated by "\n". See SetEditorText.
    const QString& Text() const { return EditorText(); }
    void SetText(const QString& Value) { SetEditorText(Value); }
    /// The text as lines. Owned; the setter copies.
    TStrings* Lines() const { return FLines.get(); }
    void SetLines(TStrings* Value) { FLines->Assign(Value); }
    /// Break lines at the memo's width. By default false (long lines scroll sideways).
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    /// Shown while the memo is empty. Empty by default.
    const QString& TextPrompt() const { return FTextPrompt; }
    void SetTextPrompt(const QString& Value);
    /// Whether the vertical scroll bar shows while the text is taller than the memo; without it
    /// the text still scrolls with the caret and the wheel. By default true.
    bool ShowScrollBars() const { return FShowScrollBars; }
    void SetShowScrollBars(bool Value);

    /// The vertical scroll position: how far the text is moved up. Setting it is clamped to
    /// what the text allows.
    float ViewportPositionY() const { return FScrollY; }
    void SetViewportPositionY(float Value);
    /// The height of the laid-out text.
    float ContentHeight() const;
    /// The vertical scroll bar (shown only while the text is taller than the memo).
    TScrollBar* VScrollBar() const;
    /// Where the text is shown: the style's content area less the scroll bar.
    TRectF TextArea() const;

    int32_t PositionAtPoint(const TPointF& P) const override;
    TRectF CaretRect(int32_t Position) const override;
    void MouseWheel(TShiftState Shift, int32_t WheelDelta, bool& Handled) override;

protected:
    bool EditorKeyDown(uint16_t& Key, QChar& KeyChar, TShiftState Shift) override;
    void UpdateView() override;
    void TextChanged() override;
    void ApplyStyle() override;
    void FreeStyle() override;
    void AfterPaint() override;
    void DoTextSettingsChanged() override;
    TSizeF GetDefaultSize() const override { return { 200, 100 }; }

private:
    std::unique_ptr<TTextLayout> PlacedLayout(float ScrollX, float ScrollY) const;
    TRectF CaretRectIn(const TTextLayout& Layout, int32_t Position) const;
    void ScrollBarChanged(TObject* Sender);
    void UpdatePrompt();
    void UpdateScrollBar(float TextHeight, float ViewHeight);
    /// The first and last position of the visual line holding Position.
    int32_t LineStart(int32_t Position) const;
    int32_t LineEnd(int32_t Position) const;
    /// The position Distance below (negative: above) Position, at the same x.
    int32_t VerticalMove(int32_t Position, float Distance) const;

    std::unique_ptr<TMemoLines> FLines;
    bool FWordWrap = false;
    QString FTextPrompt;
    bool FShowScrollBars = true;
    float FScrollX = 0;
    float FScrollY = 0;
    QPointer<TScrollBar> FScrollBar;
    QPointer<TText> FPrompt;
    bool FUpdatingScrollBar = false;
};

class TMemo : public TCustomMemo {
    Q_OBJECT
public:
    explicit TMemo(TComponent* AOwner);
};

} // namespace fw
