#include "demo/Frame_About.h"

#include "framework/FormStreams.h"
#include "framework/Platform.h"

TFR_About::TFR_About(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    fw::InitInheritedComponent(this);
}

void TFR_About::QuarvelAdvancedHTMLLabel1LinkClicked(
    fw::TObject* /*Sender*/, const QString& LinkHref, const QString& /*LinkText*/)
{
    // The text's web link opens nothing: only the two action targets answer.
    if (LinkHref == u"action1")
        fw::ShowMessage(QStringLiteral("Action 1 clicked!"));
    else if (LinkHref == u"help")
        fw::ShowMessage(QStringLiteral("Help"));
}

#include "moc_Frame_About.cpp"
