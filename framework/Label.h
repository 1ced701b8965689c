#pragma once
// Text controls: TTextControl, the base of every stock control that shows one caption through
// the "text" part of its style (labels, buttons, check boxes, radio buttons), and TLabel.
//
// A text control draws its text in ResultingTextSettings: the style's text settings, overridden
// by the control's own for every group missing from StyledSettings. Without a style part it
// draws the text itself.

#include "framework/Actions.h"
#include "framework/StyledControl.h"
#include "framework/TextSettings.h"

#include <QPointer>
#include <QVariant>

#include <memory>

namespace fw {

class TText;

// ---------------------------------------------------------------- TTextControl

/// The text settings of controls whose caption sits in the middle (buttons): HorzAlign starts
/// at Center, which is also its stream default.
class TCenteredTextSettings : public TTextSettings {
    Q_OBJECT
    Q_CLASSINFO("default:HorzAlign", "Center")
public:
    explicit TCenteredTextSettings(TPersistent* AOwner = nullptr);
};

class TTextControl : public TStyledControl, public ITextSettings, public ICaption {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(fw::TTextSettings* TextSettings READ TextSettings WRITE SetTextSettings)
    Q_PROPERTY(fw::TStyledSettings StyledSettings READ StyledSettings WRITE SetStyledSettings)
    Q_CLASSINFO("default:StyledSettings", "[Family, Size, Style, FontColor]")
public:
    explicit TTextControl(TComponent* AOwner);
    ~TTextControl() override;

    /// Empty by default. Changing it updates the style's text part, runs DoTextChanged and
    /// repaints.
    const QString& Text() const { return FText; }
    void SetText(const QString& Value) override;

    // ---- ICaption, so that an action's caption reaches the control
    QString GetText() const override { return FText; }

    // ---- ITextSettings
    /// What the style supplies: the settings of the style's "text" part when loaded, else the
    /// defaults of TTextSettings.
    TTextSettings* DefaultTextSettings() const override { return FDefaultTextSettings.get(); }
    /// The control's own settings. Owned; the setter copies.
    TTextSettings* TextSettings() const override { return FTextSettings.get(); }
    void SetTextSettings(TTextSettings* Value) override { FTextSettings->Assign(Value); }
    /// The settings the control draws with.
    TTextSettings* ResultingTextSettings() const override { return FResultingTextSettings.get(); }
    /// The groups the style decides. By default Family, Size, Style and FontColor.
    TStyledSettings StyledSettings() const override { return FStyledSettings; }
    void SetStyledSettings(TStyledSettings Value) override;

    /// Shortcuts into TextSettings.
    TFont* Font() const { return FTextSettings->Font(); }
    TAlphaColor FontColor() const { return FTextSettings->FontColor(); }
    void SetFontColor(TAlphaColor Value) { FTextSettings->SetFontColor(Value); }
    TTextTrimming Trimming() const { return FTextSettings->Trimming(); }
    void SetTrimming(TTextTrimming Value) { FTextSettings->SetTrimming(Value); }

    /// The size the text takes in ResultingTextSettings; with word wrap, for MaxWidth (the
    /// control's width when below zero).
    TSizeF TextSize(float MaxWidth = -1) const;

protected:
    /// For descendants whose own text settings start centred (TCenteredTextSettings).
    TTextControl(TComponent* AOwner, TTextAlign AHorzAlign);

    void ApplyStyle() override;
    void FreeStyle() override;
    /// Dims the loaded look while the control or an ancestor is disabled.
    void Painting() override;
    void Paint() override;
    /// The text settings, the styled settings or the style changed: recompute the resulting
    /// settings, pass them to the style's text part, run DoTextChanged, repaint.
    virtual void DoChanged();
    /// Runs after the text or anything that sizes it changed. Does nothing here.
    virtual void DoTextChanged() { }
    /// Where the control draws its text itself when its style has no text part.
    virtual TRectF TextRect() const { return LocalRect(); }
    /// The style's "text" part, when the loaded style has one.
    TText* TextObject() const;

private:
    void TextSettingsChanged(TObject* Sender);
    void UpdateResultingTextSettings();
    void UpdateTextObject();

    QString FText;
    std::unique_ptr<TTextSettings> FTextSettings;
    std::unique_ptr<TTextSettings> FDefaultTextSettings;
    std::unique_ptr<TTextSettings> FResultingTextSettings;
    TStyledSettings FStyledSettings = DefaultStyledSettings;
    QPointer<TText> FTextObject;
};

// ---------------------------------------------------------------- TLabel

/// The stock text label, drawn through "labelstyle". It lets the pointer through by default.
class TLabel : public TTextControl {
    Q_OBJECT
    // A label lets the pointer through to what lies under it unless asked otherwise.
    Q_CLASSINFO("default:HitTest", "false")
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_CLASSINFO("default:AutoSize", "false")
    // A shortcut to TextSettings.WordWrap, which is what streams keep.
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap STORED false)
public:
    explicit TLabel(TComponent* AOwner);
    ~TLabel() override;

    /// The label's value as data-aware code sees it: its Text.
    virtual QVariant GetData() const;
    virtual void SetData(const QVariant& Value);

    /// By default false (TextSettings.WordWrap).
    bool WordWrap() const { return TextSettings()->WordWrap(); }
    void SetWordWrap(bool Value) { TextSettings()->SetWordWrap(Value); }

    /// Fit the label to its text: with word wrap only the height (for the current width), else
    /// both ways. By default false.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);

    void Loaded() override;

protected:
    void Resize() override;
    TSizeF GetDefaultSize() const override { return { 120, 17 }; }
    void DoTextChanged() override;
    /// Applies AutoSize.
    virtual void AdjustSize();

private:
    bool FAutoSize = false;
    bool FAdjusting = false;
};

} // namespace fw
