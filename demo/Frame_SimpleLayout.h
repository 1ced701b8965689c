#pragma once
// The Simple Layout page: a sign-in style grid whose buttons add children, hide one, flip another's
// alignment and move the address block through the grid's order.

#include "framework/Forms.h"

namespace Quarvel {
class TQuarvelAdvancedButton;
class TQuarvelEdit;
class TQuarvelLayout;
} // namespace Quarvel

class TFR_SimpleLayout : public fw::TFrame {
    Q_OBJECT
public:
    explicit TFR_SimpleLayout(fw::TComponent* AOwner);

    /// Lets the outer grid move focused edits clear of an on-screen keyboard; the stored form
    /// already says so, and the main form never calls it.
    Q_INVOKABLE void Initialise();

    Q_INVOKABLE void btnAddButtonClick(fw::TObject* Sender);
    Q_INVOKABLE void btnToggleClick(fw::TObject* Sender);
    Q_INVOKABLE void btnChangeAlignmentClick(fw::TObject* Sender);
    Q_INVOKABLE void butMoveUpClick(fw::TObject* Sender);
    Q_INVOKABLE void butMoveDownClick(fw::TObject* Sender);

private:
    void MoveAddressBy(int32_t Step);
    void UpdateMoveDownState();

    Quarvel::TQuarvelLayout* FLogin = nullptr;
    Quarvel::TQuarvelLayout* FAddress = nullptr;
    Quarvel::TQuarvelAdvancedButton* FMoveDown = nullptr;
    Quarvel::TQuarvelEdit* FToggleMe = nullptr;
    Quarvel::TQuarvelEdit* FLineBelow = nullptr;
};
