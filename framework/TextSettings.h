#pragma once
// Text settings: the font, colour, alignment, wrapping and trimming a text control draws with,
// and the StyledSettings rule that decides, setting by setting, whether the style or the control
// supplies each of them.

#include "framework/Canvas.h"

#include <QFlags>

#include <memory>

namespace fw {

inline namespace TextSettingsTypes {
Q_NAMESPACE

/// The groups of text settings a style can decide: the font's family, size and style, the font
/// colour, and Other (horizontal and vertical alignment, word wrap, trimming).
enum class TStyledSetting { Family = 0x1, Size = 0x2, Style = 0x4, FontColor = 0x8, Other = 0x10 };
Q_DECLARE_FLAGS(TStyledSettings, TStyledSetting)
Q_FLAG_NS(TStyledSettings)
Q_DECLARE_OPERATORS_FOR_FLAGS(TStyledSettings)

} // namespace TextSettingsTypes

inline constexpr TStyledSettings AllStyledSettings = TStyledSettings(TStyledSetting::Family) | TStyledSetting::Size
    | TStyledSetting::Style | TStyledSetting::FontColor | TStyledSetting::Other;
/// What a new text control leaves to its style: the font and its colour, not the layout.
inline constexpr TStyledSettings DefaultStyledSettings = TStyledSettings(TStyledSetting::Family) | TStyledSetting::Size
    | TStyledSetting::Style | TStyledSetting::FontColor;

// ---------------------------------------------------------------- TTextSettings

class TTextSettings : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(fw::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(uint FontColor READ FontColor WRITE SetFontColor)
    Q_CLASSINFO("default:FontColor", "$FF000000")
    Q_PROPERTY(fw::TTextAlign HorzAlign READ HorzAlign WRITE SetHorzAlign)
    Q_CLASSINFO("default:HorzAlign", "Leading")
    Q_PROPERTY(fw::TTextAlign VertAlign READ VertAlign WRITE SetVertAlign)
    Q_CLASSINFO("default:VertAlign", "Center")
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_CLASSINFO("default:WordWrap", "false")
    Q_PROPERTY(fw::TTextTrimming Trimming READ Trimming WRITE SetTrimming)
    Q_CLASSINFO("default:Trimming", "None")
public:
    /// AOwner (the control, may be nullptr) answers GetOwner for name paths.
    explicit TTextSettings(TPersistent* AOwner = nullptr);
    ~TTextSettings() override;

    /// Copies every setting from another TTextSettings; one OnChanged at most.
    void Assign(TPersistent* Source) override;
    /// Copies from Source only the settings whose group is not in AStyledSettings: what the
    /// control decides itself when the rest comes from the style.
    void AssignNoStyled(const TTextSettings* Source, TStyledSettings AStyledSettings);
    /// True when every setting equals Other's.
    bool Equals(const TTextSettings* Other) const;
    TPersistent* GetOwner() const override { return FOwner; }

    /// Owned; the setter copies. By default the framework's default font.
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    /// By default opaque black.
    TAlphaColor FontColor() const { return FFontColor; }
    void SetFontColor(TAlphaColor Value);
    /// By default Leading.
    TTextAlign HorzAlign() const { return FHorzAlign; }
    void SetHorzAlign(TTextAlign Value);
    /// By default Center.
    TTextAlign VertAlign() const { return FVertAlign; }
    void SetVertAlign(TTextAlign Value);
    /// By default false.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    /// By default None.
    TTextTrimming Trimming() const { return FTrimming; }
    void SetTrimming(TTextTrimming Value);

    /// Holds OnChanged until the matching EndUpdate, which fires it once if anything changed.
    void BeginUpdate();
    void EndUpdate();

    /// Fires after any setting (the font's included) changed.
    TNotifyEvent OnChanged() const { return FOnChanged; }
    void SetOnChanged(const TNotifyEvent& Value) { FOnChanged = Value; }

protected:
    virtual void DoChanged();

private:
    void Change();
    void FontChanged(TObject* Sender);

    TPersistent* FOwner = nullptr;
    std::unique_ptr<TFont> FFont;
    TAlphaColor FFontColor = TAlphaColors::Black;
    TTextAlign FHorzAlign = TTextAlign::Leading;
    TTextAlign FVertAlign = TTextAlign::Center;
    bool FWordWrap = false;
    TTextTrimming FTrimming = TTextTrimming::None;
    int32_t FUpdateCount = 0;
    bool FChanged = false;
    TNotifyEvent FOnChanged;
};

// ---------------------------------------------------------------- ITextSettings

/// What a control that draws text through text settings offers: its own settings, the settings
/// its style supplies (DefaultTextSettings), the settings it draws with (ResultingTextSettings:
/// the style's, with the control's own for every group missing from StyledSettings) and the
/// StyledSettings themselves. Found with dynamic_cast.
class ITextSettings {
public:
    virtual ~ITextSettings() = default;
    virtual TTextSettings* DefaultTextSettings() const = 0;
    virtual TTextSettings* TextSettings() const = 0;
    virtual void SetTextSettings(TTextSettings* Value) = 0;
    virtual TTextSettings* ResultingTextSettings() const = 0;
    virtual TStyledSettings StyledSettings() const = 0;
    virtual void SetStyledSettings(TStyledSettings Value) = 0;
};

/// Scoped BeginUpdate/EndUpdate on text settings, so an early return cannot leave them held.
class TTextSettingsUpdate {
public:
    explicit TTextSettingsUpdate(TTextSettings* ASettings)
        : FSettings(ASettings)
    {
        FSettings->BeginUpdate();
    }
    ~TTextSettingsUpdate() { FSettings->EndUpdate(); }
    TTextSettingsUpdate(const TTextSettingsUpdate&) = delete;
    TTextSettingsUpdate& operator=(const TTextSettingsUpdate&) = delete;

private:
    TTextSettings* FSettings;
};

} // namespace fw
