#pragma once
// The About page: one long rich-text label about the suite, its pictures from the main form's
// image list.

#include "framework/Forms.h"

class TFR_About : public fw::TFrame {
    Q_OBJECT
public:
    explicit TFR_About(fw::TComponent* AOwner);

    Q_INVOKABLE void QuarvelAdvancedHTMLLabel1LinkClicked(
        fw::TObject* Sender, const QString& LinkHref, const QString& LinkText);
};
