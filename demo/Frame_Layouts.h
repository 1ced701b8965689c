#pragma once
// The Layouts page: the grid container explained by coloured, padded and button-like grids and a
// user-name row; everything comes from the stored form.

#include "framework/Forms.h"

class TFR_Layouts : public fw::TFrame {
    Q_OBJECT
public:
    explicit TFR_Layouts(fw::TComponent* AOwner);
};
