#pragma once
// The layout panel: a header band and an optional footer band, each with a one-line caption, and
// between them a vertical scroll box holding a 12-column grid for the content.

#include "framework/Controls.h"

#include <QString>
#include <QStringList>

namespace Quarvel {

class TQuarvelLayout;
class TQuarvelVertScrollBox;

class TQuarvelLayoutPanel : public fw::TControl {
    Q_OBJECT
    Q_PROPERTY(bool ShowHeader READ ShowHeader WRITE SetShowHeader)
    Q_CLASSINFO("default:ShowHeader", "true")
    Q_PROPERTY(float HeaderHeight READ HeaderHeight WRITE SetHeaderHeight)
    Q_CLASSINFO("default:HeaderHeight", "50")
    Q_PROPERTY(QString HeaderText READ HeaderText WRITE SetHeaderText)
    Q_CLASSINFO("default:HeaderText", "Header")
    Q_PROPERTY(uint HeaderColor READ HeaderColor WRITE SetHeaderColor)
    Q_CLASSINFO("default:HeaderColor", "$FF4A90E2")
    Q_PROPERTY(bool ShowFooter READ ShowFooter WRITE SetShowFooter)
    Q_CLASSINFO("default:ShowFooter", "false")
    Q_PROPERTY(float FooterHeight READ FooterHeight WRITE SetFooterHeight)
    Q_CLASSINFO("default:FooterHeight", "40")
    Q_PROPERTY(QString FooterText READ FooterText WRITE SetFooterText)
    Q_CLASSINFO("default:FooterText", "Footer")
    Q_PROPERTY(uint FooterColor READ FooterColor WRITE SetFooterColor)
    Q_CLASSINFO("default:FooterColor", "$FF6C757D")
public:
    explicit TQuarvelLayoutPanel(fw::TComponent* AOwner);

    /// By default true; a hidden band takes no room.
    bool ShowHeader() const { return FShowHeader; }
    void SetShowHeader(bool Value);
    /// By default 50.
    float HeaderHeight() const { return FHeaderHeight; }
    void SetHeaderHeight(float Value);
    /// By default "Header"; drawn white, size 14, on one line.
    const QString& HeaderText() const { return FHeaderText; }
    void SetHeaderText(const QString& Value);
    /// By default $FF4A90E2.
    fw::TAlphaColor HeaderColor() const { return FHeaderColor; }
    void SetHeaderColor(fw::TAlphaColor Value);
    /// By default false.
    bool ShowFooter() const { return FShowFooter; }
    void SetShowFooter(bool Value);
    /// By default 40.
    float FooterHeight() const { return FFooterHeight; }
    void SetFooterHeight(float Value);
    /// By default "Footer"; drawn white, size 12.
    const QString& FooterText() const { return FFooterText; }
    void SetFooterText(const QString& Value);
    /// By default $FF6C757D.
    fw::TAlphaColor FooterColor() const { return FFooterColor; }
    void SetFooterColor(fw::TAlphaColor Value);

    /// The scroll box between the bands, placed by the panel.
    TQuarvelVertScrollBox* ScrollBox() const { return FScrollBox; }
    /// The grid that holds the content.
    TQuarvelLayout* ContentLayout() const { return FContentLayout; }

    /// Class-string routines on the panel's own classes in its grid.
    void AddCSSClass(const QString& CSSClass);
    void RemoveCSSClass(const QString& CSSClass);
    void ToggleCSSClass(const QString& CSSClass);
    bool HasCSSClass(const QString& CSSClass);
    void ReplaceCSSClass(const QString& OldClass, const QString& NewClass);
    QStringList GetCSSClasses();
    void SafeRedrawLayout();

protected:
    void Paint() override;
    void Resize() override;

private:
    void FitScrollBox();
    void PaintBand(
        fw::TCanvas* ACanvas, const fw::TRectF& Band, fw::TAlphaColor Color, const QString& Caption, float FontSize);

    bool FShowHeader = true;
    float FHeaderHeight = 50;
    QString FHeaderText;
    fw::TAlphaColor FHeaderColor = 0xFF4A90E2;
    bool FShowFooter = false;
    float FFooterHeight = 40;
    QString FFooterText;
    fw::TAlphaColor FFooterColor = 0xFF6C757D;
    TQuarvelVertScrollBox* FScrollBox = nullptr;
    TQuarvelLayout* FContentLayout = nullptr;
};

} // namespace Quarvel
