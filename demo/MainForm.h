#pragma once
// The demonstration's main form. Its content (the topic frames and the navigation) arrives with
// the suite; for now it is the empty window every topic will live in.

#include "framework/Forms.h"

class TQuarvelDemoForm : public fw::TForm {
    Q_OBJECT
public:
    explicit TQuarvelDemoForm(fw::TComponent* AOwner);
};
