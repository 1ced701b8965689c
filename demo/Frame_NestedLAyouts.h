#pragma once
// The Nested Layouts page: two expandable panels, each holding a grid of its own, inside the
// page's grid; everything comes from the stored form.

#include "framework/Forms.h"

class TFR_NestedLayouts : public fw::TFrame {
    Q_OBJECT
public:
    explicit TFR_NestedLayouts(fw::TComponent* AOwner);

    /// Lets the outer grid, and not the panels' inner ones, move focused edits clear of an
    /// on-screen keyboard; the stored form already says so, and the main form never calls it.
    Q_INVOKABLE void Initialise();
};
