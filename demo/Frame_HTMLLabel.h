#pragma once
// The HTML Label page: one rich-text label on classes, layout indexes and the breakpoint
// indicator, with a picture from the main form's image list; everything comes from the stored form.

#include "framework/Forms.h"

class TFR_HTMLLabel : public fw::TFrame {
    Q_OBJECT
public:
    explicit TFR_HTMLLabel(fw::TComponent* AOwner);
};
