#pragma once
// The Panels page: expandable panels with headers, footers, borders, auto height and an accordion
// group, all from the stored form; its code answers the text link and the auto-height switch.

#include "framework/Forms.h"

namespace Quarvel {
class TQuarvelAdvancedHTMLLabel;
class TQuarvelAdvancedPanel;
class TQuarvelAdvancedSwitch;
} // namespace Quarvel

class TFR_Panels : public fw::TFrame {
    Q_OBJECT
public:
    explicit TFR_Panels(fw::TComponent* AOwner);

    Q_INVOKABLE void QuarvelAdvancedHTMLLabel11LinkClicked(
        fw::TObject* Sender, const QString& LinkHref, const QString& LinkText);
    Q_INVOKABLE void swAutoSizeClick(fw::TObject* Sender);
    Q_INVOKABLE void swAutoSizeSwitch(fw::TObject* Sender, bool IsOn);

private:
    Quarvel::TQuarvelAdvancedHTMLLabel* FGrowingLabel = nullptr;
    Quarvel::TQuarvelAdvancedPanel* FSwitchedPanel = nullptr;
    Quarvel::TQuarvelAdvancedSwitch* FAutoSizeSwitch = nullptr;
};
