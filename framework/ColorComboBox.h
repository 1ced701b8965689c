#pragma once
// The colour combo box: a combo box whose lines are the named colours, each shown with a swatch,
// and whose value is the chosen colour.

#include "framework/ComboBox.h"
#include "framework/ListBox.h"

#include <QList>

namespace fw {

/// One named colour.
struct TNamedColor {
    const char* Name;
    TAlphaColor Color;
};

/// The named colours the box offers (the web's colour names with their opaque ARGB values), in
/// alphabetical order.
const QList<TNamedColor>& NamedColors();
/// The name of a colour of the table, or an empty string.
QString ColorToName(TAlphaColor Color);
/// The colour of a name of the table, ignoring case; 0 when unknown.
TAlphaColor NameToColor(const QString& Name);

/// A line of the colour list: the name with a swatch of the colour at its left.
class TColorListBoxItem : public TListBoxItem {
    Q_OBJECT
public:
    explicit TColorListBoxItem(TComponent* AOwner);
    ~TColorListBoxItem() override;
    /// 0 (no colour) by default; changes repaint.
    TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor Value);

protected:
    bool HasIcon() const override { return true; }
    void AfterPaint() override;

private:
    TAlphaColor FColor = 0;
};

class TColorComboBox : public TCustomComboBox {
    Q_OBJECT
    Q_PROPERTY(uint Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:Color", "0")
    Q_PROPERTY(int DropDownCount READ DropDownCount WRITE SetDropDownCount)
    Q_CLASSINFO("default:DropDownCount", "8")
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
    Q_PROPERTY(fw::TNotifyEvent OnPopup READ OnPopup WRITE SetOnPopup)
    Q_PROPERTY(fw::TNotifyEvent OnClosePopup READ OnClosePopup WRITE SetOnClosePopup)
public:
    /// Filled with NamedColors; nothing chosen.
    explicit TColorComboBox(TComponent* AOwner);

    /// The chosen colour; 0 when none is chosen (the default). Setting a colour of the list
    /// chooses its line, any other chooses none; a change fires OnChange.
    TAlphaColor Color() const;
    void SetColor(TAlphaColor Value);

    void Loaded() override;

protected:
    void AfterPaint() override;

private:
    TAlphaColor FPendingColor = 0;
};

} // namespace fw
