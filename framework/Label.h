#pragma once
// TLabel: the stock text label. It draws its text through the "text" part of its style
// ("labelstyle"), in ResultingTextSettings: the style's text settings, overridden by the label's
// own for every group missing from StyledSettings. Without a style part it draws the text itself.

#include "framework/StyledControl.h"
#include "framework/TextSettings.h"

#include <QPointer>
#include <QVariant>

#include <memory>

namespace fw {

class TText;

class TLabel : public TStyledControl, public ITextSettings {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(fw::TTextSettings* TextSettings READ TextSettings WRITE SetTextSettings)
    Q_PROPERTY(fw::TStyledSettings StyledSettings READ StyledSettings WRITE SetStyledSettings)
    Q_CLASSINFO("default:StyledSettings", "[Family, Size, Style, FontColor]")
    // A label lets the pointer through to what lies under it unless asked otherwise.
    Q_CLASSINFO("default:HitTest", "false")
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_CLASSINFO("default:AutoSize", "false")
    // A shortcut to TextSettings.WordWrap, which is what streams keep.
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap STORED false)
public:
    explicit TLabel(TComponent* AOwner);
    ~TLabel() override;

    /// Empty by default. Changing it updates the style's text part, resizes with AutoSize and
    /// repaints.
    const QString& Text() const { return FText; }
    virtual void SetText(const QString& Value);
    /// The label's value as data-aware code sees it: its Text.
    virtual QVariant GetData() const;
    virtual void SetData(const QVariant& Value);

    // ---- ITextSettings
    /// What the style supplies: the settings of the style's "text" part when loaded, else the
    /// defaults of TTextSettings.
    TTextSettings* DefaultTextSettings() const override { return FDefaultTextSettings.get(); }
    /// The label's own settings. Owned; the setter copies.
    TTextSettings* TextSettings() const override { return FTextSettings.get(); }
    void SetTextSettings(TTextSettings* Value) override { FTextSettings->Assign(Value); }
    /// The settings the label draws with.
    TTextSettings* ResultingTextSettings() const override { return FResultingTextSettings.get(); }
    /// The groups the style decides. By default Family, Size, Style and FontColor.
    TStyledSettings StyledSettings() const override { return FStyledSettings; }
    void SetStyledSettings(TStyledSettings Value) override;

    /// Shortcuts into TextSettings.
    TFont* Font() const { return FTextSettings->Font(); }
    TAlphaColor FontColor() const { return FTextSettings->FontColor(); }
    void SetFontColor(TAlphaColor Value) { FTextSettings->SetFontColor(Value); }
    /// By default false (TextSettings.WordWrap).
    bool WordWrap() const { return FTextSettings->WordWrap(); }
    void SetWordWrap(bool Value) { FTextSettings->SetWordWrap(Value); }
    TTextTrimming Trimming() const { return FTextSettings->Trimming(); }
    void SetTrimming(TTextTrimming Value) { FTextSettings->SetTrimming(Value); }

    /// Fit the label to its text: with word wrap only the height (for the current width), else
    /// both ways. By default false.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);

    /// The size the text takes in ResultingTextSettings (for the current width when it wraps).
    TSizeF TextSize() const;

    void Loaded() override;

protected:
    void ApplyStyle() override;
    void FreeStyle() override;
    void Paint() override;
    void Resize() override;
    TSizeF GetDefaultSize() const override { return { 120, 17 }; }
    /// The text settings, the styled settings or the style changed: recompute the resulting
    /// settings, pass them to the style's text part, resize with AutoSize, repaint.
    virtual void DoChanged();
    /// Applies AutoSize.
    virtual void AdjustSize();
    /// The style's "text" part, when the loaded style has one.
    TText* TextObject() const { return FTextObject.data(); }

private:
    void TextSettingsChanged(TObject* Sender);
    void UpdateResultingTextSettings();
    void UpdateTextObject();

    QString FText;
    std::unique_ptr<TTextSettings> FTextSettings;
    std::unique_ptr<TTextSettings> FDefaultTextSettings;
    std::unique_ptr<TTextSettings> FResultingTextSettings;
    TStyledSettings FStyledSettings = DefaultStyledSettings;
    bool FAutoSize = false;
    bool FAdjusting = false;
    QPointer<TText> FTextObject;
};

} // namespace fw
