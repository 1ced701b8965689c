#pragma once
// Styled containers: TPanel (a framed area, "panelstyle") and TToolBar (a header strip,
// "toolbarstyle", aligned to the top by default). Their children are laid out as in any control.

#include "framework/StyledControl.h"

namespace fw {

class TPanel : public TStyledControl {
    Q_OBJECT
public:
    explicit TPanel(TComponent* AOwner);

protected:
    void Painting() override;
    TSizeF GetDefaultSize() const override { return { 120, 100 }; }
};

class TToolBar : public TStyledControl {
    Q_OBJECT
    Q_CLASSINFO("default:Align", "Top")
public:
    explicit TToolBar(TComponent* AOwner);

protected:
    void Painting() override;
    TSizeF GetDefaultSize() const override { return { 100, 40 }; }
};

} // namespace fw
